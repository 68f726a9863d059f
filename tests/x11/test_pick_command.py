"""`huelark --pick` under a real X server: the user picks one pixel with the
magnifier, the program prints it in the asked format and exits; with
`--copy` the colour stays on the clipboard after the command has ended;
cancelling exits 1 with nothing printed; a bad format exits 2 before
anything shows."""

import os
import re
import signal
import subprocess
import tempfile
import unittest

from xharness import (HUELARK, OVERLAY, RealWindowTest, XServer, coded, decoded,
                      coordinate_picture, wait_for)



class PickCommandTest(RealWindowTest):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.image_dir, cls.coordinates = coordinate_picture(cls)

    def pick_command(self, *args, **how):
        """`huelark --pick ARGS` driven as run_pick says: (exit code, output)."""
        return self.run_pick(*args, **how)[:2]

    def test_prints_the_picked_colour_in_the_asked_format(self):
        self.server.paint_root("#ff890a")
        for args, printed in ((("--format", "html"), "#ff890a\n"),
                              ((), "#ff890a\n"),
                              (("--format", "{r}-{g}-{b}"), "255-137-10\n"),
                              (("--format", "oklch"), "oklch(74.59% 0.1797 56.46)\n"),
                              (("--format", "rgb"), "rgb(255, 137, 10)\n"),
                              # the nearest named colours by CIEDE2000, as culori finds them
                              (("--format", "name"), "darkorange\n"),
                              (("--format", "xkcd-name"), "pumpkin orange\n"),
                              (("--format", "#{hex} ({name})"), "#ff890a (darkorange)\n")):
            with self.subTest(args=args):
                self.assertEqual(self.pick_command(*args), (0, printed))

    def test_copy_leaves_the_colour_on_the_clipboard_after_the_command(self):
        self.server.paint_root("#ff890a")

        def keepers():
            return subprocess.run(["pgrep", "-f", "--", f"{HUELARK} --pick --copy"],
                                  capture_output=True, text=True).stdout.split()
        for args, printed in ((("--copy",), "#ff890a"), (("--copy", "--format", "rgb"),
                                                         "rgb(255, 137, 10)")):
            with self.subTest(args=args):
                # The command has ended (its output is whole): the colour stays.
                self.assertEqual(self.pick_command(*args), (0, printed + "\n"))
                self.assertEqual(self.server.clipboard(), printed)
        # Each copy's keeper lets go once something else is copied, and ends.
        wait_for(lambda: len(keepers()) == 1, what="the first keeper to end")
        self.server.set_clipboard("something else")
        wait_for(lambda: not keepers(), what="the second keeper to end")
        self.assertEqual(self.server.clipboard(), "something else")
        # A cancelled pick copies nothing and leaves nothing running.
        self.assertEqual(self.pick_command("--copy", keys=("Escape",)), (1, ""))
        self.assertEqual(self.server.clipboard(), "something else")
        self.assertEqual(keepers(), [])

    def test_the_lens_zooms_with_the_keys_and_the_wheel(self):
        # Read off the lens's own pixels: beside the pick point, past the gap
        # of 24 and the lens's frame, its view of 120 pixels with the tip's
        # block in the middle.
        self.server.show_on_root(self.coordinates, ((700, 300), coded(700, 300)))
        view = (700 + 24 + 1, 300 + 24 + 1)
        middle = (view[0] + 60, view[1] + 60)
        env = dict(self.server.env, XDG_CONFIG_HOME=self.config_home)
        pick = subprocess.Popen([HUELARK, "--pick", "--format", "number"], env=env, text=True,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.addCleanup(lambda: pick.poll() is None and pick.kill())
        self.server.wait_for_window(OVERLAY, "the picking overlay")
        self.server.move_pointer(700, 300)

        def at_four():
            """The stretched view of 4x: two pixels on, a block of 8 further (the
            cross-hair covers the middle)."""
            return self.server.pixel(middle[0] + 8, middle[1] + 8) == coded(702, 302)
        wait_for(at_four, what="the lens at 4x")

        def shows(zoom):
            """The tip's block is `zoom` wide, framed in red, its neighbour the next pixel."""
            half = zoom // 2
            return (self.server.pixel(*middle) == coded(700, 300)
                    and self.server.pixel(middle[0] - half - 1, middle[1]) == (255, 0, 0)
                    and self.server.pixel(middle[0] + half, middle[1]) == (255, 0, 0)
                    and self.server.pixel(middle[0] + zoom + 1, middle[1] + 1)
                    == coded(701, 300))
        for turn, zoom in ((("key", "plus"), 8), (("key", "plus"), 16), (("click", "4"), 32),
                           (("click", "4"), 32), (("click", "5"), 16), (("key", "minus"), 8)):
            with self.subTest(turn=turn, zoom=zoom):
                self.server.run("xdotool", *turn)
                wait_for(lambda: shows(zoom), what=f"the lens at {zoom}x")
        self.server.key("minus")
        wait_for(at_four, what="the lens back at 4x")
        # V: the lens as seen with protanopia, then the other two, then as it is.
        probe = (middle[0] + 8, middle[1] + 8)
        self.server.key("v")
        wait_for(lambda: self.server.pixel(*probe) not in (coded(702, 302), (255, 0, 0)),
                 what="the lens as seen with protanopia")
        self.server.key("v", "v", "v")
        wait_for(at_four, what="the lens as it is again")
        self.server.key("v")  # the pick stays the true colour, whatever the lens shows
        self.server.key("Return")
        out, err = pick.communicate(timeout=20)
        self.assertEqual(pick.returncode, 0, err)
        self.assertEqual(decoded(int(out)), (700, 300))

    def test_a_double_click_prints_one_line(self):
        self.server.paint_root("#ff890a")
        for _ in range(5):
            self.assertEqual(self.pick_command(button="double"), (0, "#ff890a\n"))
        self.assertEqual(self.pick_command(keys=("Return", "Return")), (0, "#ff890a\n"))

    def test_cancel_prints_nothing_and_exits_1(self):
        self.assertEqual(self.pick_command(keys=("Escape",)), (1, ""))
        self.assertEqual(self.pick_command(button=3), (1, ""))

    def test_arrow_keys_nudge_by_one_pixel(self):
        self.server.show_on_root(self.coordinates, ((700, 300), coded(700, 300)))
        code, out = self.pick_command("--format", "number", point=(700, 300),
                                      keys=("Right", "Right", "Down", "shift+Down", "Return"))
        self.assertEqual(code, 0)
        self.assertEqual(decoded(int(out)), (702, 311))

    def test_user_template_and_area_from_the_settings_file(self):
        board = os.path.join(self.image_dir, "board.ppm")
        with open(board, "wb") as image:
            image.write(b"P6 1920 1080 255\n" + b"".join(
                bytes((255, 255, 255) if (x + y) % 2 == 0 else (0, 0, 0))
                for y in range(1080) for x in range(1920)))
        self.server.show_on_root(board, ((100, 100), (255, 255, 255)))
        settings = "[formMain]\nSampleSize=3\n[Formats]\nTuple=({r}, {g}, {b})\n"
        self.seed(settings)
        # 3 x 3 around a white pixel of the checkerboard: 5 of 9 white.
        self.assertEqual(self.pick_command("--format", "tuple", point=(1000, 500)),
                         (0, "(142, 142, 142)\n"))
        # Kept as it was, with the pick among the recent colours after it.
        self.assertRegex(self.read(), "^" + re.escape(settings) +
                         r"\[History\]\n8E8E8E=\d{4}-\d\d-\d\dT[\d:.]+Z\n$")

    def test_works_beside_a_running_window(self):
        self.server.paint_root("#00ff00")
        self.start()
        self.assertEqual(self.pick_command(point=(1500, 900)), (0, "#00ff00\n"))
        self.assertIsNone(self.app.process.poll())

    def history(self, *args):
        env = dict(os.environ, XDG_CONFIG_HOME=self.config_home)
        return subprocess.run([HUELARK, "--history", *args], env=env, capture_output=True,
                              text=True, check=True).stdout

    def test_each_pick_joins_the_recent_colours_with_a_window_or_without(self):
        self.assertEqual(self.history(), "")
        self.server.paint_root("#ff890a")
        self.assertEqual(self.pick_command(), (0, "#ff890a\n"))
        self.assertEqual(self.history("--format", "rgb"), "rgb(255, 137, 10)\n")
        # Beside a window, which keeps the file: the window takes the pick
        # into its own list, beside what it chose itself, and writes it at its end.
        self.start()
        self.app.wait_settled()
        self.set_color_with_dialog("#123456")
        self.server.paint_root("#00ff00")
        self.assertEqual(self.run_pick(point=(1500, 900))[::2], (0, ""))
        self.assertEqual(self.history(), "#ff890a\n")
        self.end(signal.SIGTERM)
        self.assertEqual(self.history(), "#00ff00\n#123456\n#ff890a\n")
        # A colour picked again moves to the head, once.
        self.server.paint_root("#ff890a")
        self.assertEqual(self.pick_command(), (0, "#ff890a\n"))
        self.assertEqual(self.history("--format", "{hex}"), "ff890a\n00ff00\n123456\n")

    def test_bad_format_exits_2_before_the_screen(self):
        env = dict(os.environ, XDG_CONFIG_HOME=self.config_home)
        env.pop("DISPLAY", None)  # no display is needed to refuse
        result = subprocess.run([HUELARK, "--pick", "--format", "lab"], env=env,
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, "")
        self.assertIn("unknown format 'lab'", result.stderr)
        listed = subprocess.run([HUELARK, "--list-formats"], env=env, capture_output=True,
                                text=True, check=True).stdout.split()
        self.assertEqual(listed[:9], ["rgb", "html", "pascal", "chex", "cmyk", "number",
                                      "name", "xkcd-name", "HSL"])
        for args, refusal in ((["--values", "lab"], "--values takes screen or srgb, not 'lab'"),
                              (["--list-formats", "--values", "srgb"], "--values goes with --pick")):
            result = subprocess.run([HUELARK, *args] + (["--pick"] if args[0] == "--values" else []),
                                    env=env, capture_output=True, text=True)
            self.assertEqual((result.returncode, result.stdout), (2, ""), args)
            self.assertIn(refusal, result.stderr)


class NoDisplayTest(unittest.TestCase):
    """A console or an ssh session, whatever QT_QPA_PLATFORM its profile sets:
    the pick says it needs a display and exits 3, where Qt would abort."""

    def test_exits_3_with_the_reason(self):
        for platform in (None, "xcb", "wayland", "wayland;xcb", "offscreen"):
            for display in (None, ":97"):  # unset, or naming no server
                with self.subTest(platform=platform, display=display), \
                        tempfile.TemporaryDirectory() as config_home:
                    env = dict(os.environ, XDG_CONFIG_HOME=config_home)
                    for name, value in (("QT_QPA_PLATFORM", platform), ("DISPLAY", display)):
                        env.pop(name, None)
                        if value:
                            env[name] = value
                    env.pop("WAYLAND_DISPLAY", None)
                    result = subprocess.run([HUELARK, "--pick"], env=env, capture_output=True,
                                            text=True, timeout=30)
                    self.assertEqual(result.returncode, 3, result.stderr)
                    self.assertIn("--pick needs a display, and none can be reached",
                                  result.stderr)
                    self.assertEqual(result.stdout, "")


class UnreadableScreenTest(unittest.TestCase):
    """A screen the program cannot read (16-bit colour here; XWayland's root
    for an X11 client elsewhere): the pick says so and ends at once."""

    def test_exits_3_at_once(self):
        server = XServer(size="1920x1080x16")
        self.addCleanup(server.close)
        with tempfile.TemporaryDirectory() as config_home:
            result = subprocess.run([HUELARK, "--pick"], capture_output=True, text=True,
                                    env=dict(server.env, XDG_CONFIG_HOME=config_home),
                                    timeout=30)
        self.assertEqual(result.returncode, 3, result.stderr)
        self.assertIn("The screen could not be read", result.stderr)


if __name__ == "__main__":
    unittest.main()
