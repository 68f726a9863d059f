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
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
          -DHUELARK_SANITIZE=ON -DHUELARK_LIBFUZZER=ON -DHUELARK_BUILD_BENCH=OFF >/dev/null
    cmake --build build/fuzz -j2 --target fuzz_settings fuzz_palette fuzz_still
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
