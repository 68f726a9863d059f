"""Nothing the user keeps is lost, with the real program: a full disk at the
end, a second start, edits made on disk while it runs, bytes that are not
UTF-8, and things that are not files in the settings file's place."""

import os
import signal
import stat
import subprocess
import tempfile
import unittest

from xharness import HUELARK, RealWindowTest, wait_for, without_recent_colours

# Enough colours for a file of a few blocks, so a nearly full disk cannot hold it.
MANY = "[Colors]\n" + "".join(f"Colour number {i}={i * 4099}\n" for i in range(400))
STATE = b"[formMain]\nHeight=245\nLeft=560\nTop=201\nspbnShrink.Tag=200\n"


class TinyDisk:
    """A small tmpfs over a folder, filled up to a chosen number of free bytes."""

    def __init__(self, folder, size="256k"):
        os.makedirs(folder, exist_ok=True)
        self.folder = folder
        result = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", folder],
                                capture_output=True, text=True)
        self.mounted = result.returncode == 0

    def leave_free(self, free):
        stats = os.statvfs(self.folder)
        available = stats.f_bavail * stats.f_frsize
        with open(os.path.join(self.folder, "filler"), "wb") as filler:
            filler.write(b"\0" * max(0, available - free))
        return os.path.join(self.folder, "filler")

    def unmount(self):
        if self.mounted:
            subprocess.run(["umount", self.folder], check=True)
            self.mounted = False


