"""The settings file with the real program: loading in order, the end by
SIGTERM saving everything, SIGKILL leaving the file alone, an unwritable file,
and the window state coming back."""

import os
import signal
import subprocess
import unittest

from xharness import RealWindowTest, wait_for

EXAMPLE = "; kept by hand\n[Palette]\nfavourite = Coral\n[Colors]\nReds=-100\nBrick=3355596\nCoral=5275647\n"


class SettingsTest(RealWindowTest):

    def row_pixel(self, i):
        return self.server.pixel(*self.app.at(157 + 16, 29 + 20 * i + 10))

    def test_seeded_file_loads_in_order(self):
        self.seed(EXAMPLE + "[formMain]\nspbnShrink.Tag=200\n")
        app = self.start()
        self.assertEqual(app.geometry()[2], 375)
        self.assertEqual([self.row_pixel(1), self.row_pixel(2)], [(204, 51, 51), (255, 127, 80)])

    def test_sigterm_saves_the_new_colour_and_keeps_foreign_lines(self):
        self.seed(EXAMPLE)
        self.start()
        self.add_color("#102030", "Night")
        self.end(signal.SIGTERM)
        text = self.read()
        self.assertTrue(text.startswith("; kept by hand\n[Palette]\nfavourite = Coral\n"), text)
        self.assertIn("[History]\n102030=", text)  # the dialog's colour is a recent one too
        self.assertTrue(text.endswith("[Colors]\nReds=-100\nBrick=3355596\nCoral=5275647\n"
                                      "Night=3153936\n"), text)
        self.assertIn("spbnShrink.Tag=200\n", text)

    def test_sigkill_leaves_the_file_as_it_was(self):
        self.seed(EXAMPLE)
        with open(self.settings_file(), "rb") as file:
            before = file.read()
        app = self.start()
        self.server.click(*app.at(*self.SHRINK_BUTTON))
        wait_for(lambda: app.geometry()[2] == 375, what="the wide window")
        self.end(signal.SIGKILL)
        with open(self.settings_file(), "rb") as file:
            self.assertEqual(file.read(), before)

    def test_unwritable_file_gives_the_error_box(self):
        self.seed(EXAMPLE)
        folder = os.path.dirname(self.settings_file())
        os.chmod(self.settings_file(), 0o444)
        os.chmod(folder, 0o555)
        immutable = os.geteuid() == 0 and subprocess.run(["chattr", "+i", folder]).returncode == 0
        try:
            self.start()
            self.end_through_error_box()
        finally:
            if immutable:
                subprocess.run(["chattr", "-i", folder])
            os.chmod(folder, 0o755)
        self.assertEqual(self.read(), EXAMPLE)

    def test_position_height_and_width_come_back(self):
        app = self.start()
        start = app.at(*self.TITLE_STRIP)
        self.server.drag(start, (start[0] + 200, start[1] + 100))
        self.server.click(*app.at(*self.SHRINK_BUTTON))
        wait_for(lambda: app.geometry()[2] == 375, what="the wide window")
        left, top, _, height = app.geometry()
        corner = (left + 375 - 1, top + height - 1)
        self.server.drag(corner, (corner[0], corner[1] + 55))
        wait_for(lambda: app.geometry()[3] == 300, what="the taller window")
        self.end(signal.SIGTERM)
        app = self.start()
        self.assertEqual(app.geometry(), (760, 301, 375, 300))


if __name__ == "__main__":
    unittest.main(verbosity=2)
