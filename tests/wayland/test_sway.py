"""Huelark on headless sway with the real desktop portal: the window floats at
its own size and moves by its title strip, and the eyedropper picks from a
still of the screen in the picking overlay, exact to the physical pixel at
output scales 1 and 2 and on a second output, and at 1.5 the same pixel as a
grim screenshot; at every scale from 1.05 to 3 and on every output of mixed
layouts (turned and flipped ones too) the physical pixel under the pointer on
the output's own frame. The still comes through wlroots' screencopy and
leaves no file; the same picks hold through the portal when the environment
asks for it. Run inside tests/wayland/sway-session.sh."""

import json
import math
from fractions import Fraction
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from xharness import coded, decoded, wait_for, write_coordinate_image  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from portal_desktop import (CRASH_TRACE, FilesMade, hovered, on_a_still_screen,  # noqa: E402
                            pick_command)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from icc_reference import PROFILES, MatrixProfile, clipped  # noqa: E402

HUELARK = os.environ["HUELARK_BINARY"]
VPOINTER = os.environ["HUELARK_VPOINTER"]
SCREENCOPY_SHOT = os.environ["HUELARK_SCREENCOPY_SHOT"]
WORK = os.environ["HUELARK_SESSION_WORK"]
APP_ID = "com.vantrell.Huelark"
DROPPER = (36, 61)
TAG_N = (4 + 8 + 14, 29 + 188 + 9)
TAG_HTML = (4 + 8 + 14, 29 + 92 + 9)
TITLE_STRIP = (60, 12)
# What sway draws where no surface covers the output (wlroots clears to 0.25 grey).
SWAY_CLEAR_COLOUR = (63, 63, 63)


def run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True).stdout


def sway(*command):
    return json.loads(run("swaymsg", "-r", *command))


def tree_nodes(node=None):
    node = node or sway("-t", "get_tree")
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from tree_nodes(child)


def windows(app_id=APP_ID, name=None):
    return [node for node in tree_nodes() if node.get("app_id") == app_id and node.get("pid")
            and (name is None or (node.get("name") or "").split(" \u2014 ")[0] == name)]


def window(app_id=APP_ID, name=None):
    for node in tree_nodes():
        # Qt adds " — Huelark" to the titles of the program's other windows.
        if node.get("app_id") == app_id and node.get("pid") and \
                (name is None or (node.get("name") or "").split(" \u2014 ")[0] == name) and \
                node.get("visible", True):
            return node
    return None


class Session:
    """The outputs of the session, and a pointer driven in physical pixels."""

    def __init__(self):
        self.outputs = {}
        # One pointer device for the whole session: clients see it from the start.
        self.driver = subprocess.Popen([VPOINTER], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True)
        if self.driver.stdout.readline().strip() != "ready":
            raise RuntimeError("the virtual pointer did not start")

    def step(self, *words):
        self.driver.stdin.write(" ".join(str(w) for w in words) + "\n")
        self.driver.stdin.flush()
        if self.driver.stdout.readline().strip() != "ok":
            raise RuntimeError(f"the virtual pointer refused {words}")

    def output(self, name, scale=1, position=(0, 0)):
        if name not in [o["name"] for o in sway("-t", "get_outputs")]:
            run("swaymsg", "create_output")
        run("swaymsg", f"output {name} mode 1920x1080 position {position[0]} {position[1]} "
                       f"scale {scale}")
        self.outputs[name] = (scale, position)

    def layout(self):
        """The layout's logical size."""
        outputs = sway("-t", "get_outputs")
        return (max(o["rect"]["x"] + o["rect"]["width"] for o in outputs if o["active"]),
                max(o["rect"]["y"] + o["rect"]["height"] for o in outputs if o["active"]))

    def pointer(self, *steps):
        """Steps with positions in whole logical pixels of the layout, each
        aimed a quarter pixel in, so that no rounding crosses to the next."""
        width, height = self.layout()
        self.step("extent", width * 4, height * 4)
        for step in steps:
            if step[0] == "move":
                self.step("move", step[1] * 4 + 1, step[2] * 4 + 1)
            else:
                self.step(*step)

    def screen(self):
        """The layout as the compositor shows it, a PPM from grim (which
        composes the layout at the highest scale, resampling an output whose
        scale does not divide its size)."""
        return subprocess.run(["grim", "-t", "ppm", "-"], check=True, capture_output=True).stdout

    def grim_pixel(self, x, y):
        """The (r, g, b) that grim reads at a physical pixel of the layout."""
        return ppm_pixel(self.screen(), x, y)

    def frame(self, name=None):
        """An output's frame (the first one's without a name) as the
        compositor copies it, unscaled, as a PPM."""
        return subprocess.run([SCREENCOPY_SHOT] + ([name] if name else []), check=True,
                              capture_output=True).stdout

    def frame_pixel(self, x, y):
        """The (r, g, b) at a physical pixel of the first output's frame."""
        return ppm_pixel(self.frame(), x, y)


