"""Picks read through the display's profile under a real X server: the
profile published as _ICC_PROFILE on the root window or on the RandR output
(x11_icc_profile), screens of known device values, and the expected sRGB
value computed from the profile's own tags (tests/icc_reference.py), not by
LittleCMS. Through `huelark --pick --values` and through the window."""

import math
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from colord_service import Colord  # noqa: E402
from icc_reference import PROFILES, MatrixProfile, clipped  # noqa: E402
from xharness import RealWindowTest  # noqa: E402

PUBLISH = os.environ["HUELARK_ICC_PUBLISHER"]
SCREEN = (40, 200, 30)  # a green that an Adobe RGB display shows beyond sRGB
OUTPUT = "screen"  # Xvfb's one RandR output


def profile(name):
    return os.path.join(PROFILES, name)


def oklch_chroma(srgb):
    def linear(v):
        sign = -1 if v < 0 else 1
        v = abs(v)
        return sign * (v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4)
    r, g, b = (linear(v) for v in srgb)
    lms = (0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b,
           0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b,
           0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b)
    l, m, s = (math.copysign(abs(v) ** (1 / 3), v) for v in lms)
    a = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s
    b = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s
    return math.hypot(a, b)


class TrueColourTest(RealWindowTest):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # A system bus of the test's own, with colord on it where it can run:
        # nothing of the machine's colour setup is asked, and only what a test
        # gives is there.
        cls.colord = Colord()
        cls.addClassCleanup(cls.colord.close)
        cls.env = {"DBUS_SYSTEM_BUS_ADDRESS": cls.colord.address}

    def setUp(self):
        super().setUp()
        self.server.paint_root("#%02x%02x%02x" % SCREEN)
        self.publish("")
        self.publish("", OUTPUT)

    def publish(self, path, output=None):
        self.server.run(PUBLISH, path, *([output] if output else []))

    def pick(self, *args):
        """`huelark --pick ARGS` on the colour's system bus: (exit code, out, err)."""
        return self.run_pick(*args, env=self.env)

    @staticmethod
    def notes(err):
        """What the program itself said on standard error (not Qt's warnings)."""
        return [line for line in err.splitlines() if line.startswith("huelark:")]

    def assertNear(self, actual, expected):
        self.assertTrue(all(abs(a - e) <= 1 for a, e in zip(actual, expected)),
                        f"{actual} is not {expected}")

    def picked_rgb(self, *args):
        code, out, err = self.pick("--format", "{r} {g} {b}", *args)
        self.assertEqual(code, 0)
        self.assertEqual(self.notes(err), [])
        return tuple(int(v) for v in out.split())

    def test_srgb_through_the_roots_profile(self):
        for name in ("AdobeRGB1998.icc", "ProPhotoRGB.icc", "SwappedRedAndGreen.icc"):
            with self.subTest(profile=name):
                self.publish(profile(name))
                expected = clipped(MatrixProfile(profile(name)).to_srgb(SCREEN))
                self.assertNotEqual(expected, SCREEN)
                self.assertNear(self.picked_rgb("--values", "srgb"), expected)
                self.assertEqual(self.picked_rgb("--values", "screen"), SCREEN)
                self.assertEqual(self.picked_rgb(), SCREEN)  # the default: as on screen

    def test_the_outputs_own_profile_wins_over_the_roots(self):
        self.publish(profile("AdobeRGB1998.icc"))
        self.publish(profile("SwappedRedAndGreen.icc"), OUTPUT)
        expected = clipped(MatrixProfile(profile("SwappedRedAndGreen.icc")).to_srgb(SCREEN))
        self.assertNear(self.picked_rgb("--values", "srgb"), expected)

    def test_beyond_srgb_clipped_in_the_values_and_whole_in_oklch(self):
        self.publish(profile("AdobeRGB1998.icc"))
        exact = MatrixProfile(profile("AdobeRGB1998.icc")).to_srgb(SCREEN)
        self.assertLess(min(exact), 0)  # beyond sRGB
        code, out, _ = self.pick("--values", "srgb", "--format", "{r} {g} {b}|{oklch}")
        self.assertEqual(code, 0)
        values, oklch = out.strip().split("|")
        self.assertNear(tuple(int(v) for v in values.split()), clipped(exact))
        chroma = float(oklch.split()[1])
        self.assertAlmostEqual(chroma, oklch_chroma(exact), delta=0.002)
        self.assertGreater(chroma, oklch_chroma([v / 255 for v in clipped(exact)]) + 0.01)

    def test_the_window_reads_in_srgb_as_its_settings_say(self):
        self.publish(profile("AdobeRGB1998.icc"))
        self.seed("[formMain]\nValues=srgb\n")
        app = self.start(**self.env)
        target = (1500, 800)
        self.server.drag(app.at(*self.DROPPER), target, steps=6,
                         arrived=lambda: self.swatch() != (0x33, 0x66, 0x99))
        app.wait_settled()
        html = self.copied(app.at(*self.TAGS["#"]))
        expected = clipped(MatrixProfile(profile("AdobeRGB1998.icc")).to_srgb(SCREEN))
        self.assertNear(tuple(int(html[i:i + 2], 16) for i in (1, 3, 5)), expected)

    def test_colords_profile_for_the_output(self):
        device = self.colord.give_display(OUTPUT, profile("ProPhotoRGB.icc"))
        self.addCleanup(self.colord.remove_display, device)
        expected = clipped(MatrixProfile(profile("ProPhotoRGB.icc")).to_srgb(SCREEN))
        self.assertNear(self.picked_rgb("--values", "srgb"), expected)
        # The X server's own profile, where a colour session puts one, comes first.
        self.publish(profile("AdobeRGB1998.icc"), OUTPUT)
        expected = clipped(MatrixProfile(profile("AdobeRGB1998.icc")).to_srgb(SCREEN))
        self.assertNear(self.picked_rgb("--values", "srgb"), expected)

    def test_a_profile_that_cannot_serve_leaves_the_values_and_says_so_once(self):
        with open(profile("AdobeRGB1998.icc"), "rb") as file:
            adobe = file.read()
        with tempfile.TemporaryDirectory() as folder:
            # A tag table that runs beyond the file, as a damaged file's does.
            lying_tags = bytearray(adobe)
            lying_tags[128:132] = (10000).to_bytes(4, "big")
            cases = {"not a profile": b"GIMP Palette\n" * 40,
                     "truncated": adobe[:300],
                     "over 4 MiB": adobe + bytes(4 << 20),
                     "a tag table beyond the file": bytes(lying_tags)}
            for case, data in cases.items():
                with self.subTest(case=case):
                    path = os.path.join(folder, "bad.icc")
                    with open(path, "wb") as file:
                        file.write(data)
                    self.publish(path)
                    code, out, err = self.pick("--values", "srgb", "--format", "{r} {g} {b}")
                    self.assertEqual((code, out), (0, "%d %d %d\n" % SCREEN))
                    # One line of the program's own, and nothing of Qt's.
                    lines = err.splitlines()
                    self.assertEqual(len(lines), 1, err)
                    self.assertEqual(self.notes(err), lines)
                    self.assertIn("left out", lines[0])


if __name__ == "__main__":
    unittest.main()
