#!/usr/bin/env bash
# Builds the fuzzer, seeds a corpus with the conformance streams and short files of lame
# and twolame, and fuzzes for SECONDS (default 600):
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
# Short files of every kind the decoder takes: MPEG-2 and MPEG-2.5 layer III with LAME tags,
# MPEG-2 layer II, free format, and a lone frame behind an ID3v2 tag.
if command -v lame >/dev/null && command -v sox >/dev/null; then
  for setting in "22050 1 lame -b32" "24000 2 lame -V4" "16000 2 lame -mj -b48" "8000 1 lame -b16" \
                 "11025 2 lame -mj -b32" "44100 2 lame --freeformat -b400" "22050 2 lame --freeformat -b90" \
                 "22050 2 twolame -mj -b64" "16000 1 twolame -p -b32" "24000 2 twolame --freeformat -b100"; do
    set -- $setting
    command -v "$3" >/dev/null || continue
    sox -n -r "$1" -c "$2" -b 16 "$seeds/tmp.wav" synth 0.5 square 7 vol 0.6 2>/dev/null
    name=$(echo "$setting" | tr -c 'a-z0-9\n' '_')
    "$3" --quiet "${@:4}" "$seeds/tmp.wav" "$seeds/$name.mp3"
  done
  sox -n -r 44100 -c 2 -b 16 "$seeds/tmp.wav" synth 0.1 sine 440 2>/dev/null
  lame --quiet -t -b 128 "$seeds/tmp.wav" "$seeds/tmp.mp3"
  { printf 'ID3\003\000\000\000\000\000\004abcd'; head -c 417 "$seeds/tmp.mp3"; printf 'TAG%0125d' 0; } >"$seeds/single.mp3"
  rm -f "$seeds/tmp.wav" "$seeds/tmp.mp3"
fi
cd "$out"
"$fuzzer" -max_len="${FUZZ_MAX_LEN:-4096}" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$out/" "$corpus" "$seeds"
