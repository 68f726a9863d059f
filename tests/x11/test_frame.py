"""The main window under a real X server: placement, moving, resizing,
the width button and copying to the X clipboard."""

import signal
import subprocess
import unittest

from xharness import RealWindowTest, wait_for


class FrameTest(RealWindowTest):

    def test_first_start_maps_narrow_at_designed_place(self):
        app = self.start()
        self.assertEqual(app.geometry(), (560, 201, 155, 245))

    def widen_after(self):
        """The shrink button, clicked after an action, widens the window only
        once the action was handled: then the action's effect can be read."""
        self.server.click(*self.app.at(*self.SHRINK_BUTTON))
        wait_for(lambda: self.app.geometry()[2] == 375, what="the wide window")

    def test_title_strip_moves_the_window(self):
        app = self.start()
        start = app.at(*self.TITLE_STRIP)
        self.server.drag(start, (start[0] + 120, start[1] + 80))
        wait_for(lambda: app.geometry()[:2] == (680, 281), what="the moved window")
        self.assertEqual(app.geometry()[2:], (155, 245))

    def test_right_button_on_title_strip_does_not_move(self):
        app = self.start()
        start = app.at(*self.TITLE_STRIP)
        self.server.drag(start, (start[0] + 120, start[1] + 80), button=3)
        self.widen_after()
        self.assertEqual(app.geometry()[:2], (560, 201))

    def test_corner_resizes_within_limits(self):
        app = self.start()
        corner = (560 + 155 - 1, 201 + 245 - 1)
        self.server.drag(corner, (corner[0] + 100, corner[1] + 60))
        wait_for(lambda: app.geometry() == (560, 201, 255, 305), what="the grown window")
        corner = (560 + 255 - 1, 201 + 305 - 1)
        self.server.drag(corner, (corner[0] + 400, corner[1] - 300))
        wait_for(lambda: app.geometry() == (560, 201, 375, 245), what="the limited window")

    def test_top_edge_resizes_height_only(self):
        app = self.start()
        self.server.drag((560 + 70, 201 + 1), (560 + 150, 201 + 1 - 50))
        wait_for(lambda: app.geometry() == (560, 151, 155, 295), what="the taller window")

    def test_side_padding_does_not_resize(self):
        app = self.start()
        self.server.drag((560 + 1, 201 + 120), (560 - 60, 201 + 120))
        self.widen_after()
        self.assertEqual(app.geometry(), (560, 201, 375, 245))

    def test_shrink_button_toggles_width(self):
        app = self.start()
        self.server.click(*app.at(*self.SHRINK_BUTTON))
        wait_for(lambda: app.geometry()[2] == 375, what="the wide window")
        # In the wide window the strip's buttons keep their right gaps.
        self.server.click(*app.at(375 - 4 - 27 - 12, 16))
        wait_for(lambda: app.geometry()[2] == 155, what="the narrow window")

    def test_tags_and_fields_copy_to_the_clipboard(self):
        app = self.start()
        self.server.set_clipboard("before")
        self.server.click(*app.at(*self.TAGS["#"]))
        # The dialog opens only after the click was handled: nothing was copied.
        self.set_color_with_dialog("#ff890a")
        self.assertEqual(self.server.clipboard(), "before")
        expected = {"#": "#ff890a", "r": "rgb(255, 137, 10)", "$": "$000A89FF",
                    "0x": "0x0a89ff", "k": "cmyk(0, 46, 96, 0)", "n": "690687"}
        for tag, text in expected.items():
            self.server.click(*app.at(*self.TAGS[tag]))
            wait_for(lambda: self.server.clipboard() == text, what=f"the {tag} copy")
        self.server.click(*app.at(*self.FIELDS["k"]))
        wait_for(lambda: self.server.clipboard() == "0, 46, 96, 0", what="the CMYK field copy")

    def test_light_theme_colours(self):
        app = self.start()
        self.assertEqual(self.server.pixel(*app.at(*self.TITLE_STRIP)), (98, 182, 227))
        self.assertEqual(self.server.pixel(*app.at(1, 100)), (235, 235, 235))
        self.assertEqual(self.server.pixel(*app.at(10, 60)), (166, 202, 240))


class UnderAWindowManagerTest(RealWindowTest):
    """The same under openbox, which maps a window where it asked to be and
    tells it nothing more."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.start_service(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
        wait_for(lambda: "window id" in cls.server.run("xprop", "-root",
                                                       "_NET_SUPPORTING_WM_CHECK", check=False),
                 what="openbox to manage the screen")

    def start(self, **extra_env):
        """One case's window: the one before it has gone, whatever that case
        found, so that no case can see another's window."""
        if self.app:
            self.app.stop()
            self.app = None
        wait_for(lambda: not self.server.visible_window("^Huelark$"), what="the window to go")
        return super().start(**extra_env)

    def widened_and_narrowed(self, how, wide, narrow, scale=1, **env):
        """The window's geometry after "<<" and after ">>" again, each by the
        mouse or by the keyboard; given in logical pixels, at that scale."""
        wide, narrow = (tuple(v * scale for v in g) for g in (wide, narrow))
        app = self.start(**env)
        keys = ("shift+Tab", "shift+Tab", "space")  # from the eyedropper
        for expected in (wide, narrow):
            if how == "click":
                x, y, width, _ = app.geometry()
                self.server.click(x + width - (4 + 27 + 12) * scale, y + 16 * scale)
            else:
                self.server.key(*keys)
                keys = ("space",)  # the button keeps the focus
            wait_for(lambda: app.geometry() == expected,
                     what=f"the window at {expected}, not {app.geometry()}")

    def test_the_width_changes_where_the_window_is(self):
        for how in ("click", "space"):
            for scale in (1, 2):  # a font of 96 or 192 dots per inch scales the window
                with self.subTest(how=how, scale=scale):
                    self.seed("[formMain]\nLeft=300\nTop=200\n")
                    self.widened_and_narrowed(how, (300, 200, 375, 245), (300, 200, 155, 245),
                                              scale, QT_FONT_DPI=str(96 * scale))
                    self.end(signal.SIGTERM)
                    self.assertIn("Left=300\nTop=200\n", self.read())

    def test_at_the_right_edge_the_window_widens_to_the_left(self):
        self.seed("[formMain]\nLeft=1765\nTop=200\n")
        self.widened_and_narrowed("click", (1545, 200, 375, 245), (1545, 200, 155, 245))

    def test_a_stored_height_beyond_the_screen_is_moved_onto_it(self):
        for scale in (1, 2):
            with self.subTest(scale=scale):
                self.seed("[formMain]\nLeft=300\nTop=200\nHeight=3000\n")
                app = self.start(QT_FONT_DPI=str(96 * scale))
                self.assertEqual(app.geometry(), (300 * scale, 0, 155 * scale, 1080))



if __name__ == "__main__":
    unittest.main(verbosity=2)
