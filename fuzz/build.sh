#!/usr/bin/env bash
# Builds the decoder's libFuzzer target with clang, outside the CMake build:
#   fuzz/build.sh [OUT_DIR]      (default build-fuzz/ in the checkout)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=${1:-$root/build-fuzz}
mkdir -p "$out"
sources=()
for f in "$root"/mp3wave/*.cpp; do
  [ "$(basename "$f")" = mp3towave_main.cpp ] || sources+=("$f")
done
clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/mp3wave" "$here/mp3_decoder_fuzzer.cpp" "${sources[@]}" \
  -o "$out/mp3_decoder_fuzzer"
echo "$out/mp3_decoder_fuzzer"
