#!/usr/bin/env bash
# Runs a command inside a headless sway session with the real desktop portal
# (xdg-desktop-portal with its wlroots backend, on PipeWire), entered through
# enter-session.sh: the private /tmp matters here, as the wlroots portal
# always writes its screenshot to /tmp/out.png. Exits 77 (skipped) where it
# cannot run: not root, or sway missing.
# usage: tests/wayland/sway-session.sh [--size WIDTHxHEIGHT] COMMAND...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if [ -z "${HUELARK_IN_SESSION:-}" ]; then
    command -v sway >/dev/null || { echo "sway is not installed: skipped"; exit 77; }
    exec "$here/enter-session.sh" "$0" "$@"
fi

# shellcheck source=session-lib.sh

source "$here/session-lib.sh"

export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
export XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
size=1920x1080
if [ "${1:-}" = --size ]; then
    size="$2"
    shift 2
fi
printf 'output HEADLESS-1 mode %s position 0 0\nxwayland disable\ndefault_border none\n' \
    "$size" > "$work/sway.conf"
start sway sway -c "$work/sway.conf"
wait_for_socket 'wayland-?'
wait_for_socket 'sway-ipc.*.sock'
WAYLAND_DISPLAY=$(socket_name 'wayland-?')
SWAYSOCK="$XDG_RUNTIME_DIR/$(socket_name 'sway-ipc.*.sock')"
export WAYLAND_DISPLAY SWAYSOCK

start pipewire pipewire
# The wlroots portal gives up, and may abort, when PipeWire is not there yet.
wait_for_socket pipewire-0
dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR SWAYSOCK
start xdpw "$(installed xdg-desktop-portal-wlr)"
# The portal finds its backends by name on the bus: they own their names first.
wait_for_name org.freedesktop.impl.portal.desktop.wlr
start permission-store "$(installed xdg-permission-store)"
wait_for_name org.freedesktop.impl.portal.PermissionStore
# The portal offers Screenshot only beside an Access backend: GTK's has one.
start gtk env GDK_BACKEND=wayland "$(installed xdg-desktop-portal-gtk)"
wait_for_name org.freedesktop.impl.portal.desktop.gtk
start xdp "$(installed xdg-desktop-portal)" -r
wait_for_portal
"$@"
