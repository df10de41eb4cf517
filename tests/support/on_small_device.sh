#!/usr/bin/env bash
# Runs a test program with its temporary folders on a small tmpfs of its own, mounted in a private
# mount namespace: on_small_device.sh SIZE PROGRAM [ARGS...]. Exits 77 (skipped) where the
# machine allows no mount namespace.
set -euo pipefail
size=$1
shift
device=$(mktemp -d)
trap 'rmdir "$device"' EXIT
if ! unshare --mount --propagation private true 2>/dev/null; then
  echo "no private mount namespace here: skipped"
  exit 77
fi
unshare --mount --propagation private bash -c '
  mount -t tmpfs -o size="$1" vokabo-small "$2" || exit 77
  device=$2
  shift 2
  VOKABO_SMALL_DEVICE=$device TMPDIR=$device exec "$@"
' bash "$size" "$device" "$@"
