"""Huelark on headless GNOME Shell with its real desktop portal: the picking
overlay's pick is exact at scales 1 and 2, on one monitor and on two, and
the portal's screenshot file is gone afterwards; the eyedropper's overlay
takes the keyboard at every start; a pick under the Activities overview ends
with a message; with the screenshot permission withheld the pick falls back
to the portal's colour picker, answered by a driven click; the theme follows
GNOME's colour scheme. Run inside tests/wayland/gnome-session.sh."""

import json
import math
import os
import subprocess
import sys
import tempfile
import time
import unittest
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gnome_remote import RemotePointer  # noqa: E402
from portal_desktop import (HUELARK, WORK, hovered, on_a_still_screen,  # noqa: E402
                            pick_command, screen_has_run, screen_picture, screen_pixel)
from xharness import coded, decoded, wait_for, write_coordinate_image  # noqa: E402

HOME = os.environ["HOME"]


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def shell_eval(script):
    """What GNOME Shell's script gives, in JSON; None when it fails."""
    import dbus
    shell = dbus.Interface(dbus.SessionBus().get_object("org.gnome.Shell", "/org/gnome/Shell"),
                           "org.gnome.Shell")
    ok, answer = shell.Eval(script)
    return answer if ok else None


def windows():
    """GNOME's windows: title, whether it has the keyboard, and its frame."""
    import dbus
    bus = dbus.SessionBus()
    listing = dbus.Interface(bus.get_object("org.gnome.Shell", "/org/gnome/Shell/Introspect"),
                             "org.gnome.Shell.Introspect").GetWindows()
    frames = shell_eval("global.get_window_actors().map(a => a.meta_window).map(w => "
                        "[w.get_title(), w.get_frame_rect().x, w.get_frame_rect().y])")
    places = {title: (x, y) for title, x, y in json.loads(frames)} if frames else {}
    return {str(w["title"]): (bool(w.get("has-focus")), places.get(str(w["title"])))
            for w in listing.values() if "title" in w}


def window_titles():
    return list(windows())


def overview(active=None):
    """Whether the Activities overview is open; opens or closes it first."""
    if active is not None:
        run("gdbus", "call", "--session", "--dest", "org.gnome.Shell", "--object-path",
            "/org/gnome/Shell", "--method", "org.freedesktop.DBus.Properties.Set",
            "org.gnome.Shell", "OverviewActive", f"<{str(active).lower()}>")
    return "true" in run("gdbus", "call", "--session", "--dest", "org.gnome.Shell",
                         "--object-path", "/org/gnome/Shell", "--method",
                         "org.freedesktop.DBus.Properties.Get", "org.gnome.Shell",
                         "OverviewActive")


def close_overview():
    overview(False)
    # Closed means gone from the screen: while it slides away, GNOME gives a
    # new window neither the pointer nor the keyboard.
    wait_for(lambda: shell_eval("Main.overview.visible") == "false",
             what="the overview to be gone")


def overlay_up():
    """The picking overlay mapped, and full screen on every monitor as GNOME
    sees it (only then is the hot corner off)."""
    if "Pick a color — Huelark" not in window_titles():
        return False
    return shell_eval("[...Array(global.display.get_n_monitors()).keys()]"
                      ".every(i => global.display.get_monitor_in_fullscreen(i))") == "true"


def set_screenshot_permission(answer):
    run("gdbus", "call", "--session", "--dest", "org.freedesktop.impl.portal.PermissionStore",
        "--object-path", "/org/freedesktop/impl/portal/PermissionStore", "--method",
        "org.freedesktop.impl.portal.PermissionStore.SetPermission", "screenshot", "true",
        "screenshot", "", f"['{answer}']")


def set_monitor_scale(scale):
    """The monitors' scale through Mutter's DisplayConfig, as GNOME's settings
    set it, in Mutter's default layout mode (the layout in physical pixels):
    the monitors side by side, the first one primary."""
    import dbus
    config = dbus.Interface(dbus.SessionBus().get_object("org.gnome.Mutter.DisplayConfig",
                                                         "/org/gnome/Mutter/DisplayConfig"),
                            "org.gnome.Mutter.DisplayConfig")
    serial, monitors, _, _ = config.GetCurrentState()
    logical = []
    for index, (names, modes, _) in enumerate(sorted(monitors, key=lambda m: m[0][0])[:2]):
        mode = next(m[0] for m in modes if m[6].get("is-current"))
        logical.append((1920 * index, 0, scale, 0, index == 0, [(names[0], mode, {})]))
    config.ApplyMonitorsConfig(serial, 1, logical, {})


