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
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

# Both builds run whatever the first one's outcome: a failure in the plain
# build must not hide what the sanitizers find. The script fails at the end.
failed=()
for variant in debug asan; do
    sanitize=OFF bench=ON
    # The benchmarks run in release builds; the plain build keeps them compiling.
    [ "$variant" = asan ] && sanitize=ON bench=OFF
    if ! { cmake -S . -B "build/$variant" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
                 -DHUELARK_SANITIZE=$sanitize -DHUELARK_BUILD_BENCH=$bench -DHUELARK_WERROR=ON >/dev/null &&
           cmake --build "build/$variant" -j2; }; then
        failed+=("$variant build")
        continue
    fi
    echo "== tests: $variant build"
    ctest --test-dir "build/$variant" --output-on-failure -j2 || failed+=("$variant tests")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "== failed: ${failed[*]}" >&2
    exit 1
fi
