#!/usr/bin/env bash
# Runs a command inside a headless sway session with the real desktop portal
# (xdg-desktop-portal with its wlroots backend, on PipeWire), entered through
# enter-session.sh: the private /tmp matters here, as the wlroots portal
# always writes its screenshot to /tmp/out.png. Exits 77 (skipped) where it
# cannot run: not root, or sway missing.
# usage: tests/wayland/sway-session.sh COMMAND...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if [ -z "${HUELARK_IN_SESSION:-}" ]; then
    command -v sway >/dev/null || { echo "sway is not installed: skipped"; exit 77; }
    exec "$here/enter-session.sh" "$0" "$@"
fi

work="$HUELARK_SESSION_WORK"
logs="$work/logs"; mkdir -p "$logs"
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; }
trap cleanup EXIT

export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
export XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
printf 'output HEADLESS-1 mode 1920x1080 position 0 0\nxwayland disable\ndefault_border none\n' \
    > "$work/sway.conf"
sway -c "$work/sway.conf" > "$logs/sway.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    ls "$XDG_RUNTIME_DIR"/wayland-? >/dev/null 2>&1 && ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock \
        >/dev/null 2>&1 && break
    sleep 0.05
done
WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-? | head -n 1)")
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n 1)
export WAYLAND_DISPLAY SWAYSOCK

pipewire > "$logs/pipewire.log" 2>&1 &
pids+=($!)
dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR SWAYSOCK
/usr/libexec/xdg-desktop-portal-wlr > "$logs/xdpw.log" 2>&1 &
pids+=($!)
# The portal finds its backend by name on the bus, and this bus activates
# nothing: the backend must own its name first.
wait_for_name() {
    for _ in $(seq 200); do
        gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true && return
        sleep 0.05
    done
    echo "$1 did not appear on the bus" >&2
    return 1
}
wait_for_name org.freedesktop.impl.portal.desktop.wlr
/usr/libexec/xdg-permission-store > "$logs/permission-store.log" 2>&1 &
pids+=($!)
wait_for_name org.freedesktop.impl.portal.PermissionStore
# The portal offers Screenshot only beside an Access backend: GTK's has one.
GDK_BACKEND=wayland /usr/libexec/xdg-desktop-portal-gtk > "$logs/gtk.log" 2>&1 &
pids+=($!)
wait_for_name org.freedesktop.impl.portal.desktop.gtk
/usr/libexec/xdg-desktop-portal -r > "$logs/xdp.log" 2>&1 &
pids+=($!)
# Ready when the portal answers for its Screenshot interface.
for _ in $(seq 200); do
    gdbus call --session --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop \
        --method org.freedesktop.DBus.Properties.Get org.freedesktop.portal.Screenshot version \
        >/dev/null 2>&1 && break
    sleep 0.05
done
"$@"
