#!/usr/bin/env bash
# --assets DIR takes the asset directory by its path, whatever the folder is called, and a picture there
# that is cut in half is logged once, by name, while the rest of the floor draws.
set -euo pipefail
game=$1 assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$assets" "$work/my pictures"
cut="$work/my pictures/NewMainLayer-tana.png"
truncate -s $(($(stat -c %s "$cut") / 2)) "$cut"
printf 'wait 3\ndump-tree\n' >"$work/look.script"
SDL_AUDIODRIVER=dummy "$game" --headless --script "$work/look.script" --assets "$work/my pictures" \
    >"$work/tree.json" 2>"$work/game.log"
if grep -q "not found" "$work/game.log"; then
    echo "pictures were not found in a folder of another name:"; grep "not found" "$work/game.log" | head; exit 1
fi
grep -q '"frame"' "$work/tree.json" || { echo "the floor shows no picture"; exit 1; }
[ "$(grep -c "NewMainLayer-tana.png" "$work/game.log")" -eq 1 ] || {
    echo "the picture cut in half was not logged once:"; cat "$work/game.log"; exit 1; }
grep -q "warning: image file unreadable: .*my pictures.*NewMainLayer-tana.png" "$work/game.log" || {
    echo "the log does not name the damaged picture:"; cat "$work/game.log"; exit 1; }
echo "the asset directory is found by its path; the damaged picture is logged once"
