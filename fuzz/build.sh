#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a build folder of their own, only they and the
# libraries they link, every library with the fuzz flags:
#   fuzz/build.sh [OUT_DIR] [TARGET...]      (default build-fuzz/ in the checkout, every target)
# The targets land in OUT_DIR/bin; the last line printed is that folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=${1:-$root/build-fuzz}
shift || true
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
if [ ! -f "$out/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Fuzz \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DVOKABO_BUILD_TESTS=OFF -DVOKABO_BUILD_BENCH=OFF -DVOKABO_BUILD_FUZZ=ON >/dev/null
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzzers)
cmake --build "$out" -j "$(nproc)" --target "${targets[@]}" >&2
echo "$out/bin"
