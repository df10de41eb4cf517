#!/usr/bin/env bash
# Builds the fuzzer, seeds a corpus with the conformance streams and a few lower-rate
# files from lame, and fuzzes for SECONDS (default 600):
#   fuzz/run.sh [SECONDS] [VECTOR_DIR]      (FUZZ_MAX_LEN sets the input size limit, default 4096)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${1:-600}
vectors=${2:-$root/../shared/mp3-vectors}
[ -d "$vectors" ] || vectors=/work/shared/mp3-vectors
out=$root/build-fuzz
fuzzer=$(bash "$here/build.sh" "$out" | tail -1)
corpus=$out/corpus
seeds=$out/seeds
mkdir -p "$corpus" "$seeds"
cp "$vectors"/*.bit "$seeds"/
if command -v lame >/dev/null && command -v sox >/dev/null; then
  for setting in "22050 1 -b32" "24000 2 -V4" "16000 2 -mj -b48"; do
    set -- $setting
    sox -n -r "$1" -c "$2" -b 16 "$seeds/tmp.wav" synth 0.5 square 7 vol 0.6 2>/dev/null
    lame --quiet "${@:3}" "$seeds/tmp.wav" "$seeds/lsf-$1-$2.mp3"
  done
  rm -f "$seeds/tmp.wav"
fi
cd "$out"
"$fuzzer" -max_len="${FUZZ_MAX_LEN:-4096}" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$out/" "$corpus" "$seeds"
