# Shared by run.sh and replay.sh (sourced): the targets, their build, and their seed folders.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
out=${FUZZ_BUILD_DIR:-$root/build-fuzz}

# Every target, by the name of its source without _fuzzer.cpp.
fuzz_targets() {
  local f
  for f in "$here"/*_fuzzer.cpp; do f=$(basename "$f"); echo "${f%_fuzzer.cpp}"; done
}

# Builds the targets named (all without names) and the seed generator, and writes the seeds.
fuzz_build() {
  local names=() t
  for t in "$@"; do names+=("${t}_fuzzer"); done
  [ ${#names[@]} -gt 0 ] || names=(fuzzers)
  bin=$(bash "$here/build.sh" "$out" "${names[@]}" fuzz_seeds | tail -1)
  rm -rf "$out/seeds"
  "$bin/fuzz_seeds" "$out/seeds"
}

# The folders of inputs a target starts from: its seeds and its regression inputs.
fuzz_seed_dirs() {
  local d
  for d in "$out/seeds/$1" "$here/regressions/$1"; do [ -d "$d" ] && echo "$d"; done
  case $1 in mp3_decoder|mp3_recording) echo "$here/seeds/mp3" ;; esac
}
