#!/usr/bin/env bash
# Rebuilds Huelark and remakes the README's pictures in docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j2 --target huelark
HUELARK_BINARY="$PWD/build/release/huelark" LANG=C.UTF-8 \
    dbus-run-session --config-file=tests/x11/private-bus.conf -- /usr/bin/python3 scripts/screenshots.py
echo "docs/screenshot-light.png, screenshot-dark.png, lens-zoom.png and sheet-contrast.png remade"
