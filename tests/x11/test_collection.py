"""The collection in the real program: adding through the prompt, the prompt's
buttons and keys, and reordering rows by dragging them."""

import unittest

from xharness import RealWindowTest, wait_for

PLUS = (4 + 63 + 40 + 14, 29 + 9 + 14 + 13)
ROW_X = 157 + 60


def row(i):
    return ROW_X, 29 + 20 * i + 10


class CollectionTest(RealWindowTest):

    def add_color(self, html, name=None, key="Return"):
        self.set_color_with_dialog(html)
        self.server.click(*self.app.at(*PLUS))
        wait_for(lambda: self.server.visible_window("Add Color to Collection"),
                 what="the prompt")
        self.app.wait_idle()
        if name is not None:
            self.server.type(name)
        self.server.key(key)

    def row_pixel(self, i):
        return self.server.pixel(*self.app.at(157 + 16, 29 + 20 * i + 10))

    def test_add_through_the_prompt_widens_and_shows_the_row(self):
        app = self.start()
        self.add_color("#ff890a", "Orange")
        wait_for(lambda: app.geometry()[2] == 375, what="the wide window")
        app.wait_idle()
        self.assertEqual(self.row_pixel(0), (255, 137, 10))

    def test_cancel_and_escape_add_nothing(self):
        app = self.start()
        self.add_color("#ff890a", "Ignored", key="Escape")
        app.wait_idle()
        self.assertTrue(self.server.visible_window("Add Color to Collection"),
                        "Escape must not close the prompt")
        self.server.key("alt+c")
        wait_for(lambda: not self.server.visible_window("Add Color to Collection"),
                 what="the prompt to close")
        app.wait_idle()
        self.assertEqual(app.geometry()[2], 155)

    def test_drag_reorders_rows(self):
        app = self.start()
        colours = ["#ff0000", "#00ff00", "#0000ff"]
        for colour in colours:
            self.add_color(colour, None)  # the proposed name, confirmed with Enter
            wait_for(lambda: not self.server.visible_window("Add Color to Collection"),
                     what="the prompt to close")
        app.wait_idle()
        # The first row dragged onto the third.
        self.server.drag(app.at(*row(0)), app.at(*row(2)))
        app.wait_idle()
        self.assertEqual([self.row_pixel(i) for i in range(3)],
                         [(0, 255, 0), (0, 0, 255), (255, 0, 0)])


if __name__ == "__main__":
    unittest.main(verbosity=2)
