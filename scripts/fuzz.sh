#!/usr/bin/env bash
# Fuzzes the settings reader, the colour value parser and the caption keys,
# the palette readers, and the portal screenshot's PNG reader.
# With clang's libFuzzer: a fixed number of runs under ASan and UBSan.
# Without it: the seeded random driver, built with the sanitizers.
# Both build the targets through CMake, against the smallest library each needs.
# usage: scripts/fuzz.sh [inputs] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
inputs="${1:-1000000}"
seed="${2:-$RANDOM}"

scripts/install-deps.sh test
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' \
    > "$probe/probe.cpp"
if command -v clang++ >/dev/null &&
   clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
    echo "libFuzzer: $inputs runs, seed $seed"
    # Both compilers clang: the fuzzer's flags are given to C and C++ alike.
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
          -DCMAKE_CXX_COMPILER=clang++ -DHUELARK_SANITIZE=ON -DHUELARK_LIBFUZZER=ON \
          -DHUELARK_BUILD_BENCH=OFF >/dev/null
    cmake --build build/fuzz -j2 --target fuzz_settings fuzz_palette fuzz_still
    # The PNG reader's corpus starts from real screenshots' kinds of file, RGB
    # and RGBA in every filter, which libFuzzer would not find from nothing.
    mkdir -p "$probe/fuzz_still"
    for filter in 0 1 2 3 4 5; do
        convert -size 13x7 gradient:red-blue -depth 8 -define png:color-type=2 \
            -define png:compression-filter="$filter" -define png:exclude-chunk=all \
            "$probe/fuzz_still/rgb-$filter.png"
        convert -size 6x9 gradient:none-green -depth 8 -define png:color-type=6 \
            -define png:compression-filter="$filter" -define png:exclude-chunk=all \
            "$probe/fuzz_still/rgba-$filter.png"
    done
    for target in fuzz_settings fuzz_palette fuzz_still; do
        mkdir -p "$probe/$target"
        # A failing input is written to build/fuzz, out of the way of the sources.
        build/fuzz/tests/$target -runs="$inputs" -seed="$seed" -artifact_prefix=build/fuzz/ \
            "$probe/$target"
    done
else
    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHUELARK_SANITIZE=ON >/dev/null
    cmake --build build/asan -j2 --target fuzz_settings fuzz_palette fuzz_still
    build/asan/tests/fuzz_settings "$inputs" "$seed"
    build/asan/tests/fuzz_palette "$inputs" "$seed"
    build/asan/tests/fuzz_still "$inputs" "$seed"
fi
