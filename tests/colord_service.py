"""colord, the real daemon, on a private system bus of the test's own: a
display device made through colord's own interface, with a profile, as a
desktop's colour session does. The daemon needs root, as colord keeps its
database in /var/lib/colord and lets only root make devices without polkit:
for another user the bus has no colord, and a test that gives a display
skips. Devices are made temporary, so nothing outlives the daemon.

  colord_service.py serve OUTPUT=PROFILE   (for a session, as root)
prints the bus's address once the output's device has the profile, and keeps
both until it is ended."""

import os
import signal
import subprocess
import sys
import time
import unittest
import uuid

import dbus

HERE = os.path.dirname(os.path.abspath(__file__))
BUS_CONFIG = os.path.join(HERE, "system-bus.conf")
SERVICE = "org.freedesktop.ColorManager"


class Colord:
    def __init__(self):
        self.bus_process = subprocess.Popen(
            ["dbus-daemon", "--config-file", BUS_CONFIG, "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE, text=True)
        self.address = self.bus_process.stdout.readline().strip()
        self.daemon = None
        if os.geteuid() != 0:
            return
        try:
            self.start_daemon()
        except BaseException:
            self.close()
            raise

    def start_daemon(self):
        env = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS=self.address)
        self.daemon = subprocess.Popen(["/usr/libexec/colord"], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.bus = dbus.bus.BusConnection(self.address)
        deadline = time.monotonic() + 60
        while not self.bus.name_has_owner(SERVICE):
            if self.daemon.poll() is not None:
                raise RuntimeError(f"colord ended with {self.daemon.returncode} before it was ready")
            if time.monotonic() > deadline:
                raise RuntimeError("colord did not take its name on the bus")
            time.sleep(0.05)
        self.manager = dbus.Interface(self.bus.get_object(SERVICE, "/org/freedesktop/ColorManager"),
                                      SERVICE)

    def give_display(self, output, profile_path):
        """A display device for the output (its connector's name), whose
        default profile is the file; the device for remove_display. The
        id is new and the profile's relation soft: colord keeps a hard one in
        its database for the next device of that id."""
        if self.daemon is None:
            raise unittest.SkipTest("colord keeps its database in /var/lib/colord: it needs root")
        device_id = f"huelark-test-{output}-{uuid.uuid4().hex}"
        device = self.manager.CreateDevice(
            device_id, "temp",
            {"Kind": "display", "Colorspace": "rgb", "Mode": "physical", "XRANDR_name": output})
        profile = self.manager.FindProfileByFilename(profile_path)
        dbus.Interface(self.bus.get_object(SERVICE, device),
                       SERVICE + ".Device").AddProfile("soft", profile)
        return device

    def remove_display(self, device):
        self.manager.DeleteDevice(device)

    def close(self):
        for process in (self.daemon, self.bus_process):
            if process is None:
                continue
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.bus_process.stdout.close()


if __name__ == "__main__" and sys.argv[1:2] == ["serve"]:
    output, profile_path = sys.argv[2].split("=", 1)
    colord = Colord()
    colord.give_display(output, profile_path)
    print(colord.address, flush=True)
    signal.signal(signal.SIGTERM, lambda *_: (colord.close(), sys.exit(0)))
    signal.pause()
