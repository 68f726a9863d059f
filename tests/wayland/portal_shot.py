"""Takes one screenshot through the desktop portal, without asking, moves it
to the path given and prints that path: how the GNOME tests look at the
screen."""

import shutil
import sys

import dbus
import dbus.mainloop.glib
from gi.repository import GLib

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
token = "huelark_probe"
sender = bus.get_unique_name()[1:].replace(".", "_")
request = f"/org/freedesktop/portal/desktop/request/{sender}/{token}"
loop = GLib.MainLoop()
answer = {}


def on_response(code, results):
    answer["code"] = int(code)
    answer["uri"] = str(results.get("uri", ""))
    loop.quit()


# Listening before asking: the answer cannot be missed.
bus.add_signal_receiver(on_response, "Response", "org.freedesktop.portal.Request", path=request)
portal = dbus.Interface(bus.get_object("org.freedesktop.portal.Desktop",
                                       "/org/freedesktop/portal/desktop"),
                        "org.freedesktop.portal.Screenshot")
portal.Screenshot("", {"handle_token": token, "interactive": False})
GLib.timeout_add_seconds(30, loop.quit)
loop.run()
if answer.get("code") != 0 or not answer["uri"].startswith("file://"):
    sys.exit(f"the portal took no screenshot: {answer}")
shutil.move(answer["uri"][len("file://"):], sys.argv[1])
print(sys.argv[1])
