"""A stand-in for the desktop portal on a private session bus (python-dbusmock
template): the appearance setting, answered the way Settings.Read answers, and
Screenshot.PickColor, answered on a request object through its Response signal.

Screenshot.Screenshot answers the same way, with a copy of a picture file
written for the request, as a portal does.

Parameters: color-scheme (0 or 1), pick-response (0 picked, 1 cancelled),
pick-color (red, green, blue from 0 to 1), screenshot (a picture file; without
it the portal lacks the method) and screenshot-response (0 taken, 2 refused)."""

import dbus
import os
import shutil
import tempfile

from dbusmock import mockobject
from gi.repository import GLib

BUS_NAME = "org.freedesktop.portal.Desktop"
MAIN_OBJ = "/org/freedesktop/portal/desktop"
MAIN_IFACE = "org.freedesktop.portal.Settings"
SYSTEM_BUS = False

SCREENSHOT_IFACE = "org.freedesktop.portal.Screenshot"
REQUEST_IFACE = "org.freedesktop.portal.Request"


def load(mock, parameters):
    scheme = int(parameters.get("color-scheme", 0))
    # Read wraps the value in a second variant.
    mock.AddMethod(MAIN_IFACE, "Read", "ss", "v",
                   f"ret = dbus.UInt32({scheme}, variant_level=2)")
    mock.AddProperty(MAIN_IFACE, "version", dbus.UInt32(1))
    mock.pick_response = int(parameters.get("pick-response", 0))
    mock.pick_color = [float(c) for c in parameters.get("pick-color", (0.0, 0.0, 0.0))]
    mock.screenshot = parameters.get("screenshot")
    mock.screenshot_response = int(parameters.get("screenshot-response", 0))
    mock.AddProperty(SCREENSHOT_IFACE, "version", dbus.UInt32(2))
    # Not the portal's: how many picks were answered, so a test can wait for one.
    mock.AddProperty(SCREENSHOT_IFACE, "answered", dbus.UInt32(0))


def respond(mock, path, response, results):
    mockobject.objects[path].EmitSignal(REQUEST_IFACE, "Response", "ua{sv}",
                                        [dbus.UInt32(response),
                                         dbus.Dictionary(results, signature="sv")])
    answered = mock.props[SCREENSHOT_IFACE]["answered"]
    mock.props[SCREENSHOT_IFACE]["answered"] = dbus.UInt32(answered + 1)
    return False


def answer(mock, path):
    results = {}
    if mock.pick_response == 0:
        results["color"] = dbus.Struct([dbus.Double(c) for c in mock.pick_color],
                                       signature="ddd", variant_level=1)
    return respond(mock, path, mock.pick_response, results)


def request_path(sender, options):
    token = str(options.get("handle_token", "t"))
    return f"{MAIN_OBJ}/request/{sender[1:].replace('.', '_')}/{token}"


@dbus.service.method(SCREENSHOT_IFACE, in_signature="sa{sv}", out_signature="o",
                     sender_keyword="sender")
def Screenshot(self, _parent_window, options, sender=None):
    if not self.screenshot:
        raise dbus.exceptions.DBusException("No such method here",
                                            name="org.freedesktop.DBus.Error.UnknownMethod")
    path = request_path(sender, options)
    self.AddObject(path, REQUEST_IFACE, {}, [])
    results = {}
    if self.screenshot_response == 0:
        # Written for this request, as the portals do; the client removes it.
        handle, shot = tempfile.mkstemp(prefix="Screenshot-", suffix=".png")
        os.close(handle)
        shutil.copyfile(self.screenshot, shot)
        results["uri"] = dbus.String("file://" + shot, variant_level=1)
    GLib.timeout_add(50, respond, self, path, self.screenshot_response, results)
    return dbus.ObjectPath(path)


@dbus.service.method(SCREENSHOT_IFACE, in_signature="sa{sv}", out_signature="o",
                     sender_keyword="sender")
def PickColor(self, _parent_window, options, sender=None):
    path = request_path(sender, options)
    self.AddObject(path, REQUEST_IFACE, {}, [])
    GLib.timeout_add(50, answer, self, path)
    return dbus.ObjectPath(path)
