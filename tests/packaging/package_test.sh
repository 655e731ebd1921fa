#!/usr/bin/env bash
# The Debian package of this build: lintian finds no error and no warning beyond those named below with
# the reason each is accepted; its files sit where Debian keeps a game's; its desktop entry and AppStream
# metadata validate; and the program unpacked into a scratch root plays headless from there, finding its
# data in /usr/share/games/ostrena.
set -euo pipefail
source_dir=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

deb=$("$source_dir/scripts/package" --build-dir "$build" --no-build)
[ -f "$deb" ] || fail "no package made: $deb"

# Warnings accepted, each with its reason.
declare -A accepted=(
    [initial-upload-closes-no-bugs]="the game is not uploaded to Debian, so no request-for-packaging bug is closed"
)
lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || true
while read -r kind _ tag _; do
    case $kind in
        E:) fail "lintian error: $(grep -F " $tag" "$work/lintian")" ;;
        W:) [ -n "${accepted[$tag]:-}" ] || fail "lintian warning not accepted: $(grep -F " $tag" "$work/lintian")" ;;
    esac
done <"$work/lintian"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2 libsqlite3 fonts-noto-cjk; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

root=$work/root
dpkg -x "$deb" "$root"
for file in usr/games/ostrena usr/share/games/ostrena/iPhone/shop.plist usr/share/doc/ostrena/copyright \
            usr/share/doc/ostrena/changelog.Debian.gz usr/share/man/man6/ostrena.6.gz \
            usr/share/applications/ostrena.desktop usr/share/metainfo/com.tellivar.ostrena.metainfo.xml; do
    [ -e "$root/$file" ] || fail "the package has no /$file"
done
[ ! -e "$root/usr/bin" ] || fail "the package installs into /usr/bin, not /usr/games"
grep -qi 'no licence has been chosen' "$root/usr/share/doc/ostrena/copyright" || fail "the copyright file names a licence"
for size in 48 64 128 256 512; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/ostrena.png
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "no ${size} px icon"
done

desktop-file-validate "$root/usr/share/applications/ostrena.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/com.tellivar.ostrena.metainfo.xml" >"$work/appstream" ||
    fail "the AppStream metadata does not validate: $(cat "$work/appstream")"

# The font comes from fonts-noto-cjk, which the package depends on: the scratch root gets the system's.
mkdir -p "$root/usr/share/fonts/opentype"
ln -s /usr/share/fonts/opentype/noto "$root/usr/share/fonts/opentype/noto"
printf 'set-store tutorial1 bool true\nrelaunch\nwait 4\ndump-tree\n' >"$work/floor.script"
(cd "$work" && env -u OSTRENA_ASSETS "$root/usr/games/ostrena" --headless --script floor.script --lang en) \
    >"$work/tree" 2>"$work/log" || fail "the unpacked game did not run: $(cat "$work/log")"
grep -q '"class": "NewMainLayer"' "$work/tree" || fail "the unpacked game did not show the floor"
if grep -q '"missing"' "$work/tree"; then fail "the unpacked game misses pictures"; fi
if grep -E '^\[ostrena\] (warning|error):' "$work/log"; then fail "the unpacked game logged the problems above"; fi
echo "the package passes lintian, lays out as Debian's games do and plays from a scratch root"
