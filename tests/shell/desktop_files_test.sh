#!/usr/bin/env bash
# The desktop entry and the word files' MIME description are valid and agree with each other.
set -euo pipefail
desktop=$1
mime=$2
desktop-file-validate "$desktop"
xmllint --noout "$mime"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/packages"
cp "$mime" "$work/packages/vokabo.xml"
update-mime-database "$work" >"$work/log" 2>&1
if grep -qiE "error|warning|unknown" "$work/log"; then cat "$work/log" >&2; echo "update-mime-database complained" >&2; exit 1; fi
for type in application/x-vokabo-xfl application/x-vokabo-xfz; do
  grep -q ":$type:" "$work/globs2" || { echo "$type has no glob" >&2; exit 1; }
  grep -q "MimeType=.*$type;" "$desktop" || { echo "$type is not declared by the desktop entry" >&2; exit 1; }
done
grep -q '^Exec=vokabo %F$' "$desktop"
