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

source "$here/session-lib.sh"

export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/system-bus"
start system-bus dbus-daemon --session --nofork --address="$DBUS_SYSTEM_BUS_ADDRESS"
export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland XDG_SESSION_DESKTOP=gnome
# The settings service runs from the start: this bus activates nothing.
start dconf /usr/libexec/dconf-service
wait_for_name ca.desrt.dconf
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/system-bus" ] && break; sleep 0.05; done
# Unsafe mode lets the tests list the windows through org.gnome.Shell.Introspect.
monitors=(--virtual-monitor 1920x1080)
if [ "${1:-}" = --two-monitors ]; then
    monitors+=(--virtual-monitor 1920x1080)
    shift
fi
start gnome-shell gnome-shell --headless --wayland --no-x11 --unsafe-mode "${monitors[@]}"
wait_for_name org.gnome.Shell
for _ in $(seq 200); do
    ls "$XDG_RUNTIME_DIR"/wayland-? >/dev/null 2>&1 && break
    sleep 0.05
done
WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-? | head -n 1)")
export WAYLAND_DISPLAY

start pipewire pipewire
wait_for_socket pipewire-0 # WirePlumber needs PipeWire up
start wireplumber wireplumber
dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR DBUS_SYSTEM_BUS_ADDRESS
start permission-store /usr/libexec/xdg-permission-store
wait_for_name org.freedesktop.impl.portal.PermissionStore
call --dest org.freedesktop.impl.portal.PermissionStore \
    --object-path /org/freedesktop/impl/portal/PermissionStore \
    --method org.freedesktop.impl.portal.PermissionStore.SetPermission \
    screenshot true screenshot '' "['yes']" > /dev/null
start portal-gnome /usr/libexec/xdg-desktop-portal-gnome
wait_for_name org.freedesktop.impl.portal.desktop.gnome
start xdp /usr/libexec/xdg-desktop-portal -r
wait_for_portal
# GNOME starts in the Activities overview; a desktop session starts on the desktop.
call --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' > /dev/null
"$@"