def ppm_pixel(ppm, x, y):
    # P6, width, height, maximum, then the pixels.
    fields = ppm.split(maxsplit=4)
    width = int(fields[1])
    offset = (int(y) * width + int(x)) * 3
    return tuple(fields[4][offset:offset + 3])


class SwayCase(unittest.TestCase):
    """The session, the program and the ways to drive them; the way the
    program's stills must have come, and the environment that chooses it."""
    WAY = "through wlroots screencopy"
    STILL_ENV = {}

    @classmethod
    def setUpClass(cls):
        cls.session = Session()
        cls.background = os.path.join(WORK, "coordinates.png")
        write_coordinate_image(cls.background)

    def setUp(self):
        self.session.output("HEADLESS-1", scale=1)
        for name in [o["name"] for o in sway("-t", "get_outputs")]:
            if name != "HEADLESS-1":
                run("swaymsg", f"output {name} disable")
        self.config_home = tempfile.mkdtemp(prefix="huelark-", dir=WORK)
        self.app = None

    def tearDown(self):
        self.stop()
        # Nothing of a screenshot is left in the session's temporary folder.
        self.assertEqual([f for f in os.listdir("/tmp") if f.endswith(".png")], [])

    def show_background(self, name="HEADLESS-1", probe=(700, 300)):
        """The coordinate picture as the output's background; `probe` is a
        physical pixel of the output that shows when the background is up."""
        scale, (left, top) = self.session.outputs[name]
        at = (left * scale + probe[0], top * scale + probe[1])
        before = self.session.grim_pixel(*at)
        # Shown already where the probe has its own colour (at whole scales):
        # setting it again would take it down a moment.
        if before == coded(*probe):
            return
        run("swaymsg", f"output {name} bg {self.background} center")

        # Between the old background's end and the new one's first frame the
        # output shows sway's bare clear colour, which is no background either.
        def shown():
            pixel = self.session.grim_pixel(*at)
            if scale == int(scale):
                return pixel == coded(*probe)
            return pixel not in (before, SWAY_CLEAR_COLOUR)
        wait_for(shown, what="the background")

    def env(self):
        return dict(os.environ, XDG_CONFIG_HOME=self.config_home, QT_QPA_PLATFORM="wayland",
                    QT_LOGGING_RULES="huelark.still.debug=true", **self.STILL_ENV,
                    **CRASH_TRACE)

    def stop(self):
        """Ends the program, which must end well and have taken its stills the
        test's way."""
        if self.app:
            self.app.terminate()
            self.app.wait(timeout=15)
            output = self.app_output()
            self.assertEqual(self.app.returncode, 0, output)
            self.assertNotIn("Sanitizer", output)
            self.assertLessEqual(set(re.findall(r"huelark.still: (through [^\n]*)", output)),
                                 {self.WAY}, output)
            self.app = None

    def start(self):
        # Into a file, so that a test can say what the program said while it runs.
        self.app_log = os.path.join(self.config_home, f"output-{len(os.listdir(self.config_home))}")
        before = self.session.screen()
        with open(self.app_log, "w", encoding="utf-8") as log:
            self.app = subprocess.Popen([HUELARK], env=self.env(), stdout=log,
                                        stderr=subprocess.STDOUT, text=True)
        # Focused: the compositor has placed it, and keys go to it.
        node = wait_for(lambda: (node := window()) and node["rect"]["width"] > 0
                        and node["focused"] and node, what="the window")
        # Placed is not yet shown: sway puts a new window on the screen, and
        # under the pointer, once it has answered its first configure; a click
        # before that goes to whatever is beneath, as a person's could not.
        wait_for(lambda: self.session.screen() != before, what="the window on the screen")
        return node

    def app_output(self):
        with open(self.app_log, encoding="utf-8", errors="replace") as log:
            return log.read()

    def at(self, point):
        rect = window(name="Huelark")["rect"]
        return rect["x"] + point[0], rect["y"] + point[1]

    def copied(self, tag):
        run("wl-copy", "--clear", check=False)
        self.session.pointer(("move", *self.at(tag)), ("click", 1))
        return wait_for(lambda: run("wl-paste", "--no-newline", check=False),
                        what="the copy on the clipboard")

    def open_overlay(self):
        """Clicks the eyedropper and waits for the overlay on every output."""
        clicked = self.at(DROPPER)
        self.session.pointer(("move", *clicked), ("click", 1))
        outputs = len([o for o in sway("-t", "get_outputs") if o["active"]])
        try:
            wait_for(lambda: len(windows(name="Pick a color")) == outputs,
                     what="the picking overlay on every output")
        except AssertionError as timeout:
            now = window(name="Huelark")
            raise AssertionError(f"{timeout} after a click at {clicked}, with the window now at "
                                 f"{now and now['rect']}; the program said:\n"
                                 f"{self.app_output()}") from None

    def pick(self, point, keys=None):
        """Clicks the eyedropper, waits for the overlay, moves to the point and
        clicks there (or presses the keys); gives the picked colour number."""
        self.open_overlay()
        self.session.pointer(("move", *point))
        if keys:
            run("wtype", "-s", "800", *[part for key in keys for part in ("-k", key, "-s", "300")])
        else:
            self.session.pointer(("click", 1))
        wait_for(lambda: not window(name="Pick a color"), what="the overlay to close")
        return int(self.copied(TAG_N))



