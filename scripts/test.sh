#!/usr/bin/env bash
# Installs what the tests need, then builds and runs every test twice: in a
# plain build and in one with AddressSanitizer and UndefinedBehaviorSanitizer.
# The real-window tests start their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
# The CSS import test's reference reader and the design systems' style sheets.
mkdir -p build/css-reference
cp tests/css-reference/package.json build/css-reference/
npm install --prefix build/css-reference --no-audit --no-fund --loglevel=error >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"

# Line tables are all a test run needs (the sanitizers' reports keep file and
# line); full debug information makes the builds slower by a tenth.
build() {
    local variant=$1 sanitize=$2 bench=$3 cc=$4 cxx=$5
    cmake -S . -B "build/$variant" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DHUELARK_SANITIZE="$sanitize" \
        -DHUELARK_BUILD_BENCH="$bench" -DHUELARK_WERROR=ON >/dev/null &&
        cmake --build "build/$variant" -j2
}

# Both builds run whatever the first one's outcome: a failure in the plain
# build must not hide what the sanitizers find. The script fails at the end.
failed=()
# The benchmarks run in release builds; the plain build keeps them compiling.
build debug OFF ON gcc g++ || failed+=("debug build")
# The sanitizer build compiles, at a lower priority, while the plain build's
# tests run: they spend most of their time waiting for windows and desktops,
# and pass on a busy machine as they must on a user's.
asan_log=$(mktemp)
# It is built with clang: the product stays warning-free with both compilers.
nice -n 10 bash -c "$(declare -f build); build asan ON OFF clang clang++" > "$asan_log" 2>&1 &
asan_build=$!
if [ ${#failed[@]} -eq 0 ]; then
    echo "== tests: debug build"
    ctest --test-dir build/debug --output-on-failure -j2 || failed+=("debug tests")
fi
if wait "$asan_build"; then
    echo "== tests: asan build"
    ctest --test-dir build/asan --output-on-failure -j2 || failed+=("asan tests")
else
    cat "$asan_log"
    failed+=("asan build")
fi
rm -f "$asan_log"
if [ ${#failed[@]} -gt 0 ]; then
    echo "== failed: ${failed[*]}" >&2
    exit 1
fi
