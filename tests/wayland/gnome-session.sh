#!/usr/bin/env bash
# Runs a command inside a headless GNOME Shell session with the real desktop
# portal (xdg-desktop-portal with its GNOME backend, on PipeWire and
# WirePlumber), entered through enter-session.sh. GNOME Shell needs a system
# bus: the session gets a private one. The non-interactive screenshot is
# granted in the permission store, as a user's earlier "Allow" would.
# Exits 77 (skipped) where it cannot run: not root, or GNOME Shell missing.
# usage: tests/wayland/gnome-session.sh [--two-monitors] COMMAND...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if [ -z "${HUELARK_IN_SESSION:-}" ]; then
    command -v gnome-shell >/dev/null || { echo "GNOME Shell is not installed: skipped"; exit 77; }
    exec "$here/enter-session.sh" "$0" "$@"
fi

# shellcheck source=session-lib.sh

source "$here/session-lib.sh"

export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/system-bus"
start system-bus dbus-daemon --session --nofork --address="$DBUS_SYSTEM_BUS_ADDRESS"
wait_for_socket system-bus
export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland XDG_SESSION_DESKTOP=gnome
# The settings service runs from the start: this bus activates nothing.
start dconf "$(installed dconf-service)"
wait_for_name ca.desrt.dconf
# Unsafe mode lets the tests list the windows through org.gnome.Shell.Introspect.
monitors=(--virtual-monitor 1920x1080)
if [ "${1:-}" = --two-monitors ]; then
    monitors+=(--virtual-monitor 1920x1080)
    shift
fi
# GNOME Shell forks to start the input-method daemon unless it runs in a
# systemd user unit and systemd has the daemon as a service, as on a desktop.
# That fork runs script code in the child, which deadlocks now and then when
# another thread holds a lock (seen under load: the shell frozen, waiting on
# its child, and nothing after it answering). So the shell runs as in a user
# unit (user_unit.c, preloaded: HUELARK_USER_UNIT, built with the tests) and
# a stand-in for systemd says the daemon's service exists.
[ -r "${HUELARK_USER_UNIT:-}" ] ||
    { echo "HUELARK_USER_UNIT names no built user_unit.c (libhuelark_user_unit.so)" >&2; exit 1; }
start systemd-stand-in python3 -m dbusmock org.freedesktop.systemd1 /org/freedesktop/systemd1 \
    org.freedesktop.systemd1.Manager
wait_for_name org.freedesktop.systemd1
call --dest org.freedesktop.systemd1 --object-path /org/freedesktop/systemd1 \
    --method org.freedesktop.DBus.Mock.AddMethod '' GetUnit s o \
    'ret = "/org/freedesktop/systemd1/unit/ibus"' > /dev/null
start gnome-shell env LD_PRELOAD="$HUELARK_USER_UNIT" \
    gnome-shell --headless --wayland --no-x11 --unsafe-mode "${monitors[@]}"
wait_for_name org.gnome.Shell
wait_for_socket 'wayland-?'
WAYLAND_DISPLAY=$(socket_name 'wayland-?')
export WAYLAND_DISPLAY

start pipewire pipewire
wait_for_socket pipewire-0 # WirePlumber needs PipeWire up
start wireplumber wireplumber
dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR DBUS_SYSTEM_BUS_ADDRESS
start permission-store "$(installed xdg-permission-store)"
wait_for_name org.freedesktop.impl.portal.PermissionStore
call --dest org.freedesktop.impl.portal.PermissionStore \
    --object-path /org/freedesktop/impl/portal/PermissionStore \
    --method org.freedesktop.impl.portal.PermissionStore.SetPermission \
    screenshot true screenshot '' "['yes']" > /dev/null
start portal-gnome "$(installed xdg-desktop-portal-gnome)"
wait_for_name org.freedesktop.impl.portal.desktop.gnome
start xdp "$(installed xdg-desktop-portal)" -r
wait_for_portal
# GNOME starts in the Activities overview; a desktop session starts on the desktop.
call --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' > /dev/null
"$@"
