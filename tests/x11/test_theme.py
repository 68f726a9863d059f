"""The theme follows the desktop portal's colour-scheme, read at start. Runs
on a private session bus (dbus-run-session) with a python-dbusmock portal."""

import os
import subprocess
import unittest

import dbusmock

from xharness import RealWindowTest

TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "portal_template.py")


class ThemeTest(RealWindowTest, dbusmock.DBusTestCase):

    def start_portal(self, scheme):
        portal, _ = self.spawn_server_template(TEMPLATE, {"color-scheme": scheme},
                                               stdout=subprocess.DEVNULL)
        self.addCleanup(portal.wait)
        self.addCleanup(portal.terminate)

    def test_dark_when_portal_says_dark(self):
        self.start_portal(1)
        app = self.start()
        self.assertEqual(self.server.pixel(*app.at(*self.TITLE_STRIP)), (62, 66, 70))
        self.assertEqual(self.server.pixel(*app.at(1, 100)), (75, 79, 84))
        self.assertEqual(self.server.pixel(*app.at(10, 60)), (121, 121, 121))

    def test_light_when_portal_says_no_preference(self):
        self.start_portal(0)
        app = self.start()
        self.assertEqual(self.server.pixel(*app.at(*self.TITLE_STRIP)), (98, 182, 227))

    def test_light_without_a_portal(self):
        app = self.start()
        self.assertEqual(self.server.pixel(*app.at(*self.TITLE_STRIP)), (98, 182, 227))


if __name__ == "__main__":
    unittest.main(verbosity=2)