class ExactPicks:
    """The picks that must be exact whichever way the still came."""

    def test_pick_is_exact_at_scale_1_and_the_tags_copy(self):
        self.show_background()
        self.start()
        for point in [(0, 0), (1919, 1079), (300, 900), (1700, 77)]:
            self.assertEqual(decoded(self.pick(point)), point, f"pick at {point}")
        self.assertEqual(self.copied(TAG_HTML), "#%02x%02x%02x" % coded(1700, 77))

    def test_pick_is_exact_at_scale_2(self):
        self.session.output("HEADLESS-1", scale=2)
        self.show_background()
        self.start()
        # The pointer is at whole logical pixels: two physical ones apart.
        for logical in [(0, 0), (959, 539), (300, 166)]:
            physical = (logical[0] * 2, logical[1] * 2)
            self.assertEqual(decoded(self.pick(logical)), physical, f"pick at {physical}")
        # The arrow keys reach every physical pixel between.
        self.assertEqual(decoded(self.pick((300, 166), keys=["Right", "Down", "Return"])),
                         (601, 333))

    def test_pick_is_exact_on_a_second_output(self):
        self.session.output("HEADLESS-2", scale=1, position=(1920, 0))
        self.show_background()
        self.show_background("HEADLESS-2", probe=(100, 50))
        self.start()
        # The pointer's entry sets the pick point there; Enter picks it.
        self.assertEqual(decoded(self.pick((1920 + 100, 50), keys=["Return"])), (100, 50))
        self.assertEqual(decoded(self.pick((1920 + 1919, 1079), keys=["Return"])), (1919, 1079))

    def test_pick_at_scale_1_5_is_the_screens_own_pixel(self):
        self.session.output("HEADLESS-1", scale=1.5)
        self.show_background()
        self.start()
        for logical in [(3, 3), (667, 400), (1200, 700)]:
            physical = (int(logical[0] * 1.5), int(logical[1] * 1.5))
            expected = self.session.grim_pixel(*physical)
            number = self.pick(logical)
            self.assertEqual((number & 255, number >> 8 & 255, number >> 16 & 255), expected,
                             f"pick at {logical}")

    def fractional_pick(self, logical):
        """Picks with the pointer half a logical pixel into the given one, as an
        accelerated mouse leaves it: the pick is the physical pixel under it."""
        self.open_overlay()
        width, height = self.session.layout()
        self.session.step("extent", width * 4, height * 4)
        self.session.step("move", logical[0] * 4 + 2, logical[1] * 4 + 2)
        self.session.pointer(("click", 1))
        wait_for(lambda: not window(name="Pick a color"), what="the overlay to close")
        return decoded(int(self.copied(TAG_N)))

    def test_a_fractional_position_is_the_pixel_under_it(self):
        self.show_background()
        self.start()
        self.assertEqual(self.fractional_pick((500, 300)), (500, 300))

    def test_a_fractional_position_at_scale_2(self):
        self.session.output("HEADLESS-1", scale=2)
        self.show_background()
        self.start()
        # Clear of the window, which floats in the middle of the 960 x 540 layout.
        self.assertEqual(self.fractional_pick((200, 450)), (401, 901))


