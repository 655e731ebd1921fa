#!/usr/bin/env bash
# The desktop habits: --help names every option and every headless script command the README lists,
# --version prints the project's version, and cmake --install lays out a program that finds its assets,
# a desktop entry and its icon where the desktop's menu looks for them.
set -euo pipefail
build=$1 readme=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

"$build/ostrena" --help >"$work/help"
for option in --classic --lang --data-dir --assets --headless --script --seed --help --version; do
    grep -q -- "$option" "$work/help" || fail "--help does not name $option"
done
# Every command in the README's table of script commands.
commands=$(sed -n '/^| Command |/,/^$/p' "$readme" | grep -o '^| `[^`]*`' | sed 's/^| `\([a-z-]*\).*/\1/')
[ -n "$commands" ] || fail "no script commands found in the README"
for command in $commands; do
    grep -qw -- "$command" "$work/help" || fail "--help does not list the script command $command"
done
[ "$("$build/ostrena" --version)" = "ostrena $version" ] || fail "--version printed $("$build/ostrena" --version)"
"$build/ostrena" --no-such-option 2>/dev/null && fail "an unknown option was accepted"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
desktop=$work/prefix/share/applications/ostrena.desktop
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Exec=ostrena' "$desktop" || fail "the desktop entry does not start ostrena"
grep -qx 'Icon=ostrena' "$desktop" || fail "the desktop entry names no icon"
[ "$(head -c 8 "$work/prefix/share/icons/hicolor/256x256/apps/ostrena.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "the icon is not a PNG"
for size in 48 512; do
    [ -f "$work/prefix/share/icons/hicolor/${size}x${size}/apps/ostrena.png" ] || fail "no ${size} px icon"
done
[ -f "$work/prefix/share/man/man6/ostrena.6.gz" ] || fail "no manual page"
[ ! -e "$work/prefix/games" ] || fail "cmake --install used the Debian package's layout"
# The installed program, started by name from PATH, finds the installed assets.
printf 'set-store tutorial1 bool true\nrelaunch\nwait 4\ndump-tree\n' >"$work/floor.script"
(cd "$work" && PATH="$work/prefix/bin:$PATH" OSTRENA_ASSETS= ostrena --headless --script floor.script --data-dir "$work/save") \
    >"$work/tree" 2>"$work/log"
grep -q '"class": "NewMainLayer"' "$work/tree" || fail "the installed game did not show the floor"
if grep -q 'missing' "$work/tree"; then fail "the installed game misses pictures"; fi
