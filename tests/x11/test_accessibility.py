"""The real program as a screen reader sees it, through the AT-SPI stack
(at-spi-bus-launcher, its registry and pyatspi) on the private session bus:
every control that takes the focus is named and has a role, a tag pressed
through its AT-SPI action copies, and a pick is announced once."""

import subprocess
import unittest

import pyatspi
from gi.repository import GLib

from xharness import RealWindowTest, rgb, wait_for

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# What a screen reader speaks for each role: a filler or an unknown is no role.
NO_ROLE = {pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_FILLER, pyatspi.ROLE_INVALID}


def nodes(node):
    yield node
    for i in range(node.childCount):
        yield from nodes(node.getChildAtIndex(i))


def pump():
    """Delivers the AT-SPI events that have arrived."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


class AccessibilityTest(RealWindowTest):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.start_service([LAUNCHER, "--launch-immediately"], stderr=subprocess.DEVNULL)
        wait_for(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], capture_output=True).returncode == 0,
            what="the accessibility bus")

    def start_accessible(self):
        self.seed("[Colors]\nWarm=-100\nSun=690687\n[formMain]\nspbnShrink.Tag=200\n")
        self.start(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        desktop = pyatspi.Registry.getDesktop(0)
        return wait_for(lambda: next((desktop.getChildAtIndex(i) for i in range(desktop.childCount)
                                      if desktop.getChildAtIndex(i).name == "Huelark"), None),
                        what="Huelark on the accessibility bus")

    def named(self, application, name):
        return next(n for n in nodes(application) if n.name == name)

    def test_every_focusable_control_is_named_and_has_a_role(self):
        application = self.start_accessible()
        focusable = [n for n in nodes(application) if n.getState().contains(pyatspi.STATE_FOCUSABLE)]
        self.assertGreaterEqual(len(focusable), 19)
        for node in focusable:
            with self.subTest(role=node.getRoleName(), name=node.name):
                self.assertTrue(node.name)
                self.assertNotIn(node.getRole(), NO_ROLE)
        for name in ("Eyedropper", "Copy RGB notation", "Copy color number"):
            self.assertEqual(self.named(application, name).getRole(), pyatspi.ROLE_PUSH_BUTTON)
        # The list's rows: the caption, and the colour or "Heading" beside it.
        rows = {n.name: n.description for n in nodes(self.named(application, "Color collection"))
                if n.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL)}
        self.assertEqual(rows, {"Warm": "Heading", "Sun": "#ff890a"})

    def test_a_tag_pressed_through_its_action_copies(self):
        self.server.paint_root("#3a7bd5")
        application = self.start_accessible()
        self.server.drag(self.app.at(*self.DROPPER), (1500, 800), steps=4,
                         arrived=lambda: self.swatch() == rgb("#3a7bd5"))
        tag = self.named(application, "Copy HTML notation")
        action = tag.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press"))
        wait_for(lambda: self.server.clipboard() == "#3a7bd5", what="the copy")

    def test_a_pick_is_announced_once(self):
        self.server.paint_root("#ff890a")
        application = self.start_accessible()
        swatch = self.named(application, "Current color")
        heard = []

        def listener(event):
            if event.source == swatch:
                heard.append(event.source.name)
        pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, listener,
                        "object:property-change:accessible-name")
        self.server.drag(self.app.at(*self.DROPPER), (1500, 800), steps=12,
                         arrived=lambda: self.swatch() == rgb("#ff890a"))
        wait_for(lambda: pump() or heard, what="the announcement")
        self.server.move_pointer(300, 300)
        self.app.wait_settled()
        pump()
        self.assertEqual(heard, ["Current color #ff890a, near darkorange, orange"])


if __name__ == "__main__":
    unittest.main()
