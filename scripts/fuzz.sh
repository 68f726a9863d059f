#!/usr/bin/env bash
# Fuzzes the settings reader, the colour value parser and the caption keys.
# With clang's libFuzzer: a fixed number of runs under ASan and UBSan.
# Without it: the seeded random driver, built with the sanitizers.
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
    # The core library is built with GCC; the target takes only the pure logic it needs.
    "$(pkg-config --variable=libexecdir Qt6Core)/moc" collection/ColorCollection.h \
        -o "$probe/moc_ColorCollection.cpp"
    clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -DHUELARK_LIBFUZZER \
        -I. tests/fuzz/fuzz_settings.cpp collection/ColorCollection.cpp \
        collection/ColorStore.cpp collection/IniDocument.cpp colour/ColorText.cpp \
        colour/SystemColors.cpp util/untGlobal.cpp "$probe/moc_ColorCollection.cpp" \
        $(pkg-config --cflags --libs Qt6Gui) -o "$probe/fuzz_settings"
    mkdir -p "$probe/corpus"
    "$probe/fuzz_settings" -runs="$inputs" -seed="$seed" "$probe/corpus"
else
    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHUELARK_SANITIZE=ON >/dev/null
    cmake --build build/asan -j2 --target fuzz_settings
    build/asan/tests/fuzz_settings "$inputs" "$seed"
fi
