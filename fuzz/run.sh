#!/usr/bin/env bash
# Fuzzes one target, or every target one after another, for SECONDS each (default 600):
#   fuzz/run.sh [SECONDS] [TARGET]      (TARGET as fuzz/TARGET_fuzzer.cpp; FUZZ_MAX_LEN sets the input size limit)
# New inputs go to build-fuzz/corpus/TARGET/, crashes to build-fuzz/artifacts/TARGET/; the last
# lines of each run are libFuzzer's statistics (executions, coverage).
set -euo pipefail
source "$(dirname "$0")/common.sh"
seconds=${1:-600}
if [ -n "${2:-}" ]; then targets=("$2"); else mapfile -t targets < <(fuzz_targets); fi
for t in "${targets[@]}"; do
  [ -f "$here/${t}_fuzzer.cpp" ] || { echo "no target $t; the targets are: $(fuzz_targets | tr '\n' ' ')" >&2; exit 2; }
done
fuzz_build "${@:2}"

for t in "${targets[@]}"; do
  corpus=$out/corpus/$t
  mkdir -p "$corpus" "$out/artifacts/$t"
  dirs=("$corpus")
  mapfile -t -O 1 dirs < <(fuzz_seed_dirs "$t")
  # The decoder also starts from the conformance streams when they are at hand.
  vectors=$root/../shared/mp3-vectors
  [ "$t" = mp3_decoder ] && [ -d "$vectors" ] && dirs+=("$vectors")
  max_len=${FUZZ_MAX_LEN:-}
  if [ -z "$max_len" ] && [ "$t" = mp3_decoder ]; then max_len=4096; fi
  echo "== $t for ${seconds}s" >&2
  (cd "$out/artifacts/$t" && "$bin/${t}_fuzzer" ${max_len:+-max_len=$max_len} -max_total_time="$seconds" \
     -print_final_stats=1 -artifact_prefix="$out/artifacts/$t/" "${dirs[@]}")
done
