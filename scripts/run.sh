#!/usr/bin/env bash
# Installs what Huelark needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHUELARK_BUILD_TESTS=OFF \
      -DHUELARK_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j2
exec build/release/huelark "$@"
