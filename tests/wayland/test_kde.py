"""Huelark on headless KWin with its real desktop portal: the picking
overlay's still comes through KWin's screenshot interface, granted by
Huelark's desktop entry, with no pointer in it and no file made, and the pick
is exact; through the portal too, its screenshot file gone afterwards; the
theme reads KDE's light scheme (the portal's 2) as light. Run inside
tests/wayland/kde-session.sh."""

import math
from fractions import Fraction
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from portal_desktop import (HUELARK, WORK, FilesMade, PointerDriver, hovered,  # noqa: E402
                            on_a_still_screen, pick_command, screen_has_run, screen_picture,
                            screen_pixel)
from xharness import coded, wait_for, write_coordinate_image  # noqa: E402

HOME = os.environ["HOME"]
KWIN_LOG = os.path.join(WORK, "logs", "kwin.log")


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def window_captions():
    """The captions of KWin's windows: a KWin script prints them into KWin's log."""
    script = os.path.join(WORK, "captions.js")
    marker = f"captions{os.getpid()}{len(open(KWIN_LOG, errors='replace').read())}"
    with open(script, "w") as file:
        file.write(f'print("{marker}:" + workspace.clientList().map(c => c.caption).join("|"));\n')
    for method, *args in (("loadScript", script, marker), ("start",)):
        run("gdbus", "call", "--session", "--dest", "org.kde.KWin", "--object-path",
            "/Scripting", "--method", f"org.kde.kwin.Scripting.{method}", *args)
    line = wait_for(lambda: next((line for line in open(KWIN_LOG, errors="replace")
                                  if marker + ":" in line), None), what="KWin's answer")
    run("gdbus", "call", "--session", "--dest", "org.kde.KWin", "--object-path", "/Scripting",
        "--method", "org.kde.kwin.Scripting.unloadScript", marker)
    return line.split(marker + ":", 1)[1].strip().split("|")


class KdeSession(unittest.TestCase):
    """The known picture on the whole screen, one pixel on each physical pixel,
    and the pointer (in logical pixels of the 1920 x 1080 layout); SCALE: the
    output's, as the session set it."""
    SCALE = 1

    @classmethod
    def setUpClass(cls):
        cls.width = int(1920 * cls.SCALE)  # in physical pixels
        cls.pointer = PointerDriver()
        cls.pointer.move(1900, 1060)  # out of the way of the probes
        picture = os.path.join(WORK, "coordinates.ppm")
        write_coordinate_image(picture, cls.width, int(1080 * cls.SCALE))
        cls.picture = subprocess.Popen([os.environ["HUELARK_SHOW_PICTURE"], picture])
        wait_for(lambda: screen_pixel(700, 300, cls.width) == coded(700, 300),
                 timeout=30, what="the picture on the screen")

    @classmethod
    def tearDownClass(cls):
        cls.picture.terminate()
        cls.picture.wait()
        cls.pointer.close()

    def setUp(self):
        self.env = dict(os.environ, QT_QPA_PLATFORM="wayland",
                        XDG_CONFIG_HOME=tempfile.mkdtemp(prefix="huelark-", dir=WORK))

    def overlay_ready(self):
        return any(c.startswith("Pick a color") for c in window_captions())


