"""Huelark on headless GNOME Shell with its real desktop portal: the picking
overlay's pick is exact at scales 1 and 2, on one monitor and on two, and
the portal's screenshot file is gone afterwards; the eyedropper's overlay
takes the keyboard at every start; a pick under the Activities overview ends
with a message; with the screenshot permission withheld the pick falls back
to the portal's colour picker, answered by a driven click; the theme follows
GNOME's colour scheme. Run inside tests/wayland/gnome-session.sh."""

import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gnome_remote import RemotePointer  # noqa: E402
from portal_desktop import (HUELARK, WORK, pick_command, screen_has_run,  # noqa: E402
                            screen_pixel)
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
        for start in range(12):
            # GNOME rebuilds its list as the keyboard moves: a reading may
            # lack the window for a moment.
            wait_for(lambda: windows().get("Huelark", (False,))[0],
                     what="the window to have the keyboard")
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


if __name__ == "__main__":
    # `test_gnome.py GnomeTest`, or `GnomeTwoMonitorsTest` in a session of two monitors.
    unittest.main()
