"""One writer for the settings file, whoever writes: the window and
`huelark --import` take the same lock beside the file, the session bus only
carries the hand-over, and every answer is true of what reached the disk."""

import os
import signal
import subprocess
import sys
import unittest

from xharness import HUELARK, RealWindowTest, wait_for

SEEDED = "[formMain]\nHeight=300\n[Colors]\nReds=-100\nBrick=3355596\n"
NO_BUS = "unix:path=/nonexistent/bus"


class OneWriterTest(RealWindowTest):

    def environment(self, display=False, **extra):
        env = dict(self.server.env if display else os.environ, XDG_CONFIG_HOME=self.config_home)
        if not display:
            env.pop("DISPLAY", None)
            env.pop("WAYLAND_DISPLAY", None)
        env.update(extra)
        return env

    def import_palette(self, path, display=False):
        """Starts `huelark --import`; the process, to wait on."""
        return subprocess.Popen([HUELARK, "--import", path], env=self.environment(display),
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def finished(self, process, timeout=60):
        _, error = process.communicate(timeout=timeout)
        self.assertNotIn("Sanitizer", error)
        return process.returncode, error

    def second_start(self, **extra):
        """A start from a terminal: what it says goes to the terminal, not to a box."""
        controller, terminal = os.openpty()
        process = subprocess.Popen([HUELARK], env=self.environment(True, **extra),
                                   stdout=subprocess.DEVNULL, stderr=terminal)
        os.close(terminal)
        code = process.wait(timeout=30)
        said = b""
        try:
            while chunk := os.read(controller, 4096):
                said += chunk
        except OSError:  # the terminal's other side is gone: all is read
            pass
        os.close(controller)
        return code, said.decode()

    def palette(self, name, prefix, count):
        path = os.path.join(self.config_home, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write("GIMP Palette\n")
            file.writelines(f"{i % 256} {i // 256 % 256} 7\t{prefix} {i}\n" for i in range(count))
        return path

    def stored_captions(self):
        colours = self.read().split("[Colors]\n", 1)[1]
        return [line.split("=", 1)[0] for line in colours.splitlines() if "=" in line]

    def test_concurrent_imports_without_a_window_lose_nothing(self):
        count = 5000
        first = self.palette("first.gpl", "first", count)
        second = self.palette("second.gpl", "second", count)
        for run in range(20):
            with self.subTest(run=run):
                self.seed(SEEDED)
                processes = [self.import_palette(first), self.import_palette(second)]
                for process in processes:
                    code, error = self.finished(process)
                    self.assertEqual(code, 0, error)
                captions = self.stored_captions()
                self.assertEqual(len(captions), 2 + 2 * count)
                self.assertEqual(len(set(captions)), len(captions))

    def test_concurrent_imports_into_a_window_are_on_disk_when_they_answer(self):
        self.seed(SEEDED)
        self.start()
        count = 500
        expected = 2
        for run in range(20):
            with self.subTest(run=run):
                paths = [self.palette(f"r{run}p{n}.gpl", f"r{run}p{n}", count) for n in range(2)]
                processes = [self.import_palette(path, display=True) for path in paths]
                for process in processes:
                    code, error = self.finished(process)
                    self.assertEqual(code, 0, error)
                expected += 2 * count
                self.assertEqual(len(self.stored_captions()), expected)
        self.end(signal.SIGKILL)  # nothing more is written, and nothing is lost
        self.assertEqual(len(self.stored_captions()), expected)

    def test_a_stopped_window_is_reported_and_never_imports_late(self):
        self.seed(SEEDED)
        self.start()
        late = self.palette("late.gpl", "late", 3)
        os.kill(self.app.process.pid, signal.SIGSTOP)
        try:
            code, error = self.finished(self.import_palette(late, display=True))
            self.assertEqual(code, 3)
            self.assertIn("did not answer", error)
            self.assertIn(late, error)
            code, said = self.second_start()
            self.assertEqual(code, 3)
            self.assertIn("did not answer", said)
        finally:
            os.kill(self.app.process.pid, signal.SIGCONT)
        # The window has its queue back: a later import answers after the
        # stale one was handled, and only the later one is there.
        code, error = self.finished(self.import_palette(self.palette("on.gpl", "on", 2),
                                                        display=True))
        self.assertEqual(code, 0, error)
        captions = self.stored_captions()
        self.assertIn("on 1", captions)
        self.assertFalse([c for c in captions if c.startswith("late")])

    def test_a_window_that_keeps_no_file_takes_no_palette(self):
        os.makedirs(os.path.dirname(self.settings_file()), exist_ok=True)
        os.mkfifo(self.settings_file())
        process = subprocess.Popen([HUELARK], env=self.environment(True),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(process.wait)
        self.addCleanup(process.terminate)
        wait_for(lambda: self.server.visible_window("^Huelark$"), what="the box about the file")
        self.server.key("Return")
        wait_for(lambda: self.server.visible_window("^Huelark$"), what="the main window")
        code, error = self.finished(self.import_palette(self.palette("p.gpl", "p", 2),
                                                        display=True))
        self.assertEqual(code, 3)
        self.assertIn("keeps no settings file", error)

    def test_a_name_on_the_bus_proves_nothing(self):
        """Another program owns our bus name: a start still gets its window,
        and an import without a window goes to the file, not to that program."""
        log = os.path.join(self.config_home, "impostor.log")
        impostor = subprocess.Popen(
            [sys.executable, "-m", "dbusmock", "-l", log, "com.vantrell.Huelark",
             "/com/vantrell/Huelark", "com.vantrell.Huelark"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(impostor.wait)
        self.addCleanup(impostor.terminate)
        wait_for(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
             "string:com.vantrell.Huelark"], capture_output=True, text=True).stdout
            .strip().endswith("true"), what="the impostor on the bus")
        self.seed(SEEDED)
        code, error = self.finished(self.import_palette(self.palette("p.gpl", "p", 2)))
        self.assertEqual(code, 0, error)
        self.assertIn("p 1", self.stored_captions())
        app = self.start()
        self.end(signal.SIGTERM)
        del app
        with open(log, encoding="utf-8") as calls:
            self.assertNotIn("ImportPalette", calls.read())

    def test_a_window_off_the_bus_keeps_a_second_window_away(self):
        self.seed(SEEDED)
        self.start(DBUS_SESSION_BUS_ADDRESS=NO_BUS)
        code, said = self.second_start()
        self.assertEqual(code, 3)
        self.assertIn("cannot be reached on the session bus", said)
        self.assertEqual(len(self.server.visible_windows("^Huelark$")), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
