#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks its control data, contents and lintian's
# verdict, and starts the program unpacked from it.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/pkg/vokabo_*.deb)

# Control data: the dependencies come from the binaries and the files the program loads.
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libc6 libqt6widgets6 libqt6multimedia6 libespeak-ng1 libsoxr0 fonts-wine; do
  grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = vokabo ] || fail "package name"

# Contents: the installation layout under /usr.
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for f in ./usr/bin/vokabo ./usr/bin/vokabo-cli ./usr/bin/mp3towave ./usr/lib/libwavforge.so.1.0.0 \
         ./usr/include/wavforge.h ./usr/lib/pkgconfig/wavforge.pc ./usr/share/vokabo/help/index.html \
         ./usr/share/applications/vokabo.desktop ./usr/share/mime/packages/vokabo.xml \
         ./usr/share/icons/hicolor/scalable/apps/vokabo.svg ./usr/share/man/man1/vokabo.1.gz \
         ./usr/share/doc/vokabo/copyright; do
  grep -qxF "$f" "$work/contents" || fail "the package lacks $f"
done

# lintian finds no error.
lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
if grep -q '^E:' "$work/lintian.log"; then cat "$work/lintian.log" >&2; fail "lintian reports errors"; fi

dpkg-deb -x "$deb" "$work/root"
bash "$(dirname "$0")/program_starts.sh" "$work/root/usr"
echo "package checked"
