"""Drives the pointer of a headless GNOME Shell session the way remote-desktop
software does: through Mutter's RemoteDesktop API, with a ScreenCast stream of
each monitor, which is what absolute pointer positions are given in."""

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
        # One stream per monitor: a position is given on the monitor it is on.
        _, monitors, logical, _ = display.GetCurrentState()
        sizes = {str(m[0][0]): next((int(mode[1]), int(mode[2])) for mode in m[1]
                                    if mode[6].get("is-current")) for m in monitors}
        places = {str(lm[5][0][0]): (int(lm[0]), int(lm[1])) for lm in logical}
        self.streams = [(places[connector], sizes[connector], cast_session.RecordMonitor(
            connector, {})) for connector in sorted(sizes)]
        # Positions mean something once the streams are up.
        loop = GLib.MainLoop()
        waiting = {str(stream) for _, _, stream in self.streams}

        def added(node, path):
            waiting.discard(str(path))
            if not waiting:
                loop.quit()
        bus.add_signal_receiver(added, "PipeWireStreamAdded",
                                "org.gnome.Mutter.ScreenCast.Stream", path_keyword="path")
        GLib.timeout_add_seconds(20, loop.quit)
        self.session.Start()
        loop.run()
        # Mutter drops the first motion and the first key of a session: spend
        # them here (Shift alone does nothing).
        self.move(1, 1)
        self.key(0xffe1)

    def move(self, x, y):
        """To a position of the layout (physical pixels in Mutter's default mode)."""
        for (left, top), (width, height), stream in self.streams:
            if left <= x < left + width and top <= y < top + height:
                self.session.NotifyPointerMotionAbsolute(stream, float(x - left),
                                                         float(y - top))
                return
        raise ValueError(f"({x}, {y}) is on no monitor")

    def move_on(self, monitor, x, y):
        """To a position in a monitor's stream (its physical pixels), the
        monitors in the order of their connectors."""
        self.session.NotifyPointerMotionAbsolute(self.streams[monitor][2], float(x), float(y))

    def key(self, keysym):
        self.session.NotifyKeyboardKeysym(keysym, True)
        self.session.NotifyKeyboardKeysym(keysym, False)

    def click(self, button=1):
        self.session.NotifyPointerButton(BUTTONS[button], True)
        self.session.NotifyPointerButton(BUTTONS[button], False)

    def close(self):
        try:
            self.session.Stop()
        except dbus.exceptions.DBusException:
            pass  # mutter ends a session itself when the monitors change
