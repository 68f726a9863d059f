#!/usr/bin/env bash
# Runs a command inside a headless sway session with the real desktop portal
# (xdg-desktop-portal with its wlroots backend, on PipeWire), on a private
# session bus, as an ordinary user: sway refuses to run as root.
#
# As root it makes that user (huelark-wayland), a private /tmp (the wlroots
# portal always writes its screenshot to /tmp/out.png), and runs itself again
# as the user. Exits 77 (skipped) where it cannot: not root and no session of
# its own possible, or sway missing.
# usage: tests/wayland/sway-session.sh COMMAND...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
user=huelark-wayland

if [ -z "${HUELARK_IN_SESSION:-}" ]; then
    command -v sway >/dev/null || { echo "sway is not installed: skipped"; exit 77; }
    [ "$(id -u)" -eq 0 ] || { echo "a headless sway session needs root to make its user: skipped"; exit 77; }
    id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
    # A private /tmp for this session, and a work folder the user may write.
    exec unshare --mount --propagation private bash -c '
        set -e
        # Folders under /tmp that the session reads (the sources, the build)
        # are bound back into the private /tmp at the same places.
        keep=()
        for path in "$0" "$@" "${HUELARK_BINARY:-}" "${HUELARK_VPOINTER:-}"; do
            case "$path" in /tmp/?*) keep+=("/tmp/$(echo "${path#/tmp/}" | cut -d/ -f1)") ;; esac
        done
        saved=/run/huelark-session-tmp; mkdir -p "$saved"
        mount --bind /tmp "$saved"
        mount -t tmpfs -o mode=1777 tmpfs /tmp
        for top in "${keep[@]}"; do
            mkdir -p "$top"
            mount --bind "$saved/${top#/tmp/}" "$top"
        done
        work=$(mktemp -d /tmp/session.XXXXXX); chmod 755 "$work"; chown '"$user"': "$work"
        runtime="$work/runtime"; mkdir -m 700 "$runtime"; chown '"$user"': "$runtime"
        exec runuser -u '"$user"' -- env -i HOME=/home/'"$user"' USER='"$user"' LANG=C.UTF-8 \
            PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR="$runtime" \
            HUELARK_IN_SESSION=1 HUELARK_SESSION_WORK="$work" \
            HUELARK_BINARY="${HUELARK_BINARY:-}" HUELARK_VPOINTER="${HUELARK_VPOINTER:-}" \
            PYTHONDONTWRITEBYTECODE=1 ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
            UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
            dbus-run-session --config-file="'"$here"'/../x11/private-bus.conf" -- "$0" "$@"
    ' "$0" "$@"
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
