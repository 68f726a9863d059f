"""One writer for the settings file, whoever writes: the window and
`huelark --import` take the same lock beside the file, the session bus only
carries the hand-over, and every answer is true of what reached the disk."""

import hashlib
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

from xharness import HUELARK, RealWindowTest, wait_for

# Another user's program on the window's presence name: listening as a window
# would, bound without listening, or listening with its queue full.
SQUATTER = """
import socket, sys
name = bytes.fromhex(sys.argv[1])
how = sys.argv[2]
sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
sock.bind(name)
callers = []
if how != "bound":
    sock.listen(0 if how == "full queue" else 16)
if how == "full queue":
    for _ in range(4):
        caller = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        caller.setblocking(False)
        try:
            caller.connect(name)
        except BlockingIOError:
            pass
        callers.append(caller)
print("ready", flush=True)
sys.stdin.read()
"""
OTHER_USER = "huelark-other"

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

    def lock_file(self):
        return self.settings_file() + ".lock"

    def one_window_after_a_second_start(self):
        """A second start from the menu brings the first window forward and ends."""
        code, said = self.second_start()
        self.assertEqual(code, 0, said)
        self.assertNotIn("huelark:", said)
        self.assertEqual(len(self.server.visible_windows("^Huelark$")), 1)

    def immutable(self, path):
        """Makes a file or folder unwritable even for root; undone at cleanup."""
        if os.geteuid() != 0 or subprocess.run(["chattr", "+i", path]).returncode != 0:
            self.skipTest("chattr +i needs root on a file system that has it")
        self.addCleanup(subprocess.run, ["chattr", "-i", path])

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

    def check_one_window_whatever_the_lock_file(self, case):
        """A lock file the window cannot open: the window runs, and a second
        start still finds it rather than opening a window of its own."""
        self.seed(SEEDED)
        lock = self.lock_file()
        if case == "folder":
            os.mkdir(lock)
        elif case == "link":
            target = os.path.join(self.config_home, "elsewhere")
            open(target, "w", encoding="utf-8").close()
            os.symlink(target, lock)
        elif case == "read-only file":
            open(lock, "w", encoding="utf-8").close()
            self.immutable(lock)
        else:
            self.immutable(os.path.dirname(lock))
        self.start()
        self.one_window_after_a_second_start()
        if case == "read-only folder":  # the window cannot write either, and says so
            self.end_through_error_box()
            return
        code, error = self.finished(self.import_palette(self.palette("p.gpl", "p", 2),
                                                        display=True))
        self.assertEqual(code, 0, error)
        self.assertIn("p 1", self.stored_captions())

    def test_a_lock_file_that_is_a_folder(self):
        self.check_one_window_whatever_the_lock_file("folder")

    def test_a_lock_file_that_is_a_link(self):
        self.check_one_window_whatever_the_lock_file("link")

    def test_a_read_only_lock_file(self):
        self.check_one_window_whatever_the_lock_file("read-only file")

    def test_a_read_only_settings_folder(self):
        self.check_one_window_whatever_the_lock_file("read-only folder")

    def test_a_lock_file_removed_or_replaced_under_a_window_keeps_one_window(self):
        self.seed(SEEDED)
        self.start()
        os.remove(self.lock_file())
        self.one_window_after_a_second_start()
        # A sync tool restores an empty one; an import then goes to the window.
        open(self.lock_file(), "w", encoding="utf-8").close()
        self.one_window_after_a_second_start()
        code, error = self.finished(self.import_palette(self.palette("p.gpl", "p", 2),
                                                        display=True))
        self.assertEqual(code, 0, error)
        self.assertIn("p 1", self.stored_captions())

    def test_a_lock_file_hard_linked_to_another_file_changes_no_byte_of_it(self):
        """A backup or sync tool that keeps hard links made the lock file one
        more name of another file: the settings file itself, or anything else."""
        for target in ("settings", "other"):
            with self.subTest(target=target):
                self.seed(SEEDED)
                lock = self.lock_file()
                if os.path.lexists(lock):
                    os.remove(lock)
                other = os.path.join(self.config_home, "notes.txt")
                with open(other, "w", encoding="utf-8") as file:
                    file.write("keep me\n")
                subprocess.run(["ln", self.settings_file() if target == "settings" else other,
                                lock], check=True)
                code, error = self.finished(self.import_palette(self.palette("p.gpl", "p", 2)))
                self.assertEqual(code, 0, error)
                self.assertEqual(self.stored_captions(), ["Reds", "Brick", "p 0", "p 1"])
                self.start()
                self.one_window_after_a_second_start()
                self.end(signal.SIGTERM)
                self.assertEqual(self.stored_captions(), ["Reds", "Brick", "p 0", "p 1"])
                with open(other, encoding="utf-8") as file:
                    self.assertEqual(file.read(), "keep me\n")

    def other_user(self):
        """A second local user, made for the test and removed after it."""
        if os.geteuid() != 0:
            self.skipTest("making a second user needs root")
        try:
            pwd.getpwnam(OTHER_USER)
        except KeyError:
            subprocess.run(["useradd", "--system", "--no-create-home", "--shell",
                            "/usr/sbin/nologin", OTHER_USER], check=True)
            self.addCleanup(subprocess.run, ["userdel", OTHER_USER], check=True)
        return OTHER_USER

    def presence_name(self):
        folder = os.path.realpath(os.path.dirname(self.settings_file()))
        path = os.path.join(folder, os.path.basename(self.settings_file()))
        digest = hashlib.sha256(os.fsencode(path)).hexdigest()
        return b"\0com.vantrell.Huelark/%d/%s" % (os.getuid(), digest.encode())

    def test_another_users_socket_on_the_presence_name_is_no_huelark(self):
        user = self.other_user()
        for how in ("listening", "bound", "full queue"):
            with self.subTest(how=how):
                self.seed(SEEDED)
                squatter = subprocess.Popen(
                    ["setpriv", f"--reuid={user}", f"--regid={user}", "--clear-groups",
                     sys.executable, "-c", SQUATTER, self.presence_name().hex(), how],
                    stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
                try:
                    self.assertEqual(squatter.stdout.readline().strip(), "ready")
                    code, error = self.finished(self.import_palette(self.palette("a.gpl", "a", 2)))
                    self.assertEqual(code, 0, error)
                    self.start()
                    self.one_window_after_a_second_start()
                    code, error = self.finished(
                        self.import_palette(self.palette("b.gpl", "b", 2), display=True))
                    self.assertEqual(code, 0, error)
                    self.end(signal.SIGTERM)
                finally:
                    squatter.stdin.close()
                    squatter.wait(timeout=10)
                    squatter.stdout.close()
                self.assertEqual(self.stored_captions(),
                                 ["Reds", "Brick", "a 0", "a 1", "b 0", "b 1"])

    def test_imports_exclude_each_other_where_locks_do_not(self):
        """A FUSE file system that forwards locks from several threads grants
        every lock: each import that says it is in the file is."""
        if shutil.which("bindfs") is None or not os.access("/dev/fuse", os.R_OK | os.W_OK):
            self.skipTest("needs bindfs and /dev/fuse")
        below = tempfile.mkdtemp(prefix="huelark-below-")
        self.addCleanup(shutil.rmtree, below, True)
        if subprocess.run(["bindfs", "--enable-lock-forwarding", "--multithreaded", below,
                           self.config_home]).returncode != 0:
            self.skipTest("cannot mount a FUSE file system here")
        # Lazily: a process that still has a file open there cannot keep it.
        self.addCleanup(subprocess.run, ["fusermount", "-u", "-z", self.config_home])
        for run in range(3):
            with self.subTest(run=run):
                self.seed(SEEDED)
                paths = [self.palette(f"r{run}p{n}.gpl", f"r{run}p{n}", 50) for n in range(10)]
                processes = [self.import_palette(path) for path in paths]
                for process in processes:
                    code, error = self.finished(process)
                    self.assertEqual(code, 0, error)
                captions = self.stored_captions()
                self.assertEqual(len(captions), 2 + 10 * 50)
                self.assertEqual(len(set(captions)), len(captions))
        # A window killed while it holds the file leaves its claim behind,
        # which the next writer sees is no one's.
        self.start()
        self.end(signal.SIGKILL)
        code, error = self.finished(self.import_palette(self.palette("after.gpl", "after", 2)))
        self.assertEqual(code, 0, error)
        self.assertIn("after 1", self.stored_captions())

    def test_twenty_imports_queue_against_a_large_collection(self):
        self.seed("[Colors]\n" + "".join(f"c{i}={i * 7919 % 16777216}\n" for i in range(100000)))
        paths = [self.palette(f"q{n}.gpl", f"q{n}", 3) for n in range(20)]
        processes = [self.import_palette(path) for path in paths]
        for process in processes:
            code, error = self.finished(process, timeout=600)
            self.assertEqual(code, 0, error)
        captions = set(self.stored_captions())
        self.assertEqual(len(captions), 100000 + 20 * 3)
        self.assertTrue(all(f"q{n} 2" in captions for n in range(20)))

    def test_a_window_stalled_in_a_handed_over_import_keeps_its_word(self):
        """The window takes the import up, then stops (a debugger, swapping): the
        command says it was not imported, and the window, once it runs again,
        takes it out rather than keep it."""
        self.seed(SEEDED)
        self.start()
        big = self.palette("big.gpl", "big", 200000)
        pid = self.app.process.pid

        def cpu():
            with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])  # utime + stime, in ticks

        idle = cpu()
        process = self.import_palette(big, display=True)
        # The window is at work on it once it spends a tenth of a second.
        wait_for(lambda: cpu() >= idle + 10, interval=0.01, what="the window to take it up")
        os.kill(pid, signal.SIGSTOP)
        try:
            code, error = self.finished(process)
        finally:
            os.kill(pid, signal.SIGCONT)
        self.assertEqual(code, 3, error)
        self.assertIn("did not answer", error)
        self.assertEqual([line for line in error.splitlines() if line], [error.strip()],
                         "one line of the program's own, no Qt warnings")
        self.assertNotIn("D-Bus", error)
        # A later import answers once the stalled one is done with: the window
        # has finished it, taken it out again and gone idle (a second without
        # using the processor; that may take long on a busy machine).
        last = [cpu()]

        def idle_again():
            now = cpu()
            settled = now == last[0]
            last[0] = now
            return settled
        wait_for(idle_again, timeout=180, interval=1.0, what="the window to be done with it")
        # Idle is not done on a loaded machine (the window may be waiting on
        # the disk): while it is still busy, a later import is turned away as
        # the stalled one was, and one after that goes in.
        after = self.palette("after.gpl", "after", 2)
        for _ in range(5):
            code, error = self.finished(self.import_palette(after, display=True))
            if code == 0 or not ("stopped waiting" in error or "did not answer" in error):
                break
        self.assertEqual(code, 0, error)
        self.end(signal.SIGTERM)
        captions = self.stored_captions()
        self.assertIn("after 1", captions)
        self.assertFalse([c for c in captions if c.startswith("big")])

    def start_behind_its_box(self):
        """A window whose start waits on its box about a line of the file."""
        self.seed(SEEDED + "Broken=not a colour\n")
        process = subprocess.Popen([HUELARK], env=self.environment(True),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(process.wait)
        self.addCleanup(process.terminate)
        wait_for(lambda: self.server.visible_window("^Huelark$"), what="the box about the line")

    def test_an_import_during_the_start_up_box_waits_for_the_window(self):
        self.start_behind_its_box()
        importing = self.import_palette(self.palette("p.gpl", "p", 2), display=True)
        # Refused at once before; now it waits while the box is up.
        with self.assertRaises(AssertionError, msg="the import did not wait for the window"):
            wait_for(lambda: importing.poll() is not None, timeout=3, what="the import to end")
        self.server.key("Return")
        code, error = self.finished(importing)
        self.assertEqual(code, 0, error)
        self.assertIn("p 1", self.stored_captions())

    def test_an_import_the_start_up_box_outlasts_says_the_window_waits_for_the_user(self):
        self.start_behind_its_box()
        code, error = self.finished(self.import_palette(self.palette("p.gpl", "p", 2),
                                                        display=True))
        self.assertEqual(code, 3, error)
        self.assertIn("waiting for you to answer", error)
        self.assertNotIn("stopped or busy", error)
        self.server.key("Return")
        wait_for(lambda: self.server.visible_window("^Huelark$"), what="the main window")
        self.assertNotIn("p 1", self.stored_captions())

    def test_a_killed_write_leaves_nothing_behind_after_the_next_start(self):
        self.seed(SEEDED)
        leftover = self.settings_file() + ".tmp.k1LLed"
        with open(leftover, "w", encoding="utf-8") as file:
            file.write("[Colors]\nHalf=")
        self.start()
        self.assertFalse(os.path.exists(leftover))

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
