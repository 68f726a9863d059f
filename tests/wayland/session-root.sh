#!/usr/bin/env bash
# The session's set-up as root inside its own mount and PID namespaces
# (enter-session.sh): a private /tmp with the folders the session reads bound
# back, folders the user may not pass covered by open ones, the user's
# runtime folder and home, colord where asked; then the session script as the
# user, on a private session bus.
# usage: session-root.sh USER SESSION-SCRIPT ARGS...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
user="$1"
shift
keep=()
for path in "$@" "${HUELARK_BINARY:-}" "${HUELARK_VPOINTER:-}" "$here/enter-session.sh"; do
    case "$path" in /tmp/?*) keep+=("/tmp/$(echo "${path#/tmp/}" | cut -d/ -f1)") ;; esac
done
# A folder the user may not pass (root's home, where a clone may live) is
# covered by an open one holding just the way to what the session reads.
# What it covers is kept in a tmpfs of this session alone: a folder made
# on the real /run would outlive it and read as covered the next time.
mkdir -p /run/huelark-session-hidden
mount -t tmpfs -o mode=700 tmpfs /run/huelark-session-hidden
for path in "$@" "${HUELARK_BINARY:-}" "${HUELARK_VPOINTER:-}" "$here/enter-session.sh"; do
    case "$path" in /*) ;; *) continue ;; esac
    dir=$(dirname "$path")
    while [ "$dir" != / ]; do
        parent=$(dirname "$dir")
        hidden="/run/huelark-session-hidden$parent"
        if [ "$parent" != / ] &&
           { [ -d "$hidden" ] || [ "$(( 0$(stat -c %a "$parent") & 1 ))" -eq 0 ]; }; then
            if [ ! -d "$hidden" ]; then
                mkdir -p "$hidden"
                mount --bind "$parent" "$hidden"
                mount -t tmpfs -o mode=755 tmpfs "$parent"
            fi
            if [ ! -e "$dir" ]; then
                mkdir -p "$dir"
                mount --bind "$hidden/${dir#"$parent"/}" "$dir"
            fi
        fi
        dir=$parent
    done
done
saved=/run/huelark-session-tmp; mkdir -p "$saved"
mount --bind /tmp "$saved"
mount -t tmpfs -o mode=1777 tmpfs /tmp
for top in "${keep[@]}"; do
    mkdir -p "$top"
    mount --bind "$saved/${top#/tmp/}" "$top"
done
work=$(mktemp -d /tmp/session.XXXXXX); chmod 755 "$work"; chown $user: "$work"
runtime="$work/runtime"; mkdir -m 700 "$runtime"; chown $user: "$runtime"
# A fresh home each session: nothing a former session left behind counts.
home="$work/home"; mkdir -m 700 "$home"; chown $user: "$home"
# A display profile in colord, as a colour session gives one
# (HUELARK_SESSION_COLORD=OUTPUT=PROFILE): the real daemon on a system bus
# of the session's own, started here as root, which colord needs.
system_bus=()
if [ -n "${HUELARK_SESSION_COLORD:-}" ]; then
    /usr/bin/python3 "$here/../colord_service.py" serve "$HUELARK_SESSION_COLORD" \
        > "$work/colord-bus" &
    for _ in $(seq 600); do [ -s "$work/colord-bus" ] && break; sleep 0.1; done
    [ -s "$work/colord-bus" ] || { echo "colord did not start" >&2; exit 1; }
    system_bus=(DBUS_SYSTEM_BUS_ADDRESS="$(cat "$work/colord-bus")")
fi
exec runuser -u $user -- env -i HOME="$home" USER=$user LANG=C.UTF-8 \
    "${system_bus[@]}" \
    PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR="$runtime" \
    HUELARK_IN_SESSION=1 HUELARK_SESSION_WORK="$work" \
    HUELARK_BINARY="${HUELARK_BINARY:-}" HUELARK_VPOINTER="${HUELARK_VPOINTER:-}" \
    HUELARK_SHOW_PICTURE="${HUELARK_SHOW_PICTURE:-}" \
    HUELARK_SCREENCOPY_SHOT="${HUELARK_SCREENCOPY_SHOT:-}" \
    HUELARK_CRASH_TRACE="${HUELARK_CRASH_TRACE:-}" HUELARK_USER_UNIT="${HUELARK_USER_UNIT:-}" \
    PYTHONDONTWRITEBYTECODE=1 ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
    dbus-run-session --config-file="$here/../x11/private-bus.conf" -- "$@"
