#!/usr/bin/env bash
# Remakes docs/overlay-sway.png: the picking overlay on headless sway. Run as
# root (the session needs a user of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHUELARK_BUILD_TESTS=ON >/dev/null
cmake --build build/release -j2 --target huelark huelark_virtual_pointer
HUELARK_BINARY="$PWD/build/release/huelark" \
HUELARK_VPOINTER="$PWD/build/release/tests/wayland/huelark_virtual_pointer" \
    tests/wayland/sway-session.sh /usr/bin/python3 "$PWD/scripts/overlay_screenshot.py" \
    | tail -n 1 | base64 -d > docs/overlay-sway.png
echo "docs/overlay-sway.png remade"
