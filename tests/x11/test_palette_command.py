"""`huelark --export` and `--import` as a script uses them: without a display
they read and write the settings file; with a window running, an import goes
to that window through the single-instance channel."""

import os
import signal
import subprocess
import unittest

from xharness import HUELARK, RealWindowTest, wait_for

SEEDED = "[formMain]\nHeight=300\n; kept\n[Colors]\nReds=-100\nBrick=3355596\n"


class PaletteCommandTest(RealWindowTest):

    def command(self, *args, display=False):
        env = dict(self.server.env if display else os.environ, XDG_CONFIG_HOME=self.config_home)
        if not display:
            env.pop("DISPLAY", None)
            env.pop("WAYLAND_DISPLAY", None)
        result = subprocess.run([HUELARK, *args], env=env, capture_output=True, text=True,
                                timeout=60)
        self.assertNotIn("Sanitizer", result.stderr)
        return result

    def palette(self, name, text):
        path = os.path.join(self.config_home, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path

    def test_export_writes_the_saved_collection(self):
        self.seed(SEEDED)
        out = os.path.join(self.config_home, "out")
        os.makedirs(out)
        for name, expected in (("brand.gpl", "GIMP Palette\nName: brand\nColumns: 0\n"
                                             "# Huelark heading: Reds\n204  51  51\tBrick\n"),
                               ("brand.css", "/* brand */\n:root {\n  /* Reds */\n"
                                             "  --brick: #cc3333; /* Brick */\n}\n")):
            with self.subTest(name=name):
                result = self.command("--export", os.path.join(out, name))
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(os.path.join(out, name), encoding="utf-8") as file:
                    self.assertEqual(file.read(), expected)
        # The sheet lands where the menu puts it: blanks of the name become underscores.
        result = self.command("--export", os.path.join(out, "my sheet.html"))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(out, "my_sheet.html"), "rb") as file:
            self.assertIn(b"Brick", file.read())
        self.assertEqual(self.command("--export", os.path.join(out, "x.txt")).returncode, 2)
        self.assertEqual(self.read(), SEEDED)

    def test_two_actions_are_refused_before_either_is_done(self):
        self.seed(SEEDED)
        path = self.palette("a.gpl", "GIMP Palette\n1 2 3\tOne\n")
        out = os.path.join(self.config_home, "out.gpl")
        for args in (("--import", path, "--export", out), ("--import", path, "--import", path),
                     ("--import", path, "--pick"), ("--list-formats", "--import", path),
                     ("--export", out, "--export", out), ("--help", "--import", path),
                     ("--version", "--export", out)):
            with self.subTest(args=args):
                result = self.command(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("go alone" if args[0] in ("--help", "--version")
                              else "give one action at a time", result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertFalse(os.path.exists(out))
                self.assertEqual(self.read(), SEEDED)

    def test_a_file_name_that_is_not_utf8_is_refused_both_ways(self):
        """Such a name cannot reach the file system as it was given: it is
        refused rather than read as another name or written under one."""
        self.seed(SEEDED)
        folder = os.fsencode(self.config_home)
        name = folder + b"/caf\xe9.gpl"
        with open(name, "w", encoding="utf-8") as file:
            file.write("GIMP Palette\n1 2 3\tOne\n")
        before = sorted(os.listdir(folder))
        for args in ((b"--import", name), (b"--export", folder + b"/out-\xff.gpl")):
            with self.subTest(args=args):
                result = self.command(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("is not valid UTF-8", result.stderr)
                self.assertEqual(len(result.stderr.splitlines()), 2, result.stderr)
                self.assertEqual(sorted(os.listdir(folder)), before)
        self.assertEqual(self.read(), SEEDED)

    def test_an_extension_that_names_no_format_is_a_usage_error_both_ways(self):
        self.seed(SEEDED)
        path = self.palette("colours.txt", "GIMP Palette\n1 2 3\tOne\n")
        for args in (("--import", path), ("--export", os.path.join(self.config_home, "x.txt"))):
            with self.subTest(args=args):
                result = self.command(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("the extension names no format", result.stderr)
        self.assertEqual(self.read(), SEEDED)

    def test_import_without_a_window_appends_to_the_settings_file(self):
        self.seed(SEEDED)
        path = self.palette("sea.gpl",
                            "GIMP Palette\n# Huelark heading: Sea\n0 51 102\tDeep\n0 0 0\tBrick\n")
        result = self.command("--import", path)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.read(), "[formMain]\nHeight=300\n; kept\n[Colors]\nReds=-100\n"
                                      "Brick=3355596\nSea=-100\nDeep=6697728\nBrick (2)=0\n")

    def test_a_bad_palette_adds_nothing(self):
        self.seed(SEEDED)
        path = self.palette("bad.gpl", "GIMP Palette\n1 2 3 ok\n1 2 256 over\n")
        result = self.command("--import", path)
        self.assertEqual(result.returncode, 3)
        self.assertIn(path, result.stderr)
        self.assertIn("line 3", result.stderr)
        self.assertEqual(self.read(), SEEDED)

    def test_import_goes_to_the_running_window(self):
        self.seed(SEEDED)
        self.start()
        path = self.palette("sea.json", '{"name": "Sea", "items": [{"type": "color", '
                                        '"caption": "Foam", "hex": "#f0f8ff"}]}')
        result = self.command("--import", path, display=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        # Success means on disk: the window wrote the file before it answered,
        # so the palette outlives a window killed right after.
        self.assertIn("Foam=16775408\n", self.read())
        # The window shows the collection once it has it: it widens to show it.
        wait_for(lambda: self.app.geometry()[2] > 300, what="the window to widen")
        self.end(signal.SIGKILL)
        self.assertIn("Foam=16775408\n", self.read())


if __name__ == "__main__":
    unittest.main()