class KdeTest(KdeSession):

    def test_still_through_kwin_is_exact_without_pointer_or_file(self):
        # The pointer rests on the pixel it picks: KWin leaves it out of the still.
        with FilesMade("/tmp", HOME, os.path.join(HOME, "Pictures"),
                       os.environ["XDG_RUNTIME_DIR"]) as made:
            for point in [(700, 300), (0, 0), (1919, 1079)]:
                self.pointer.move(*point)
                picked = pick_command(self.env, point, self.overlay_ready, lambda x, y: None,
                                      self.pointer.click, way="through KWin's screenshot interface")
                self.assertEqual(picked, point)
        self.assertEqual(made.names, [])

    def test_still_through_portal_is_exact_and_leaves_no_file(self):
        # KDE's portal draws the pointer into its screenshot: the pointer waits
        # in a corner until the overlay shows the still.
        env = dict(self.env, HUELARK_STILL="portal")
        for point in [(700, 300), (0, 0), (1500, 900)]:
            self.pointer.move(1900, 1060)
            picked = pick_command(env, point, self.overlay_ready, self.pointer.move,
                                  self.pointer.click, way="through the desktop portal",
                                  lens=point == (700, 300))
            self.assertEqual(picked, point)
        # KDE's portal writes its screenshot into ~/Pictures: it is gone.
        self.assertEqual(os.listdir(os.path.join(HOME, "Pictures")), [])

    def test_light_scheme_is_light(self):
        app = subprocess.Popen([HUELARK], env=self.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        try:
            wait_for(lambda: screen_has_run((166, 202, 240)), timeout=30,
                     what="the light panel")
        finally:
            app.terminate()
            app.wait(timeout=15)


class KdeScaledTest(KdeSession):
    """KWin's still is in physical pixels; the pointer rests where it picks, and
    the pick is the physical pixel KWin puts it on."""

    def assert_picks(self, points):
        for logical in points:
            self.pointer.move(*logical)
            picked = pick_command(self.env, logical, self.overlay_ready, lambda x, y: None,
                                  self.pointer.click, way="through KWin's screenshot interface")
            expected = tuple(math.floor(v * self.SCALE) for v in logical)
            self.assertEqual(picked, expected, f"pick at {logical}")


class KdeScale2Test(KdeScaledTest):
    """Inside kde-session.sh --scale 2: logical 1920 x 1080 on 3840 x 2160."""
    SCALE = 2

    def test_still_through_kwin_is_exact_at_scale_2(self):
        self.assert_picks([(350, 150), (0, 0), (1919, 1079)])


class KdeScale15Test(KdeScaledTest):
    """Inside kde-session.sh --scale 1.5: logical 1920 x 1080 on 2880 x 1620,
    a scale Qt 6.4 draws at 2 and KWin scales down."""
    SCALE = 1.5

    def test_still_through_kwin_is_exact_at_scale_1_5_to_the_corners(self):
        # Fractions of a pixel: 0.75 is in logical pixel 0 and physical pixel 1.
        # KWin keeps the pointer at 1919 at most (1919.375 becomes 1919, as its
        # pointer events say), so the last physical column it reaches is 2878.
        self.assert_picks([(0, 0), (0.75, 0.75), (700.25, 300.5), (1918.375, 1078.375),
                           (1919, 1079), (1919, 0), (0, 1079)])


# Where the pointer rests while the screen is looked at: KDE's portal draws
# it into its screenshot, where no point is picked.
REST = (200, 300)


def steady(before, after, width, height):
    """Whether two screenshots are alike but for the pointer where it rests
    and the last column and row, which the scene only partly covers at some
    scales and KWin draws differently each time."""
    def kept(picture):
        return b"".join(picture[row * width * 3:(row * width + width - 1) * 3]
                        for row in range(height - 1) if not 250 <= row < 450)
    return kept(before) == kept(after)


class KdeScaleSweepTest(KdeSession):
    """Every scale from 1.1 to 2 in steps of 0.1, changed inside the session
    through KDE's own tool: each pick is the physical pixel KWin puts the
    pointer on, as KWin's screenshot of the output holds it. One `huelark
    --pick` for each scale, the pointer moved from point to point while the
    overlay logs the colour it shows under each."""

    def logical_size(self):
        out = run("kscreen-doctor", "-o")
        return tuple(int(v) for v in re.search(r"Geometry: \S+ (\d+)x(\d+)",
                                                re.sub(r"\x1b\[[0-9;]*m", "", out)).groups())

    def test_every_scale_picks_the_pixel_under_the_pointer(self):
        missed = []
        for step in range(11, 21):
            scale = step / 10
            run("kscreen-doctor", f"output.Virtual-0.scale.{scale}")
            width, height = wait_for(lambda: (size := self.logical_size()) == (
                round(1920 / scale), round(1080 / scale)) and size, what=f"scale {scale}")
            # KWin hands its fake input's pointer on at whole logical
            # positions (0.75 arrives as 1), and keeps it inside the last one.
            right, bottom = width - 1, height - 1
            points = [(0, 0), (right, bottom), (right, 0), (0, bottom), (1, 1),
                      (right - 1, bottom - 1), (width * 3 // 10, height * 6 // 10),
                      (width * 7 // 10, 200), (width * 45 // 100, height * 85 // 100)]
            # KDE's portal draws the pointer into its screenshot: it rests
            # where the program's still is taken too, apart from the points.
            def look():
                self.pointer.move(*REST)
                return screen_picture()
            (shot_width, shot_height, before), (colours, still) = on_a_still_screen(
                look, lambda: hovered(self.env, self.env["XDG_CONFIG_HOME"], self.overlay_ready,
                                      self.pointer.move, lambda: self.pointer.click(3), (40, 40),
                                      points),
                lambda first, then: steady(first[2], then[2], first[0], first[1]))
            for (x, y), (colour, still_pixel) in zip(points, colours):
                # In exact arithmetic: 655 x 1.4 is 917, not 916.99999.
                physical = (math.floor(x * Fraction(str(scale))), math.floor(y * Fraction(str(scale))))
                offset = (physical[1] * shot_width + physical[0]) * 3
                expected = tuple(before[offset:offset + 3])
                if colour != expected:
                    missed.append(f"at {scale}, {x}, {y}: {colour} (the still's {still_pixel} "
                                  f"in {still}), not {expected} at {physical} of "
                                  f"{shot_width} x {shot_height}")
        self.maxDiff = None
        self.assertEqual(missed, [])


if __name__ == "__main__":
    # `test_kde.py KdeTest`, or `KdeScale2Test` and `KdeScale15Test` in a
    # session at that scale.
    unittest.main()