class SwayTest(ExactPicks, SwayCase):

    def restart_at_scale(self, scale):
        """The output at the scale, its background shown, the program started anew."""
        self.session.output("HEADLESS-1", scale=scale)
        self.show_background()
        self.stop()
        self.start()

    def test_pick_at_an_uneven_scale_is_the_pixel_under_the_pointer(self):
        # 1920 / 1.75 and 1920 / 1.8 are not whole: the layout is 1097 (1066)
        # wide, and the compositor puts a pointer at layout x on the output's
        # pixel floor(1.75 x), not floor(x * 1920 / 1097). The reference is
        # the output's own frame: grim resamples at these scales (at 1.75 its
        # picture is 1079 rows high, at 1.8 its pixels are blends).
        for scale in (1.75, 1.8):
            self.restart_at_scale(scale)
            for logical in [(478, 100), (300, 500), (800, 150), (1000, 550)]:
                with self.subTest(scale=scale, at=logical):
                    # The pointer is a quarter pixel into the logical pixel.
                    physical = (int((logical[0] + 0.25) * scale),
                                int((logical[1] + 0.25) * scale))
                    expected = self.session.frame_pixel(*physical)
                    number = self.pick(logical)
                    self.assertEqual((number & 255, number >> 8 & 255, number >> 16 & 255),
                                     expected)

    def test_lens_follows_the_pointer_and_leaves_the_still_behind(self):
        # The lens is a surface of its own over the overlay's frame: the
        # output's own frame shows it where the pointer is, magnified, and
        # the still again where it was.
        for scale in (1, 2):
            self.restart_at_scale(scale)
            self.open_overlay()
            shown = []
            for logical in [(100, 60), (250, 120)]:
                with self.subTest(scale=scale, at=logical):
                    self.session.pointer(("move", *logical))
                    # The middle of the magnified pick point: past the gap, the
                    # frame and half the lens's 120 logical pixels.
                    middle = ((logical[0] + 85) * scale + 1, (logical[1] + 85) * scale + 1)
                    picked = coded(logical[0] * scale, logical[1] * scale)
                    wait_for(lambda: self.session.frame_pixel(*middle) == picked,
                             what="the lens at the pointer")
                    shown.append(middle)
            self.assertEqual(self.session.frame_pixel(*shown[0]), coded(*shown[0]))
            self.session.pointer(("click", 3))
            wait_for(lambda: not window(name="Pick a color"), what="the overlay to close")

    def test_the_lens_zooms_with_the_keys_and_the_wheel(self):
        # Read off the output's own frame: the lens's view beside the pick
        # point, past the gap and its frame, the tip's block in its middle.
        self.show_background()
        self.start()
        self.open_overlay()
        self.session.pointer(("move", 300, 200))
        middle = (300 + 85, 200 + 85)
        wait_for(lambda: self.session.frame_pixel(middle[0] + 8, middle[1] + 8) == coded(302, 202),
                 what="the lens at 4x")

        def shows(zoom):
            half = zoom // 2
            return (self.session.frame_pixel(*middle) == coded(300, 200)
                    and self.session.frame_pixel(middle[0] - half - 1, middle[1]) == (255, 0, 0)
                    and self.session.frame_pixel(middle[0] + zoom + 1, middle[1] + 1)
                    == coded(301, 200))
        for turn, zoom in ((("key", "plus"), 8), (("wheel", 1), 16), (("wheel", -1), 8)):
            with self.subTest(turn=turn, zoom=zoom):
                if turn[0] == "key":
                    run("wtype", "-s", "800", "-k", turn[1], "-s", "300")
                else:
                    self.session.step("wheel", turn[1])
                wait_for(lambda: shows(zoom), what=f"the lens at {zoom}x")
        self.session.pointer(("click", 3))
        wait_for(lambda: not window(name="Pick a color"), what="the overlay to close")

    def test_window_floats_at_its_size_and_moves_by_its_strip(self):
        node = self.start()
        self.assertEqual(node["type"], "floating_con")
        self.assertEqual((node["rect"]["width"], node["rect"]["height"]), (155, 245))
        x, y = self.at(TITLE_STRIP)
        before = window()["rect"]
        self.session.pointer(("move", x, y), ("down", 1))
        # The compositor moves the window once the program asks it to, a moment
        # after the press: the pointer stirs a pixel until the window follows.
        stir = [0]

        def following():
            stir[0] ^= 1
            self.session.pointer(("move", x + stir[0], y))
            return window()["rect"]["x"] != before["x"]
        wait_for(following, what="the window to follow the pointer")
        self.session.pointer(("move", x + 200, y + 100), ("up", 1))
        moved = window()["rect"]
        self.assertIn(moved["x"] - before["x"], (199, 200, 201))
        self.assertEqual(moved["y"] - before["y"], 100)

    def test_arrow_keys_nudge_and_enter_picks(self):
        self.show_background()
        self.start()
        number = self.pick((300, 900), keys=["Right", "Right", "Up", "Return"])
        self.assertEqual(decoded(number), (302, 899))

    def test_pick_command_prints_the_pixel_through_the_overlay(self):
        self.show_background()
        pick = subprocess.Popen([HUELARK, "--pick", "--format", "number"], env=self.env(), text=True,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.addCleanup(lambda: pick.poll() is None and pick.kill())
        wait_for(lambda: window(name="Pick a color"), what="the picking overlay")
        # A double click: the second click is no second pick.
        self.session.pointer(("move", 640, 480), ("click", 1), ("click", 1))
        out, err = pick.communicate(timeout=20)
        self.assertEqual(pick.returncode, 0, err)
        self.assertEqual(out.splitlines(), [out.strip()])
        self.assertEqual(decoded(int(out)), (640, 480))

    def test_pick_command_copy_stays_on_the_clipboard(self):
        self.show_background()
        run("wl-copy", "--clear", check=False)
        pick = subprocess.Popen([HUELARK, "--pick", "--copy", "--format", "number"],
                                env=self.env(), text=True, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        self.addCleanup(lambda: pick.poll() is None and pick.kill())
        wait_for(lambda: window(name="Pick a color"), what="the picking overlay")
        # A point no other test picks: this headless sway draws the pointer
        # into the screen, and a pick leaves it where it clicked.
        self.session.pointer(("move", 1100, 700), ("click", 1))
        # Its output whole: the command has ended, its keeper serves the clipboard.
        out, err = pick.communicate(timeout=20)
        self.assertEqual(pick.returncode, 0, err)
        self.assertEqual(decoded(int(out)), (1100, 700))
        self.assertEqual(run("wl-paste", "--no-newline"), out.strip())

        def keepers():
            return run("pgrep", "-f", "--", f"{HUELARK} --pick --copy", check=False).split()
        self.assertEqual(len(keepers()), 1)
        # wl-copy leaves a keeper of its own, which would hold our pipes.
        subprocess.run(["wl-copy", "something else"], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        wait_for(lambda: not keepers(), what="the keeper to end")

    def test_escape_and_right_button_cancel(self):
        self.show_background()
        self.start()
        first = self.pick((300, 900))
        for cancel in ("Escape", "right button"):
            self.open_overlay()
            self.session.pointer(("move", 1500, 100))
            if cancel == "Escape":
                run("wtype", "-s", "800", "-k", "Escape")
            else:
                self.session.pointer(("click", 3))
            wait_for(lambda: not window(name="Pick a color"), what="the overlay to close")
            self.assertEqual(int(self.copied(TAG_N)), first)


    def test_the_still_leaves_no_file(self):
        self.show_background()
        with FilesMade("/tmp", os.environ["HOME"], os.environ["XDG_RUNTIME_DIR"]) as made:
            picked = pick_command(self.env(), (800, 200), lambda: window(name="Pick a color"),
                                  lambda x, y: self.session.pointer(("move", x, y)),
                                  lambda: self.session.pointer(("click", 1)))
        self.assertEqual(picked, (800, 200))
        self.assertEqual(made.names, [])


def wlroots_scale(scale):
    """The scale as wlroots holds it: a 32-bit float."""
    return struct.unpack("f", struct.pack("f", scale))[0]


class SweepCase(SwayCase):
    """Picks compared with each output's own frame, many at a time: one
    `huelark --pick` for each layout, the pointer moved from point to point
    while the overlay logs the colour it shows under each."""
    # Where the pointer rests while the still and the reference frames are taken.
    REST = (5, 5)

    def frames(self, outputs):
        """Each output's own physical pixels, upright, once the screen has
        settled (two looks alike): its frame as the compositor copies it, or
        grim's picture of a turned output at scale 1, which is its frame turned."""
        def look():
            return [self.session.frame(name) if turned == "normal" else
                    subprocess.run(["grim", "-t", "ppm", "-o", name, "-"], check=True,
                                   capture_output=True).stdout
                    for name, _, _, turned in outputs]

        def settled():
            first = look()
            return first == look() and first
        return wait_for(settled, what="the outputs to settle")

    def hovered(self, points):
        """The colour the overlay shows under each point of the layout, given
        in quarters of a logical pixel, and the still's pixel there."""
        shown, _ = hovered(
            self.env(), self.config_home, lambda: windows(name="Pick a color"),
            lambda x, y: self.session.step("move", round(x * 4), round(y * 4)),
            lambda: self.session.pointer(("click", 3)),
            (self.REST[0] + 40.25, self.REST[1] + 40.25), [(x / 4, y / 4) for x, y in points])
        return shown

    def misses(self, outputs, points):
        """The points whose pick is not the physical pixel under them on
        their output's frame. `outputs`: name, logical rect, scale and
        transform. The frames are the screen before the pick and after it,
        alike: a screen that changed meanwhile (a background still coming)
        is looked at again."""
        width, height = self.session.layout()
        self.session.step("extent", width * 4, height * 4)

        def look():
            self.session.pointer(("move", *self.REST))
            return self.frames(outputs)
        before, colours = on_a_still_screen(look, lambda: self.hovered(points))
        frames = {name: frame for (name, _, _, _), frame in zip(outputs, before)}
        missed = []
        for (x, y), (colour, still_pixel) in zip(points, colours):
            name, (left, top, _, _), scale, _ = next(
                o for o in outputs if o[1][0] <= x / 4 < o[1][0] + o[1][2]
                and o[1][1] <= y / 4 < o[1][1] + o[1][3])
            # In exact arithmetic: the scale is sway's float, the positions quarters.
            physical = (math.floor((Fraction(x, 4) - left) * Fraction(scale)),
                        math.floor((Fraction(y, 4) - top) * Fraction(scale)))
            expected = ppm_pixel(frames[name], *physical)
            if colour != expected:
                missed.append(f"{name} at {x / 4}, {y / 4}: {colour} (the still's "
                              f"{still_pixel}), not {expected} at {physical}")
        return missed


def probe_points(rect):
    """Points of a logical rectangle in quarters of a logical pixel: its four
    corners, and inside a quarter and three quarters into a logical pixel and
    on whole positions."""
    left, top, width, height = (4 * v for v in rect)
    right, bottom = left + width - 1, top + height - 1
    return [(left, top), (right, bottom), (right - 2, top + 1), (left + 3, bottom),
            (left + width * 3 // 10 // 4 * 4 + 1, top + height * 6 // 10 // 4 * 4 + 3),
            (left + width * 7 // 10 // 4 * 4, top + height * 2 // 10 // 4 * 4),
            (left + width * 45 // 100 // 4 * 4 + 3, top + height * 85 // 100 // 4 * 4 + 1),
            (left + width * 9 // 10 // 4 * 4 + 1, top + height // 2 // 4 * 4 + 3)]


class SwayScaleSweepTest(SweepCase):
    """Every scale from 1.05 to 3 in steps of 0.05, on a 1920 x 1080 and a
    2560 x 1440 output, changed inside one session: every pick is the
    physical pixel under the pointer on the output's own frame."""

    def test_every_scale_picks_the_pixel_under_the_pointer(self):
        run("swaymsg", f"output HEADLESS-1 bg {self.background} center")
        missed = []
        for mode in ("1920x1080", "2560x1440"):
            for step in range(21, 61):
                scale = step / 20
                run("swaymsg", f"output HEADLESS-1 mode {mode} scale {scale}")
                rect = next(o["rect"] for o in sway("-t", "get_outputs") if o["name"] == "HEADLESS-1")
                rect = (rect["x"], rect["y"], rect["width"], rect["height"])
                points = probe_points(rect)
                if scale == 1.2 and mode == "1920x1080":
                    points.append((591 * 4 + 1, 548 * 4 + 1))  # the pixel beside before
                missed += [f"{mode} at {scale}: {miss}" for miss in self.misses(
                    [("HEADLESS-1", rect, wlroots_scale(scale), "normal")], points)]
        self.maxDiff = None
        self.assertEqual(missed, [])


class SwayMixedScalesTest(SweepCase):
    """Layouts of outputs at different scales, a turned one among them: every
    output exact to its corners, on its own frame."""

    def layout(self, *outputs):
        """Outputs as (name, scale, position, transform); the others off."""
        for name, scale, (x, y), transform in outputs:
            if name not in [o["name"] for o in sway("-t", "get_outputs")]:
                run("swaymsg", "create_output")
            run("swaymsg", f"output {name} enable mode 1920x1080 position {x} {y} scale {scale} "
                           f"transform {transform} bg {self.background} center")
        rects = {o["name"]: o["rect"] for o in sway("-t", "get_outputs") if o["active"]}
        return [(name, (rects[name]["x"], rects[name]["y"], rects[name]["width"],
                        rects[name]["height"]), wlroots_scale(scale), transform)
                for name, scale, _, transform in outputs]

    def test_every_output_of_a_mixed_layout_is_exact(self):
        layouts = {
            "1 beside 1.75": [("HEADLESS-1", 1, (0, 0), "normal"),
                              ("HEADLESS-2", 1.75, (1920, 0), "normal")],
            "1 beside 1.75 stacked": [("HEADLESS-1", 1, (0, 617), "normal"),
                                      ("HEADLESS-2", 1.75, (0, 0), "normal")],
            "a turned output beside": [("HEADLESS-1", 1, (0, 0), "normal"),
                                       ("HEADLESS-2", 1, (1920, 0), "90")],
            "a flipped and turned output beside": [("HEADLESS-1", 1, (0, 0), "normal"),
                                                   ("HEADLESS-2", 1, (1920, 0), "flipped-270")],
            "2 above 1.25": [("HEADLESS-1", 2, (0, 0), "normal"),
                             ("HEADLESS-2", 1.25, (0, 540), "normal")],
        }
        missed = []
        for what, outputs in layouts.items():
            placed = self.layout(*outputs)
            points = [point for _, rect, _, _ in placed for point in probe_points(rect)]
            missed += [f"{what}: {miss}" for miss in self.misses(placed, points)]
        self.maxDiff = None
        self.assertEqual(missed, [])


class SwayTestThroughPortal(ExactPicks, SwayCase):
    """The same picks through the desktop portal, as where the compositor
    offers no screencopy; in a session of its own, as this sway keeps a
    second output once made."""
    WAY = "through the desktop portal"
    STILL_ENV = {"HUELARK_STILL": "portal"}


class SwayColordTest(SwayCase):
    """colord's profile for the output, on Wayland where no X server publishes
    one: the session's colord (HUELARK_SESSION_COLORD, set by the test's
    entry) gives HEADLESS-1 ProPhoto RGB; a pick read in sRGB is converted
    through it, as the profile's own tags say."""

    def test_a_pick_in_srgb_goes_through_colords_profile(self):
        self.show_background()
        profile = MatrixProfile(os.path.join(PROFILES, "ProPhotoRGB.icc"))
        # Each pick at a point of its own: this headless sway draws the pointer
        # into the screen, and a pick leaves it where it clicked.
        points = {"screen": (640, 480), "srgb": (1300, 700)}
        screen = {values: self.session.grim_pixel(*point) for values, point in points.items()}
        wanted = {"screen": screen["screen"], "srgb": clipped(profile.to_srgb(screen["srgb"]))}
        self.assertNotEqual(wanted["srgb"], screen["srgb"])
        for values, point in points.items():
            pick = subprocess.Popen([HUELARK, "--pick", "--values", values, "--format",
                                     "{r} {g} {b}"], env=self.env(), text=True,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            self.addCleanup(lambda p=pick: p.poll() is None and p.kill())
            wait_for(lambda: window(name="Pick a color"), what="the picking overlay")
            self.session.pointer(("move", *point), ("click", 1))
            out, err = pick.communicate(timeout=20)
            self.assertEqual(pick.returncode, 0, err)
            wait_for(lambda: not window(name="Pick a color"), what="the overlay to close")
            picked = tuple(int(v) for v in out.split())
            self.assertTrue(all(abs(a - b) <= 1 for a, b in zip(picked, wanted[values])),
                            f"{values}: {picked} is not {wanted[values]}")


if __name__ == "__main__":
    # One class per session: `test_sway.py SwayTest`, `SwayTestThroughPortal`,
    # `SwayScaleSweepTest` or `SwayMixedScalesTest`.
    unittest.main(verbosity=2)
