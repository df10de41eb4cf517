#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks it as a packager and a desktop would see it.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

# The three commands on the PATH, stripped, answering --version without a display.
for cmd in vokabo vokabo-cli mp3towave; do
  [ -x "$prefix/bin/$cmd" ] || fail "bin/$cmd is missing"
  env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$cmd" --version | grep -qx "$cmd [0-9.]*" || fail "$cmd --version"
  readelf -S "$prefix/bin/$cmd" | grep -qE '\.symtab|\.debug_info' && fail "bin/$cmd is not stripped"
done
[ -z "$(ls "$prefix/lib" | grep -v -e '^libwavforge\.so' -e '^pkgconfig$')" ] || fail "unexpected files in lib/: $(ls "$prefix/lib")"

# The library: versioned file, soname, development link, header and pkg-config file.
lib=$prefix/lib
[ -f "$lib/libwavforge.so.1.0.0" ] || fail "libwavforge.so.1.0.0 is missing"
[ "$(readlink "$lib/libwavforge.so.1")" = libwavforge.so.1.0.0 ] || fail "libwavforge.so.1 link"
[ "$(readlink "$lib/libwavforge.so")" = libwavforge.so.1 ] || fail "libwavforge.so development link"
readelf -d "$lib/libwavforge.so.1.0.0" | grep -q 'SONAME.*\[libwavforge\.so\.1\]' || fail "soname"
readelf -S "$lib/libwavforge.so.1.0.0" | grep -qE '\.symtab|\.debug_info' && fail "libwavforge is not stripped"
[ -f "$prefix/include/wavforge.h" ] || fail "include/wavforge.h is missing"

# A C program built only through pkg-config converts a file.
export PKG_CONFIG_PATH=$lib/pkgconfig
cat >"$work/convert.c" <<'C'
#include <wavforge.h>
int main(int argc, char **argv) { return argc == 3 && Mp3ToWave(argv[1], argv[2]) == 1 ? 0 : 1; }
C
# shellcheck disable=SC2046
cc -std=c99 -Wall -Werror -o "$work/convert" "$work/convert.c" $(pkg-config --cflags --libs wavforge) \
  -Wl,-rpath,"$(pkg-config --variable=libdir wavforge)" || fail "building against wavforge.pc"
sox -q -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth 0.5 sine 440
lame --quiet "$work/tone.wav" "$work/tone.mp3"
"$work/convert" "$work/tone.mp3" "$work/out.wav" || fail "Mp3ToWave through the installed library"
[ "$(head -c 4 "$work/out.wav")" = RIFF ] && [ "$(tail -c +9 "$work/out.wav" | head -c 4)" = WAVE ] || fail "no WAVE file written"
used=$(ldd "$work/convert" | awk '$1 == "libwavforge.so.1" {print $3}')
[ -n "$used" ] && [ "$(realpath "$used")" = "$(realpath "$lib/libwavforge.so.1")" ] || fail "the program used ${used:-no} libwavforge"

# Support files in share/vokabo, nothing of them elsewhere.
data=$prefix/share/vokabo
for f in dlls/vexil.rcc dlls/artpak.rcc dlls/instr.dat res/splash.bmp res/0.wav help/index.html \
         "word_files/7_days_of_week_(DEMO).xfl" "word_files/10_numbers_(DEMO).xfl"; do
  [ -f "$data/$f" ] || fail "share/vokabo/$f is missing"
done
[ ! -e "$prefix/lib/vokabo" ] || fail "lib/vokabo still installed"

# The desktop entry, the MIME types, the AppStream data.
desktop=$prefix/share/applications/vokabo.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'MimeType=application/x-vokabo-xfl;application/x-vokabo-xfz;text/tab-separated-values;' "$desktop" \
  || fail "the desktop entry claims other types: $(grep MimeType "$desktop")"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
cp -r "$prefix/share/mime" "$work/mime"
update-mime-database "$work/mime" >"$work/mime.log" 2>&1 || fail "update-mime-database"
if grep -qiE 'error|warning|unknown' "$work/mime.log"; then cat "$work/mime.log" >&2; fail "update-mime-database complained"; fi
grep -q ':application/x-vokabo-xfl:\*\.xfl' "$work/mime/globs2" || fail "no glob for .xfl"

# Icons in several sizes and scalable, each of the size its folder says.
for size in 16 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/vokabo.png
  [ -f "$png" ] || fail "icon ${size}x${size} is missing"
  [ "$(file -b "$png" | grep -o '[0-9]* x [0-9]*')" = "$size x $size" ] || fail "icon $png is $(file -b "$png")"
done
xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/vokabo.svg" || fail "scalable icon"

# Manual pages for the three commands, compressed, rendering without warnings.
for cmd in vokabo vokabo-cli mp3towave; do
  page=$prefix/share/man/man1/$cmd.1.gz
  [ -f "$page" ] || fail "man page of $cmd is missing"
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man $cmd"
  [ -z "$warnings" ] || fail "man $cmd: $warnings"
done

bash "$(dirname "$0")/program_starts.sh" "$prefix"
echo "install tree checked"
