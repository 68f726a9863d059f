"""Picking with the eyedropper in the real program: the pixel under the tip,
exact to the physical pixel at any scale factor, the magnified view, and
nudging with the arrow keys."""

import os
import unittest

from xharness import (HEIGHT, WIDTH, RealWindowTest, coded, decoded, rgb, wait_for,
                      coordinate_picture)

class DropperTest(RealWindowTest):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.image_dir, cls.coordinates = coordinate_picture(cls)

    def pick(self, target):
        expected = self.server.pixel(*target)
        self.server.drag(self.app.at(*self.DROPPER), target, steps=6,
                         arrived=lambda: self.swatch() == expected)

    def hold_at(self, target):
        """Presses on the eyedropper and holds the button at the target."""
        expected = self.server.pixel(*target)
        start = self.app.at(*self.DROPPER)
        self.server.run("xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1")
        for step in (0.5, 1):
            x = int(start[0] + (target[0] - start[0]) * step)
            y = int(start[1] + (target[1] - start[1]) * step)
            self.server.run("xdotool", "mousemove", str(x), str(y))
        wait_for(lambda: self.swatch() == expected, what="the swatch to follow the pointer")

    def copied_number(self):
        return int(self.copied(self.app.at(*self.TAGS["n"])))

    def test_one_colour_gives_its_six_texts(self):
        self.server.paint_root("#ff890a")
        app = self.start()
        self.pick((1500, 800))
        expected = {"#": "#ff890a", "r": "rgb(255, 137, 10)", "$": "$000A89FF",
                    "0x": "0x0a89ff", "k": "cmyk(0, 46, 96, 0)", "n": "690687"}
        for tag, text in expected.items():
            self.server.click(*app.at(*self.TAGS[tag]))
            wait_for(lambda: self.server.clipboard() == text, what=f"the {tag} copy")
        for field, text in (("r", "255, 137, 10"), ("k", "0, 46, 96, 0")):
            self.server.click(*app.at(*self.FIELDS[field]))
            wait_for(lambda: self.server.clipboard() == text, what=f"the {field} field copy")

    def check_exact_picks(self, **env):
        self.server.show_on_root(self.coordinates, ((700, 300), coded(700, 300)))
        self.start(**env)
        points = [(0, 0), (WIDTH - 1, 0), (0, HEIGHT - 1), (WIDTH - 1, HEIGHT - 1),
                  (WIDTH // 2, 0), (0, 777), (1700, 300), (1001, 1003)]  # clear of the window at 2x
        for point in points:
            self.pick(point)
            self.assertEqual(decoded(self.copied_number()), point, f"pick at {point}")

    def test_picks_are_exact_at_scale_1(self):
        self.check_exact_picks()

    def test_picks_are_exact_at_scale_2(self):
        self.check_exact_picks(QT_SCALE_FACTOR="2")

    def test_picks_are_exact_at_scale_1_5(self):
        self.check_exact_picks(QT_SCALE_FACTOR="1.5")

    def check_view(self, uniform, scale=1):
        """Every block of the magnified view shows its own pixel, the bottom-left
        one included, with the red cross-hair over the middle."""
        if uniform:
            self.server.paint_root("#3a7bd5")
        else:
            self.server.show_on_root(self.coordinates, ((700, 300), coded(700, 300)))
        app = self.start(**({"QT_SCALE_FACTOR": str(scale)} if scale != 1 else {}))
        target = (700, 600)
        self.hold_at(target)
        size = 40 * scale  # the view in physical pixels, four to a screen pixel
        half, c = size // 4 // 2, size // 2
        view = os.path.join(self.image_dir, "view.rgb")
        left, top = app.at(4 + 12, 29 + 12)
        self.server.run("import", "-window", "root", "-crop", f"{size}x{size}+{left}+{top}",
                        "-depth", "8", f"rgb:{view}")
        self.server.run("xdotool", "mouseup", "1")
        with open(view, "rb") as data:
            pixels = data.read()
        for y in range(size):
            for x in range(size):
                got = tuple(pixels[(y * size + x) * 3:(y * size + x) * 3 + 3])
                if (x == c and c - 5 <= y <= c + 5) or (y == c and c - 5 <= x <= c + 5):
                    want = (255, 0, 0)
                elif uniform:
                    want = rgb("#3a7bd5")
                else:
                    want = coded(target[0] - half + x // 4, target[1] - half + y // 4)
                self.assertEqual(got, want, f"view pixel {x},{y}")

    def test_view_over_a_uniform_area(self):
        self.check_view(uniform=True)

    def test_view_over_a_picture(self):
        self.check_view(uniform=False)

    def test_view_over_a_uniform_area_at_scale_2(self):
        self.check_view(uniform=True, scale=2)

    def test_view_over_a_picture_at_scale_2(self):
        self.check_view(uniform=False, scale=2)

    def test_arrow_keys_nudge_by_one_pixel(self):
        self.server.show_on_root(self.coordinates, ((700, 300), coded(700, 300)))
        self.start()
        self.hold_at((800, 500))
        for key, point in (("Right", (801, 500)), ("shift+Down", (801, 510)),
                           ("Left", (800, 510))):
            self.server.key(key)
            wait_for(lambda: self.swatch() == coded(*point), what=f"the nudge {key}")
        location = self.server.run("xdotool", "getmouselocation", "--shell")
        self.server.run("xdotool", "mouseup", "1")
        self.assertIn("X=800", location)
        self.assertIn("Y=510", location)
        self.assertEqual(decoded(self.copied_number()), (800, 510))


if __name__ == "__main__":
    unittest.main(verbosity=2)
