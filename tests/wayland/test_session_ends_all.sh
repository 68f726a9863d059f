#!/usr/bin/env bash
# A session ends every process it started, even one that left its process
# group, when what runs inside fails: nothing holds a desktop or ctest's pipes
# after it. Exits 77 (skipped) where the session script skips.
# usage: tests/wayland/test_session_ends_all.sh SESSION-SCRIPT
set -uo pipefail
marker=$((900000 + $$)) # a sleep no other process runs
"$1" bash -c "setsid sleep $marker & exit 3"
status=$?
[ "$status" -eq 77 ] && exit 77
[ "$status" -eq 3 ] || { echo "the session ended with $status, not the command's 3"; exit 1; }
for _ in $(seq 100); do
    pgrep -f "sleep $marker" >/dev/null || exit 0
    sleep 0.05
done
echo "a process of the session outlived it: $(pgrep -af "sleep $marker")"
pkill -f "sleep $marker"
exit 1
