#!/usr/bin/env bash
# The long soak: the program built with ASan and UBSan, driven by the seeded
# random driver for the given number of actions (a few minutes by default).
# usage: scripts/soak.sh [actions] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
actions="${1:-400}"
seed="${2:-$RANDOM}"
scripts/install-deps.sh test
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHUELARK_SANITIZE=ON >/dev/null
cmake --build build/asan -j2 --target huelark
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
HUELARK_BINARY="$PWD/build/asan/huelark" \
    dbus-run-session --config-file=tests/x11/private-bus.conf -- /usr/bin/python3 tests/x11/soak.py --actions "$actions" --seed "$seed"
