"""Drives the pointer of a headless GNOME Shell session the way remote-desktop
software does: through Mutter's RemoteDesktop API, with a ScreenCast stream of
the monitor, which is what absolute pointer positions are given in."""

import dbus
import dbus.mainloop.glib
from gi.repository import GLib

# evdev button codes
BUTTONS = {1: 0x110, 2: 0x112, 3: 0x111}


class RemotePointer:
    def __init__(self):
        dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
        bus = dbus.SessionBus()

        def interface(service, path, name):
            return dbus.Interface(bus.get_object(service, path), name)

        desktop = interface("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                            "org.gnome.Mutter.RemoteDesktop")
        session_path = desktop.CreateSession()
        self.session = interface("org.gnome.Mutter.RemoteDesktop", session_path,
                                 "org.gnome.Mutter.RemoteDesktop.Session")
        session_id = interface("org.gnome.Mutter.RemoteDesktop", session_path,
                               "org.freedesktop.DBus.Properties").Get(
            "org.gnome.Mutter.RemoteDesktop.Session", "SessionId")
        cast = interface("org.gnome.Mutter.ScreenCast", "/org/gnome/Mutter/ScreenCast",
                         "org.gnome.Mutter.ScreenCast")
        cast_session = interface(
            "org.gnome.Mutter.ScreenCast",
            cast.CreateSession({"remote-desktop-session-id": dbus.String(session_id,
                                                                          variant_level=1)}),
            "org.gnome.Mutter.ScreenCast.Session")
        display = interface("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                            "org.gnome.Mutter.DisplayConfig")
        connector = str(display.GetCurrentState()[1][0][0][0])
        self.stream = cast_session.RecordMonitor(connector, {})
        # Positions mean something once the stream is up.
        loop = GLib.MainLoop()
        bus.add_signal_receiver(lambda node: loop.quit(), "PipeWireStreamAdded",
                                "org.gnome.Mutter.ScreenCast.Stream", path=self.stream)
        GLib.timeout_add_seconds(20, loop.quit)
        self.session.Start()
        loop.run()
        # Mutter drops the first motion of a session: spend it here.
        self.session.NotifyPointerMotionAbsolute(self.stream, 1.0, 1.0)

    def move(self, x, y):
        self.session.NotifyPointerMotionAbsolute(self.stream, float(x), float(y))

    def click(self, button=1):
        self.session.NotifyPointerButton(BUTTONS[button], True)
        self.session.NotifyPointerButton(BUTTONS[button], False)

    def close(self):
        self.session.Stop()
