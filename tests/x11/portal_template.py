"""A stand-in for the desktop portal on a private session bus (python-dbusmock
template): the appearance setting, answered the way Settings.Read answers."""

import dbus

BUS_NAME = "org.freedesktop.portal.Desktop"
MAIN_OBJ = "/org/freedesktop/portal/desktop"
MAIN_IFACE = "org.freedesktop.portal.Settings"
SYSTEM_BUS = False


def load(mock, parameters):
    scheme = int(parameters.get("color-scheme", 0))
    # Read wraps the value in a second variant.
    mock.AddMethod(MAIN_IFACE, "Read", "ss", "v",
                   f"ret = dbus.UInt32({scheme}, variant_level=2)")
    mock.AddProperty(MAIN_IFACE, "version", dbus.UInt32(1))
