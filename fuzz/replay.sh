#!/usr/bin/env bash
# Runs every fuzz target once over its seeds and regression inputs, without fuzzing: a change that
# makes a fixed input fail again fails here.
#   fuzz/replay.sh
set -euo pipefail
source "$(dirname "$0")/common.sh"
fuzz_build
mapfile -t targets < <(fuzz_targets)
for t in "${targets[@]}"; do
  mapfile -t dirs < <(fuzz_seed_dirs "$t")
  files=$(find "${dirs[@]}" -type f | wc -l)
  echo "replaying $t over $files inputs" >&2
  log=$out/replay-$t.log
  if ! "$bin/${t}_fuzzer" -runs=0 "${dirs[@]}" >"$log" 2>&1; then
    cat "$log" >&2
    echo "fuzz target $t failed on a stored input" >&2
    exit 1
  fi
done
