"""A whole session by keyboard alone in the real program: pick with Space,
the arrow keys and Enter; copy with Tab and Enter; add, delete and rename
(F2) rows; narrow, widen and close. The settings file holds what was done."""

import unittest

from xharness import RealWindowTest, coded, coordinate_picture, decoded, wait_for

# Tab stops from the eyedropper: the swatch, "+", then each tag and field.
TABS_TO_PLUS = 2
TABS_TO_NUMBER_TAG = 13
TABS_FROM_PLUS_TO_LIST = 13


class KeyboardTest(RealWindowTest):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.image_dir, cls.coordinates = coordinate_picture(cls)

    def tab(self, times, shift=False):
        self.server.key(*(["shift+Tab" if shift else "Tab"] * times))

    def focus_window(self):
        """What a window manager does for a new window, or when a dialog closes:
        gives the main window the keyboard. Qt keeps the focused control."""
        self.server.run("xdotool", "windowfocus", self.app.window)
        self.server.wait_for_window("^Huelark$", "the window")

    def prompt(self, title, name):
        """Answers the prompt that the last key opened with a name."""
        self.server.wait_for_window(title, f"the {title} prompt")
        self.server.key("ctrl+a")
        self.server.type(name)
        self.server.key("Return")
        wait_for(lambda: not self.server.visible_window(title), what="the prompt to close")
        self.focus_window()

    def test_a_whole_session_by_keyboard(self):
        self.server.show_on_root(self.coordinates, ((700, 300), coded(700, 300)))
        app = self.start()
        self.focus_window()
        self.server.move_pointer(1500, 800)

        # The window opens with the eyedropper focused: Space picks at the pointer.
        self.server.key("space")
        wait_for(lambda: self.swatch() == coded(1500, 800), what="the pick to start")
        self.server.key("Right", "Right", "Down", "shift+Right")
        wait_for(lambda: self.swatch() == coded(1512, 801), what="the nudges")
        self.server.key("Return")
        self.server.move_pointer(300, 300)  # the pick is over: the swatch stays
        app.wait_settled()
        self.assertEqual(self.swatch(), coded(1512, 801))

        # Tab to the number tag, Enter copies it.
        self.tab(TABS_TO_NUMBER_TAG)
        self.server.key("Return")
        wait_for(lambda: self.server.clipboard().isdigit(), what="the copy")
        self.assertEqual(decoded(int(self.server.clipboard())), (1512, 801))

        # A tag's copy selects its field, as a click does; back from there to "+"
        # and add two rows.
        self.tab(TABS_TO_NUMBER_TAG + 1 - TABS_TO_PLUS, shift=True)
        self.server.key("space")
        self.prompt("Add Color to Collection", "First")
        self.server.key("space")
        self.prompt("Add Color to Collection", "Second")

        # In the list: Delete the selected row, Home, F2 renames the first.
        self.tab(TABS_FROM_PLUS_TO_LIST)
        self.server.key("Delete")
        self.server.key("Home", "F2")
        self.prompt("Rename Item", "Dusk")

        # Narrow and widen with ">>", then close with "X": the last two tab stops.
        self.tab(2)
        self.server.key("space")
        wait_for(lambda: app.geometry()[2] < 300, what="the window to narrow")
        self.server.key("space")
        wait_for(lambda: app.geometry()[2] > 300, what="the window to widen")
        self.tab(1)
        self.server.key("space")
        app.process.wait(timeout=15)
        self.app.stop()
        self.app = None

        settings = self.read()
        number = coded(1512, 801)[0] | coded(1512, 801)[1] << 8 | coded(1512, 801)[2] << 16
        self.assertIn(f"[Colors]\nDusk={number}\n", settings)
        self.assertNotIn("First", settings)
        self.assertNotIn("Second", settings)
        self.assertIn("spbnShrink.Tag=200", settings)


if __name__ == "__main__":
    unittest.main()
