"""Picking where the screen cannot be read (a Wayland session, pretended with
WAYLAND_DISPLAY): a click on the eyedropper asks the desktop portal, here a
python-dbusmock stand-in on a private session bus, for one colour."""

import os
import subprocess
import unittest

import dbusmock

from xharness import RealWindowTest, wait_for

TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "portal_template.py")
WAYLAND = {"WAYLAND_DISPLAY": "wayland-huelark-test"}


class PortalPickTest(RealWindowTest, dbusmock.DBusTestCase):

    def start_portal(self, **parameters):
        portal, self.portal = self.spawn_server_template(TEMPLATE, parameters,
                                                         stdout=subprocess.DEVNULL)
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
        wait_for(lambda: self.number() == "690687", what="the picked colour")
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
