#!/usr/bin/env bash
# Configures and builds into build/ (the program and its files land in build/out).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${VOKABO_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
