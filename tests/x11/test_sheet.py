"""The colour sheet from the real program: the collection's menu, the save
dialog typed into like a person, the file written, and the opening handed to
the desktop (a stand-in xdg-open that records what it is given)."""

import os
import tempfile
import unittest

from xharness import RealWindowTest, wait_for

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                       "warm_set.html")
SEED = "[formMain]\nspbnShrink.Tag=200\n[Colors]\nWarm tones=-100\nTomato red shade=4678655\n"


class SheetTest(RealWindowTest):

    def setUp(self):
        super().setUp()
        self.folder = tempfile.mkdtemp(prefix="huelark-sheet-", dir=self.config_home)
        self.standin = os.path.join(self.config_home, "bin")
        self.opened = os.path.join(self.config_home, "opened.txt")
        os.makedirs(self.standin)
        script = os.path.join(self.standin, "xdg-open")
        with open(script, "w") as file:
            file.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{self.opened}"\n')
        os.chmod(script, 0o755)
        settings = os.path.join(self.config_home, "Vantrell", "Huelark")
        os.makedirs(settings)
        with open(os.path.join(settings, "Huelark.INI"), "w") as file:
            file.write(SEED)

    def test_export_through_the_save_dialog(self):
        app = self.start(PATH=self.standin + os.pathsep + os.environ["PATH"], LANG="C.UTF-8",
                         LC_ALL="C.UTF-8")
        self.assertEqual(app.geometry()[2], 375)
        self.open_menu(app.at(157 + 80, 29 + 150))
        # Add Bookmark, then Create Color Sheet (Rename is disabled without a selection).
        self.server.key("Down", "Down", "Return")
        self.server.wait_for_window("Save Color Sheet", "the save dialog")
        self.server.type(os.path.join(self.folder, "warm set"))
        self.server.key("Return")
        target = os.path.join(self.folder, "warm_set.html")
        wait_for(lambda: os.path.exists(self.opened), what="the sheet to be opened")
        with open(target, "rb") as written, open(FIXTURE, "rb") as expected:
            self.assertEqual(written.read(), expected.read())
        with open(self.opened) as opened:
            self.assertEqual(opened.read().strip(), "file://" + target)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "warm set.html")))

    def test_a_name_with_quotes_is_taken_as_typed(self):
        app = self.start(PATH=self.standin + os.pathsep + os.environ["PATH"], LANG="C.UTF-8",
                         LC_ALL="C.UTF-8")
        self.open_menu(app.at(157 + 80, 29 + 150))
        self.server.key("Down", "Down", "Return")
        self.server.wait_for_window("Save Color Sheet", "the save dialog")
        self.server.type(os.path.join(self.folder, 'my "best" set'))
        self.server.key("Return")
        wait_for(lambda: os.path.exists(self.opened), what="the sheet to be opened")
        self.assertEqual(os.listdir(self.folder), ['my_"best"_set.html'])


if __name__ == "__main__":
    unittest.main(verbosity=2)
