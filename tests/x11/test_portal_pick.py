"""Picking where the screen cannot be read (a Wayland session, pretended with
WAYLAND_DISPLAY): a click on the eyedropper asks the desktop portal, here a
python-dbusmock stand-in on a private session bus, for one colour."""

import os
import shutil
import subprocess
import unittest

import dbusmock

import glob
import tempfile

from xharness import RealWindowTest, coded, decoded, wait_for, write_coordinate_image

TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "portal_template.py")
WAYLAND = {"WAYLAND_DISPLAY": "wayland-huelark-test"}


class PortalPickTest(RealWindowTest, dbusmock.DBusTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        folder = tempfile.mkdtemp(prefix="huelark-still-")
        cls.addClassCleanup(shutil.rmtree, folder, True)
        cls.still = os.path.join(folder, "still.png")
        write_coordinate_image(cls.still)

    def start_portal(self, **parameters):
        # The portal writes its screenshots into a folder of this test's own.
        self.shots = tempfile.mkdtemp(prefix="huelark-shots-", dir=self.config_home)
        old_tmpdir = os.environ.get("TMPDIR")
        os.environ["TMPDIR"] = self.shots
        try:
            portal, self.portal = self.spawn_server_template(TEMPLATE, parameters,
                                                             stdout=subprocess.DEVNULL)
        finally:
            if old_tmpdir is None:
                del os.environ["TMPDIR"]
            else:
                os.environ["TMPDIR"] = old_tmpdir
        self.addCleanup(portal.wait)
        self.addCleanup(portal.terminate)

    def portal_answers(self):
        return self.portal.Get("org.freedesktop.portal.Screenshot", "answered",
                               dbus_interface="org.freedesktop.DBus.Properties")

    def number(self):
        return self.copied(self.app.at(*self.TAGS["n"]))

    def test_click_makes_the_portal_colour_current(self):
        self.start_portal(**{"pick-color": (1.0, 137 / 255, 10 / 255), "color-scheme": 1})
        app = self.start(**WAYLAND)
        self.server.click(*app.at(*self.DROPPER))
        wait_for(lambda: self.portal_answers() == 1, what="the portal's answer")
        app.wait_settled()
        self.assertEqual(self.number(), "690687")
        # The same fake portal gave the theme: dark.
        self.assertEqual(self.server.pixel(*app.at(*self.TITLE_STRIP)), (62, 66, 70))

    def test_cancel_changes_nothing(self):
        self.start_portal(**{"pick-response": 1})
        app = self.start(**WAYLAND)
        self.set_color_with_dialog("#102030")
        self.server.click(*app.at(*self.DROPPER))
        wait_for(lambda: self.portal_answers() == 1, what="the portal's answer")
        app.wait_settled()
        self.assertEqual(self.number(), str(0x302010))
        self.assertFalse(self.server.visible_window("^Huelark$") != app.window)

    def lens(self, x, y):
        """The lens's magnified block of the pick point at (x, y): beside it,
        past the frame, just off the cross-hair."""
        return self.server.pixel(x + 24 + 1 + 61, y + 24 + 1 + 61)

    def open_overlay(self):
        self.server.click(*self.app.at(*self.DROPPER))
        return self.server.wait_for_window("^Pick a color$", "the picking overlay")

    def test_overlay_picks_from_the_still_and_removes_it(self):
        self.start_portal(screenshot=self.still)
        self.server.paint_root("#336699")
        self.start(**WAYLAND)
        overlay = self.open_overlay()
        # The overlay shows the still, frozen, over the whole screen.
        self.assertEqual(self.server.geometry(overlay), (0, 0, 1920, 1080))
        # Mapped before it is painted: the still shows once the first frame is up.
        wait_for(lambda: self.server.pixel(1500, 900) == coded(1500, 900),
                 what="the still on the screen")
        self.server.move_pointer(700, 300)
        wait_for(lambda: self.lens(700, 300) == coded(700, 300), what="the lens to follow")
        self.server.key("Right")
        wait_for(lambda: self.lens(701, 300) == coded(701, 300), what="the nudge")
        self.server.key("shift+Down")
        wait_for(lambda: self.lens(701, 310) == coded(701, 310), what="the long nudge")
        self.server.key("Return")
        wait_for(lambda: not self.server.visible_window("^Pick a color$"),
                 what="the overlay to close")
        self.assertEqual(decoded(int(self.number())), (701, 310))
        # A click picks where it is.
        self.open_overlay()
        self.server.click(1234, 567)
        wait_for(lambda: not self.server.visible_window("^Pick a color$"),
                 what="the overlay to close")
        self.assertEqual(decoded(int(self.number())), (1234, 567))
        self.assertEqual(glob.glob(os.path.join(self.shots, "*")), [])

    def test_escape_and_right_button_cancel(self):
        self.start_portal(screenshot=self.still)
        app = self.start(**WAYLAND)
        self.set_color_with_dialog("#102030")
        for cancel in ("Escape", "right button"):
            self.open_overlay()
            self.server.move_pointer(900, 400)
            wait_for(lambda: self.lens(900, 400) == coded(900, 400), what="the lens to follow")
            if cancel == "Escape":
                self.server.key("Escape")
            else:
                self.server.click(900, 400, button=3)
            wait_for(lambda: not self.server.visible_window("^Pick a color$"),
                     what="the overlay to close")
            wait_for(lambda: self.swatch() == (0x10, 0x20, 0x30), what="the colour restored")
            self.assertEqual(self.number(), str(0x302010))
        self.assertEqual(app.geometry()[2], 155)

    def test_refused_screenshot_falls_back_to_the_desktop_picker(self):
        self.start_portal(**{"screenshot": self.still, "screenshot-response": 2,
                             "pick-color": (1.0, 137 / 255, 10 / 255)})
        app = self.start(**WAYLAND)
        self.server.click(*app.at(*self.DROPPER))
        # The screenshot refused, then the colour picked.
        wait_for(lambda: self.portal_answers() == 2, what="the portal's two answers")
        app.wait_settled()
        self.assertEqual(self.number(), "690687")
        self.assertFalse(self.server.visible_window("^Pick a color$"))

    def test_no_portal_gives_one_error_box(self):
        app = self.start(**WAYLAND)
        self.server.click(*app.at(*self.DROPPER))
        box = wait_for(lambda: [w for w in self.server.visible_windows("^Huelark$")
                                if w != app.window], what="the error box")
        self.assertEqual(len(box), 1)
        self.server.key("Return")
        wait_for(lambda: self.server.visible_windows("^Huelark$") == [app.window],
                 what="the error box to close")
        # The one box it gave: the window stays alone once it settled.
        app.wait_settled()
        self.assertEqual(self.server.visible_windows("^Huelark$"), [app.window])


if __name__ == "__main__":
    unittest.main(verbosity=2)
