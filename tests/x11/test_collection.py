"""The collection in the real program: adding through the prompt, the prompt's
buttons and keys, reordering rows by dragging them, and undoing."""

import signal
import unittest

from xharness import RealWindowTest, wait_for

ROW_X = 157 + 60


def row(i):
    return ROW_X, 29 + 20 * i + 10


class CollectionTest(RealWindowTest):

    def row_pixel(self, i):
        return self.server.pixel(*self.app.at(157 + 16, 29 + 20 * i + 10))

    def test_add_through_the_prompt_widens_and_shows_the_row(self):
        app = self.start()
        self.add_color("#ff890a", "Orange")
        wait_for(lambda: app.geometry()[2] == 375, what="the wide window")
        wait_for(lambda: self.row_pixel(0) == (255, 137, 10), what="the new row")

    def test_the_file_holds_what_undo_left(self):
        self.seed("[Colors]\nKept=1\n")
        app = self.start()
        self.add_color("#ff890a", "Undone")
        wait_for(lambda: self.row_pixel(1) == (255, 137, 10), what="the new row")
        self.add_color("#336699", "Stays")
        wait_for(lambda: self.row_pixel(2) == (51, 102, 153), what="the second row")
        # As a window manager does when the prompt closes: the window has the keyboard.
        self.server.run("xdotool", "windowfocus", app.window)
        self.server.key("ctrl+z")  # the second add
        wait_for(lambda: self.row_pixel(2) != (51, 102, 153), what="the undo")
        self.server.key("ctrl+z")  # the first add
        wait_for(lambda: self.row_pixel(1) != (255, 137, 10), what="the second undo")
        self.server.key("ctrl+shift+z")  # and the first back again
        wait_for(lambda: self.row_pixel(1) == (255, 137, 10), what="the redo")
        self.end(signal.SIGTERM)
        self.assertEqual(self.read().split("[Colors]\n")[1].split("[History]")[0],
                         "Kept=1\nUndone=690687\n")

    def test_cancel_and_escape_add_nothing(self):
        app = self.start()
        self.add_color("#ff890a", "Ignored", key="Escape")
        # A key typed after Escape still reaches the open prompt.
        prompt = self.server.visible_window("Add Color to Collection")
        before = self.server.window_pixels(prompt)
        self.server.type("!")
        wait_for(lambda: self.server.window_pixels(prompt) != before,
                 what="Escape to leave the prompt open")
        self.server.key("alt+c")
        wait_for(lambda: not self.server.visible_window("Add Color to Collection"),
                 what="the prompt to close")
        app.wait_settled()
        self.assertEqual(app.geometry()[2], 155)

    def test_drag_reorders_rows(self):
        app = self.start()
        colours = ["#ff0000", "#00ff00", "#0000ff"]
        for colour in colours:
            self.add_color(colour)  # the proposed name, confirmed with Enter
        wait_for(lambda: [self.row_pixel(i) for i in range(3)] ==
                 [(255, 0, 0), (0, 255, 0), (0, 0, 255)], what="the three rows")
        # The first row dragged onto the third.
        self.server.drag(app.at(*row(0)), app.at(*row(2)))
        wait_for(lambda: [self.row_pixel(i) for i in range(3)] ==
                 [(0, 255, 0), (0, 0, 255), (255, 0, 0)], what="the reordered rows")


if __name__ == "__main__":
    unittest.main(verbosity=2)
