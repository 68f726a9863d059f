#!/usr/bin/env bash
# A session's service that runs but hangs at its start is started once more
# and the set-up goes on; one that hangs again, or ends, fails the set-up with
# what it said. A hung service that cannot handle the request to end (here:
# ignores it) is killed, at its restart and at the session's end. Needs no
# desktop: the session's own waiting, with waits of seconds instead of a
# minute for a start and ten seconds for an end.
# usage: tests/wayland/test_session_restarts_hung.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HUELARK_SESSION_WORK="$scratch/work" XDG_RUNTIME_DIR="$scratch/run"
export HUELARK_SESSION_READY_WAIT=3 HUELARK_SESSION_END_WAIT=2
mkdir -p "$XDG_RUNTIME_DIR"

# Hangs on its first start; on its second makes its socket and stays.
cat > "$scratch/service" <<'SERVICE'
#!/usr/bin/env bash
trap '' TERM
[ -e "$1.started" ] || { touch "$1.started"; echo "first start"; exec sleep 600; }
echo "second start"
exec python3 -c 'import socket, sys, time
socket.socket(socket.AF_UNIX).bind(sys.argv[1]); time.sleep(600)' "$XDG_RUNTIME_DIR/ready"
SERVICE
chmod +x "$scratch/service"

fail() { echo "$1"; exit 1; }
outcome=$(
    exec 2> "$scratch/said"
    # shellcheck source=session-lib.sh
    source "$here/session-lib.sh"
    start hangs-once "$scratch/service" "$scratch/hangs-once"
    wait_for_socket ready && echo "ready"
    start hangs-always bash -c "trap '' TERM; exec sleep 600"
    wait_for_socket never || echo "refused"
    start ends false
    wait_for_socket never || echo "refused"
)
[ "$outcome" = $'ready\nrefused\nrefused' ] || fail "set-up went: $outcome; said: $(cat "$scratch/said")"
grep -q "first start" "$scratch/work/logs/hangs-once-hung.log" || fail "the hung start's log is gone"
grep -q "hangs-once: .* starting it again" "$scratch/said" || fail "the restart was not said"
grep -q "hangs-always: never in .* did not happen" "$scratch/said" || fail "$(cat "$scratch/said")"
grep -q "ends ended before never" "$scratch/said" || fail "$(cat "$scratch/said")"