class GnomeSession(unittest.TestCase):
    """The session's pointer and background; the screen's width in pixels."""
    WIDTH = 1920

    @classmethod
    def setUpClass(cls):
        cls.pointer = RemotePointer()
        cls.background = os.path.join(WORK, "coordinates.png")
        write_coordinate_image(cls.background)
        for key, value in (("picture-uri", f"file://{cls.background}"),
                           ("picture-uri-dark", f"file://{cls.background}"),
                           ("picture-options", "centered")):
            run("gsettings", "set", "org.gnome.desktop.background", key, value)
        # GNOME loads a new background a moment later.
        wait_for(lambda: screen_pixel(700, 300, cls.WIDTH) == coded(700, 300), timeout=30,
                 what="the background")

    @classmethod
    def tearDownClass(cls):
        cls.pointer.close()

    def setUp(self):
        close_overview()
        self.config_home = tempfile.mkdtemp(prefix="huelark-", dir=WORK)
        self.env = dict(os.environ, QT_QPA_PLATFORM="wayland", XDG_CONFIG_HOME=self.config_home)

    def pick(self, point, ready, lens=False):
        # A pick at (0, 0) leaves the pointer in the hot corner, and once the
        # overlay is gone GNOME opens the overview there: out of the corner,
        # and the overview closed, before the next pick, as a person would.
        self.pointer.move(self.WIDTH // 2, 540)
        close_overview()
        return pick_command(self.env, point, ready, self.pointer.move, self.pointer.click,
                            lens=lens)


class GnomeTest(GnomeSession):

    def test_overlay_pick_is_exact_and_leaves_no_file(self):
        for point in [(700, 300), (0, 0), (1919, 1079)]:
            picked = self.pick(point, overlay_up, lens=point == (700, 300))
            self.assertEqual(picked, point)
        # GNOME's portal writes its screenshot into the home folder: it is gone.
        pictures = [os.path.join(folder, name) for folder, _, names in os.walk(HOME)
                    for name in names if name.lower().endswith(".png")]
        self.assertEqual(pictures, [])

    def picks_at_scale_2(self, points):
        """At scale 2, where GNOME's background shows: the screen's own pixel
        under the pointer, as a screenshot reads it, is the pick."""
        set_monitor_scale(2.0)
        self.addCleanup(set_monitor_scale, 1.0)
        for point in points:
            r, g, b = screen_pixel(*point, self.WIDTH)
            self.assertNotEqual((r, g, b), (0, 0, 0), f"no background at {point}")
            self.assertEqual(self.pick(point, overlay_up), decoded(r | g << 8 | b << 16),
                             f"pick at {point}")

    def test_overlay_pick_is_exact_at_scale_2(self):
        self.picks_at_scale_2([(700, 301), (1201, 700), (961, 541)])

    def test_a_fractional_position_is_the_pixel_under_it(self):
        self.assertEqual(self.pick((500.5, 300.5), overlay_up), (500, 300))

    def test_a_pick_under_the_activities_overview_ends_with_a_message(self):
        # The pointer in the top-left corner, with no full-screen window up,
        # opens the overview; the picking overlay then gets no input at all.
        self.addCleanup(overview, False)
        # A busy GNOME now and then lets a push into the corner pass: as a
        # hand would, the pointer leaves the corner and pushes into it again.
        for push in range(1, 6):
            self.pointer.move(400, 400)
            self.pointer.move(0, 0)
            try:
                wait_for(overview, timeout=3, what="the hot corner to open the overview")
                break
            except AssertionError:
                if push == 5:
                    raise
        pick = subprocess.run([HUELARK, "--pick"], env=self.env, capture_output=True, text=True,
                              timeout=30)
        self.assertEqual(pick.returncode, 3, pick.stderr)
        self.assertIn("Activities overview", pick.stderr)

    def test_the_eyedroppers_overlay_takes_the_keyboard(self):
        app = subprocess.Popen([HUELARK], env=self.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        self.addCleanup(app.wait, 15)
        self.addCleanup(app.terminate)
        # Focused: GNOME has placed it, and a click goes to it.
        left, top = wait_for(lambda: (state := windows().get("Huelark")) and state[0]
                             and state[1], what="the window")
        overlay = "Pick a color — Huelark"
        # Asked for before its first frame, the keyboard went elsewhere at
        # times: each start must have it.
        clicked = [0.0]

        def started():
            """The overlay up with the keyboard; the eyedropper clicked again
            when a click went astray (two seconds and no overlay)."""
            state = windows()
            if overlay in state:
                return state[overlay][0]
            if time.monotonic() - clicked[0] > 2:
                self.pointer.move(left + 60, top + 61)  # onto the eyedropper from beside it
                self.pointer.move(left + 36, top + 61)
                self.pointer.click()
                clicked[0] = time.monotonic()
            return False
        refocused = [0.0]

        def focused():
            """The window has the keyboard back; on a busy machine GNOME at
            times gives it to no window once the overlay has gone, and a click
            on the title strip, as the user's, gives it back."""
            # GNOME rebuilds its list as the keyboard moves: a reading may
            # lack the window for a moment.
            if windows().get("Huelark", (False,))[0]:
                return True
            if time.monotonic() - refocused[0] > 3:
                if refocused[0]:
                    self.pointer.move(left + 60, top + 12)
                    self.pointer.click()
                refocused[0] = time.monotonic()
            return False
        for start in range(12):
            refocused[0] = 0.0
            wait_for(focused, timeout=20, what="the window to have the keyboard")
            clicked[0] = 0.0
            wait_for(started, what=f"the overlay with the keyboard (start {start + 1})")
            self.pointer.key(0xff1b)  # Escape
            wait_for(lambda: overlay not in windows(), what="the overlay to close")

    def test_withheld_screenshot_falls_back_to_the_colour_picker(self):
        set_screenshot_permission("no")
        self.addCleanup(set_screenshot_permission, "yes")
        # GNOME's own picker takes the click: no window of ours opens, so the
        # click is repeated until the picker has answered.
        self.assertEqual(self.pick((1234, 567), lambda: True), (1234, 567))

    def test_theme_follows_the_colour_scheme(self):
        for scheme, panel in (("prefer-dark", (121, 121, 121)), ("default", (166, 202, 240))):
            with self.subTest(scheme=scheme):
                run("gsettings", "set", "org.gnome.desktop.interface", "color-scheme", scheme)
                app = subprocess.Popen([HUELARK], env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
                try:
                    wait_for(lambda: "Huelark" in window_titles(), what="the window")
                    wait_for(lambda: screen_has_run(panel), timeout=20, what="the themed panel")
                finally:
                    app.terminate()
                    app.wait(timeout=15)

    def test_the_shell_does_not_start_the_input_method_daemon_itself(self):
        # Its own start forks and deadlocks now and then (gnome-session.sh).
        with open(os.path.join(WORK, "logs", "gnome-shell.log"), encoding="utf-8") as log:
            self.assertNotIn("ibus-daemon", log.read())


class GnomeTwoMonitorsTest(GnomeSession):
    """Inside gnome-session.sh --two-monitors: 3840 x 1080 side by side."""
    WIDTH = 3840
    picks_at_scale_2 = GnomeTest.picks_at_scale_2

    def test_overlay_pick_is_exact_on_both_monitors_at_scale_2(self):
        self.picks_at_scale_2([(700, 301), (1920 + 700, 301), (1920 + 1201, 700)])


def display_config():
    import dbus
    return dbus.Interface(dbus.SessionBus().get_object("org.gnome.Mutter.DisplayConfig",
                                                       "/org/gnome/Mutter/DisplayConfig"),
                          "org.gnome.Mutter.DisplayConfig")


def fractional_scaling():
    """Turns on mutter's fractional scaling, as GNOME's settings do: the
    layout becomes logical. Gives the scales mutter offers for the first
    monitor's mode that are not whole."""
    run("gsettings", "set", "org.gnome.mutter", "experimental-features",
        "['scale-monitor-framebuffer']")
    wait_for(lambda: display_config().GetCurrentState()[3]["layout-mode"] == 1,
             what="the logical layout")
    _, monitors, _, _ = display_config().GetCurrentState()
    mode = next(m for m in sorted(monitors, key=lambda m: m[0][0])[0][1] if m[6].get("is-current"))
    return [float(scale) for scale in mode[5] if float(scale) != int(scale)]


def apply_layout(*monitors):
    """Monitors as (x, y, scale), in the order of their connectors."""
    import dbus
    config = display_config()
    serial, current, _, _ = config.GetCurrentState()
    logical = []
    for index, ((x, y, scale), (names, modes, _)) in enumerate(
            zip(monitors, sorted(current, key=lambda m: m[0][0]))):
        mode = next(m[0] for m in modes if m[6].get("is-current"))
        logical.append((x, y, dbus.Double(scale), dbus.UInt32(0), index == 0,
                        [(names[0], mode, {})]))
    config.ApplyMonitorsConfig(serial, 1, logical, {})


def probe_points(left, top, width, height):
    """Logical points of a monitor: its corners, and inside a quarter and
    three quarters into a logical pixel and on whole positions. The corners
    are reached from inside the monitor and left for inside it: mutter keeps
    a pointer sent from a corner or an edge onto another monitor, or from
    another monitor into a corner, on the edge between them."""
    right, bottom = left + width - 0.25, top + height - 0.25
    return [(left + width * 3 // 10 + 0.25, top + height * 6 // 10 + 0.75),
            (right, top + 0.25), (right, bottom), (left + 0.75, bottom),
            (left + width * 7 // 10, top + height * 2 // 10), (left, top),
            (left + width * 45 // 100 + 0.75, top + height * 85 // 100 + 0.25),
            (left + width * 9 // 10 + 0.25, top + height // 2 + 0.75)]


class GnomeSweepCase(GnomeSession):
    """Many picks at a time: one `huelark --pick` for each layout, the
    pointer moved from point to point while the overlay logs the colour it
    shows under each, compared with the screen before and after."""

    def relayout(self, monitors, laid_out):
        """The monitors as (x, y, scale); the remote pointer anew, as mutter
        ends its session with the old layout."""
        apply_layout(*monitors)
        wait_for(laid_out, what=f"the layout {monitors}")
        type(self).pointer.close()
        type(self).pointer = RemotePointer()

    def misses(self, monitors, points):
        """The points whose pick is not the screenshot's pixel under them.
        `monitors`: each one's logical rectangle, its scale, and the
        screenshot's pixels per logical pixel there and where it starts."""
        def at(x, y):
            return next(m for m in monitors
                        if m[0][0] <= x < m[0][0] + m[0][2] and m[0][1] <= y < m[0][1] + m[0][3])

        def move(x, y):
            # The remote pointer is placed in the monitor's stream, whose pixels
            # are the monitor's physical ones.
            monitor = at(x, y)
            (left, top, _, _), scale, _, _ = monitor
            self.pointer.move_on(monitors.index(monitor), (x - left) * scale, (y - top) * scale)
        def look():
            self.pointer.move(self.WIDTH // 2, 540)
            close_overview()
            return screen_picture()
        (shot_width, _, before), (shown, still) = on_a_still_screen(
            look, lambda: hovered(self.env, self.config_home, overlay_up, move,
                                  lambda: self.pointer.click(3), (40, 40), points))
        missed = []
        for (x, y), (colour, still_pixel) in zip(points, shown):
            (left, top, _, _), _, factor, (shot_left, shot_top) = at(x, y)
            physical = (shot_left + math.floor((Fraction(x) - left) * factor),
                        shot_top + math.floor((Fraction(y) - top) * factor))
            offset = (physical[1] * shot_width + physical[0]) * 3
            expected = tuple(before[offset:offset + 3])
            if colour != expected:
                missed.append(f"at {x}, {y}: {colour} (the still's {still_pixel} in {still}), "
                              f"not {expected} at {physical}")
        return missed


class GnomeFractionalTest(GnomeSweepCase):
    """Inside gnome-session.sh, with mutter's fractional scaling on: at every
    fractional scale mutter offers for the monitor's mode (175 % is
    1920 / 1104), each pick is the monitor's own physical pixel under the
    pointer, as GNOME's screenshot holds it."""

    def test_every_fractional_scale_picks_the_pixel_under_the_pointer(self):
        missed = []
        for scale in fractional_scaling():
            width, height = round(1920 / scale), round(1080 / scale)
            self.relayout([(0, 0, scale)], lambda: shell_eval(
                "global.display.get_monitor_geometry(0).width") == str(width))
            # mutter lays the monitor out at exactly its physical size.
            exact = Fraction(1920, width)
            missed += [f"{scale}: {miss}" for miss in self.misses(
                [((0, 0, width, height), float(exact), exact, (0, 0))],
                probe_points(0, 0, width, height))]
        self.maxDiff = None
        self.assertEqual(missed, [])


class GnomeMixedScalesTest(GnomeSweepCase):
    """Inside gnome-session.sh --two-monitors, with fractional scaling on: a
    monitor at 1.25 beside one at 1.5. GNOME hands over one screenshot of the
    layout at the highest scale: the 1.5 monitor's pixels are its own, to its
    corners; the 1.25 monitor's are the scene drawn again at 1.5, and a pick
    there is that picture's pixel under the pointer."""
    WIDTH = 3840  # at the session's start, two monitors at 1

    def test_each_monitor_picks_the_pixel_under_the_pointer(self):
        fractional_scaling()
        self.relayout([(0, 0, 1.25), (1536, 0, 1.5)],
                      lambda: shell_eval("global.display.get_monitor_geometry(1).x") == "1536")
        monitors = [((0, 0, 1536, 864), 1.25, Fraction(3, 2), (0, 0)),
                    ((1536, 0, 1280, 720), 1.5, Fraction(3, 2), (2304, 0))]
        points = probe_points(0, 0, 1536, 864) + probe_points(1536, 0, 1280, 720)
        self.maxDiff = None
        self.assertEqual(self.misses(monitors, points), [])


if __name__ == "__main__":
    # `test_gnome.py GnomeTest` or `GnomeFractionalTest`, or `GnomeTwoMonitorsTest`
    # or `GnomeMixedScalesTest` in a session of two monitors.
    unittest.main()
