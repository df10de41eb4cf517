#!/usr/bin/env bash
# The program installed under PREFIX finds its support files and starts from them on a fresh data
# folder, on the offscreen platform; a second start hands over to it and ends.
set -euo pipefail
prefix=$1
work=$(mktemp -d)
first=
cleanup() {
  if [ -n "$first" ]; then kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
data=$prefix/share/vokabo

mkdir -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home QT_QPA_PLATFORM=offscreen
"$prefix/bin/vokabo" --data-root "$work/data" --help | grep -qxF "Support files: $data/" || fail "vokabo --help: $("$prefix/bin/vokabo" --help)"
"$prefix/bin/vokabo" --data-root "$work/data" >"$work/first.log" 2>&1 &
first=$!
for _ in $(seq 600); do
  [ -S "$(ls -d "$work"/run/vokabo-* 2>/dev/null | head -1)" ] && break
  kill -0 "$first" 2>/dev/null || { cat "$work/first.log" >&2; fail "the installed vokabo ended at start"; }
  sleep 0.1
done
[ -S "$(ls -d "$work"/run/vokabo-* 2>/dev/null | head -1)" ] || fail "the installed vokabo did not start"
[ -f "$work/data/options/vkbo.opt" ] || fail "no data folder was set up"
# A second start hands over to the first and ends.
timeout 20 "$prefix/bin/vokabo" --data-root "$work/data" || fail "a second vokabo did not end at once"
kill -0 "$first" 2>/dev/null || fail "the first vokabo ended"
echo "the installed program starts"
