#!/usr/bin/env bash
# Builds a release build with the benchmarks, runs them all on a private Xvfb
# and writes the table of ratios into README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHUELARK_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j2
/usr/bin/python3 scripts/benchmarks.py