class ReliabilityTest(RealWindowTest):

    def settings_folder(self):
        return os.path.dirname(self.settings_file())

    def tiny_disk(self, folder):
        disk = TinyDisk(folder)
        if not disk.mounted:
            self.skipTest("mounting a tmpfs needs root (CI runs as root)")
        self.addCleanup(disk.unmount)
        return disk

    def test_full_disk_at_the_end_keeps_the_old_file(self):
        for free in (0, 4096, 8192):
            with self.subTest(free=free):
                disk = self.tiny_disk(self.settings_folder())
                try:
                    self.seed(MANY)
                    before = self.read_bytes()
                    self.start()
                    disk.leave_free(free)
                    self.end_through_error_box()
                    self.assertEqual(self.read_bytes(), before)
                    # No temporary file is left behind.
                    self.assertEqual(sorted(os.listdir(self.settings_folder())),
                                     ["Huelark.INI", "Huelark.INI.lock", "filler"])
                finally:
                    disk.unmount()

    def test_full_disk_when_replacing_a_sheet(self):
        folder = os.path.join(self.config_home, "sheets")
        disk = self.tiny_disk(folder)
        target = os.path.join(folder, "warm.html")
        with open(target, "wb") as sheet:
            sheet.write(b"<html>an older sheet</html>\r\n")
        standin = os.path.join(self.config_home, "bin")
        opened = os.path.join(self.config_home, "opened.txt")
        os.makedirs(standin)
        with open(os.path.join(standin, "xdg-open"), "w") as script:
            script.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{opened}"\n')
        os.chmod(os.path.join(standin, "xdg-open"), 0o755)
        self.seed("[formMain]\nspbnShrink.Tag=200\n[Colors]\nWarm=-100\nTomato=4678655\n")
        app = self.start(PATH=standin + os.pathsep + os.environ["PATH"])
        disk.leave_free(0)
        self.open_menu(app.at(157 + 80, 29 + 150))
        self.server.key("Down", "Down", "Return")
        self.server.wait_for_window("Save Color Sheet", "the save dialog")
        self.server.type(target)
        self.server.key("Return")
        # The dialog asks before replacing; the answer is yes.
        wait_for(lambda: len(self.server.visible_windows("Save Color Sheet")) > 1,
                 what="the replace question")
        self.server.key("alt+y")
        self.error_box()
        self.server.key("Return")
        wait_for(lambda: len(self.server.visible_windows("^Huelark$")) == 1,
                 what="the error box to close")
        with open(target, "rb") as sheet:
            self.assertEqual(sheet.read(), b"<html>an older sheet</html>\r\n")
        self.assertFalse(os.path.exists(opened))
        self.assertEqual(sorted(os.listdir(folder)), ["filler", "warm.html"])

    def window_on_a_full_disk(self, caption):
        """A running window whose settings folder is then full, and a palette
        of one colour to hand it; the file's bytes before."""
        disk = self.tiny_disk(self.settings_folder())
        self.seed(MANY)
        before = self.read_bytes()
        self.start()
        palette = os.path.join(self.config_home, "palette.gpl")
        with open(palette, "w", encoding="utf-8") as file:
            file.write(f"GIMP Palette\n1 2 3\t{caption}\n")
        disk.leave_free(0)
        return before, palette

    def import_into_the_window(self, palette):
        return subprocess.run([HUELARK, "--import", palette], capture_output=True, text=True,
                              env=dict(self.server.env, XDG_CONFIG_HOME=self.config_home),
                              timeout=60)

    def test_an_import_while_the_end_write_fails_is_refused(self):
        before, palette = self.window_on_a_full_disk("Late")
        self.app.process.send_signal(signal.SIGTERM)
        self.error_box()  # the end write failed; the box holds the program
        result = self.import_into_the_window(palette)
        self.assertEqual(result.returncode, 3, result.stderr)
        self.assertIn("closing", result.stderr)
        self.server.key("Return")
        self.app.process.wait(timeout=15)
        self.app.stop()
        self.app = None
        self.assertEqual(self.read_bytes(), before)

    def test_a_handed_over_import_onto_a_full_disk_says_why(self):
        before, palette = self.window_on_a_full_disk("More")
        result = self.import_into_the_window(palette)
        self.assertEqual(result.returncode, 3, result.stderr)
        self.assertIn(self.settings_file(), result.stderr)
        self.assertIn("No space left on device", result.stderr)
        self.assertEqual(self.read_bytes(), before)
        self.end_through_error_box()  # the end write finds the disk full too
        self.assertEqual(self.read_bytes(), before)

    def test_export_onto_a_full_disk_names_the_file_and_why(self):
        folder = os.path.join(self.config_home, "out")
        disk = self.tiny_disk(folder)
        self.seed(MANY)
        disk.leave_free(0)
        target = os.path.join(folder, "many.css")
        env = dict(os.environ, XDG_CONFIG_HOME=self.config_home)
        result = subprocess.run([HUELARK, "--export", target], env=env, capture_output=True,
                                text=True, timeout=60)
        self.assertEqual(result.returncode, 3)
        self.assertIn(target, result.stderr)
        self.assertIn("No space left on device", result.stderr)
        self.assertEqual(sorted(os.listdir(folder)), ["filler"])

    def test_second_start_raises_the_first_and_ends(self):
        self.seed("[Colors]\nFirst=1\n")
        app = self.start()
        left, top, width, height = app.geometry()
        strip = app.at(*self.TITLE_STRIP)
        colour = self.server.pixel(*strip)
        # Another window covers Huelark's title strip.
        cover = subprocess.Popen(["xmessage", "-geometry", f"{width}x{height}+{left}+{top}",
                                  "cover"], env=self.server.env)
        self.addCleanup(cover.kill)
        wait_for(lambda: self.server.pixel(*strip) != colour, what="the cover")
        second = subprocess.run([HUELARK], env=dict(self.server.env,
                                                    XDG_CONFIG_HOME=self.config_home),
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(second.returncode, 0, second.stdout + second.stderr)
        wait_for(lambda: self.server.pixel(*strip) == colour, what="the first window raised")
        self.assertEqual(len(self.server.visible_windows("^Huelark$")), 1)
        cover.kill()
        self.add_color("#203040", "Added")
        self.end(signal.SIGTERM)
        self.assertEqual(without_recent_colours(self.read()).split("[Colors]\n")[1],
                         "First=1\nAdded=4206624\n")

    def test_edits_made_on_disk_while_running_are_kept(self):
        self.seed("; mine\n[Colors]\nA=1\nB=2\n")
        self.start()
        self.add_color("#010203", "C")
        # An editor saves the file with a note, a section and a colour of its own.
        self.seed("; mine\n; a note of mine\n[Other]\nkey=value\n[Colors]\nA=1\nB=2\n"
                  "Teal=8421376\n")
        self.end(signal.SIGTERM)
        text = without_recent_colours(self.read())
        self.assertTrue(text.startswith("; mine\n; a note of mine\n[Other]\nkey=value\n"), text)
        self.assertEqual(text.split("[Colors]\n")[1], "A=1\nB=2\nC=197121\n"
                         "; Huelark found these lines here on disk when it ended:\n"
                         "Teal=8421376\n")

    def check_bytes_kept(self, original, added, encoding="utf-8"):
        self.seed(original)
        self.start()
        self.add_color("#000001", "New")
        self.end(signal.SIGTERM)
        written = without_recent_colours(self.read_bytes(), encoding)
        self.assertIn(added, written)
        self.assertEqual(written.replace(added, b"", 1), original)

    def test_foreign_bytes_are_written_back_as_they_were(self):
        original = (b"; caf\xe9 \x00 note\r\n[Sec\xff\xfe]\r\nk=v\rw\n" + STATE +
                    b"[Colors]\nCaf\xe9=255\nSky=16711680\n")
        self.check_bytes_kept(original, b"New=65536\n")

    def test_utf16_file_stays_utf16(self):
        text = ("; UTF-16 \u00e9\r\n[Other]\r\nk=\u2603\r\n" + STATE.decode() +
                "[Colors]\nSnow \u2603=255\n")
        original = b"\xff\xfe" + text.encode("utf-16-le")
        self.check_bytes_kept(original, "New=65536\n".encode("utf-16-le"), "utf-16-le")

    def test_what_is_not_a_file_is_neither_read_nor_written(self):
        scratch = tempfile.mkdtemp(prefix="huelark-nodes-", dir=self.config_home)
        fifo = os.path.join(scratch, "fifo")
        os.mkfifo(fifo)
        device = os.path.join(scratch, "device")
        try:
            os.mknod(device, 0o600 | 0o020000, os.makedev(1, 3))  # a character device
        except PermissionError:
            device = None
        cases = {"fifo": None, "link to fifo": fifo, "link to device": device}
        for name, link_target in cases.items():
            if name == "link to device" and not device:
                continue
            with self.subTest(name):
                os.makedirs(self.settings_folder(), exist_ok=True)
                path = self.settings_file()
                if link_target:
                    os.symlink(link_target, path)
                else:
                    os.mkfifo(path)
                process = subprocess.Popen([HUELARK], env=dict(
                    self.server.env, XDG_CONFIG_HOME=self.config_home),
                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
                # Reading never blocks: the box is up at once, not after a hang.
                wait_for(lambda: self.server.visible_window("^Huelark$"), timeout=2,
                         what="the error box within 2 s")
                self.server.key("Return")
                wait_for(lambda: len(self.server.visible_windows("^Huelark$")) == 1
                         and os.path.exists(path), what="the main window")
                process.send_signal(signal.SIGTERM)
                self.assertEqual(process.wait(timeout=15), 0)
                output = process.stdout.read()
                process.stdout.close()
                self.assertNotIn("Sanitizer", output)
                self.assertEqual(sorted(os.listdir(self.settings_folder())),
                                 ["Huelark.INI", "Huelark.INI.lock"])
                os.remove(path)
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
        if device:
            self.assertTrue(stat.S_ISCHR(os.lstat(device).st_mode))


if __name__ == "__main__":
    unittest.main(verbosity=2)
