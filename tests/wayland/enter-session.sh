#!/usr/bin/env bash
# Runs a session script as an ordinary user (compositors refuse root) with a
# private /tmp and a private session bus that activates nothing installed.
# As root it makes that user (huelark-wayland); folders under /tmp that the
# session reads (the sources, the build) are bound back into the private /tmp
# at the same places. The session is a PID namespace of its own: when its
# first process ends, however it ends (a failed set-up, a killed test), the
# kernel ends every process the session started. Exits 77 (skipped) when not
# root.
# usage: tests/wayland/enter-session.sh SESSION-SCRIPT ARGS...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
user=huelark-wayland

[ "$(id -u)" -eq 0 ] || { echo "a headless session needs root to make its user: skipped"; exit 77; }
id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
exec unshare --mount --propagation private --pid --fork --kill-child --mount-proc \
    "$here/session-root.sh" "$user" "$@"
