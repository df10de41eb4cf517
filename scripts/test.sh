#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${VOKABO_BUILD_DIR:-build}

# A private sound server with a null sink and source, so the real audio path is exercised.
if command -v pulseaudio >/dev/null 2>&1; then
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
  chmod 700 "$XDG_RUNTIME_DIR"
  if ! pactl info >/dev/null 2>&1; then
    pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
      --load="module-null-sink sink_name=null" \
      --load="module-native-protocol-unix" >/dev/null 2>&1 || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do pactl info >/dev/null 2>&1 && break; sleep 0.5; done
    pactl load-module module-null-source source_name=nullsrc >/dev/null 2>&1 || true
  fi
fi

ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@"

# Every fuzz target once over its seeds and the inputs that once made it fail (no new fuzzing).
bash fuzz/replay.sh
