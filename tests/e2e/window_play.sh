#!/usr/bin/env bash
# The real window under Xvfb with a window manager: xdotool clicks through a bake and a recipe purchase,
# minimises the window (the game goes to the background and saves its time) and restores it (it plays on);
# the store shows the bake and the purchase, and a screenshot of the screen shows the game drawn. With
# SDL_RENDER_DRIVER set, the window must draw through that renderer.
set -euo pipefail
game=$1
work=$(mktemp -d)
# The window keeps its log file here, not in the home folder of whoever runs this.
export XDG_STATE_HOME=$work/state
display=:$((500 + RANDOM % 400))
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "$*"
    [ -f "$work/game.log" ] && tail -20 "$work/game.log"
    exit 1
}
# The game holds its store locked while it runs; what it has written so far is read from its write trace.
store() {
    awk -F '\t' -v key="$1" '$1 == "B" { k = $2; v = $4 } $1 == "D" && k == key { value = v } END { print value }' \
        "$work/trace"
}
# Waits up to $3 seconds for the game to have written $2 to key $1.
wait_for() {
    for _ in $(seq $(($3 * 10))); do
        [ "$(store "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    return 1
}
saved() { sqlite3 "$work/save/ostrena.sqlite" "select value from entries where key = '$1'"; }

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy
openbox >"$work/wm.log" 2>&1 &
pids+=($!)
sleep 1

# A returning player with a recipe waiting in the shop and money for it.
printf 'set-store tutorial1 bool true\nset-store tutorial2 bool true\nset-store Recipi5 bool true\nset-store money int 1000\n' \
    >"$work/prepare.script"
env -u DISPLAY "$game" --headless --script "$work/prepare.script" --data-dir "$work/save" --lang en >/dev/null 2>"$work/game.log" ||
    fail "cannot prepare the save"

# The window pulls in X and GL drivers whose own allocations leak detection cannot attribute.
OSTRENA_WRITE_TRACE=$work/trace ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$game" --data-dir "$work/save" --lang en >"$work/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" | head -1) || fail "no window appeared"
# A renderer named in SDL_RENDER_DRIVER is the one the window draws with.
if [ -n "${SDL_RENDER_DRIVER:-}" ]; then
    sleep 1
    grep -q "drawn by SDL's $SDL_RENDER_DRIVER renderer" "$work/game.log" ||
        fail "the window does not draw with the $SDL_RENDER_DRIVER renderer"
fi
# The floor is laid out, then its opening animation plays.
wait_for isEndGame 0 30 || fail "the floor was never laid out"
sleep 3

# Design points (640 x 1136, origin bottom-left) to window pixels: the frame is scaled to fit, letterboxed.
eval "$(xdotool getwindowgeometry --shell "$window")"
click() {
    local scale x y
    scale=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = w / 640; if (h / 1136 < s) s = h / 1136; print s }')
    x=$(awk -v w="$WIDTH" -v s="$scale" -v px="$1" 'BEGIN { printf "%d", (w - 640 * s) / 2 + px * s }')
    y=$(awk -v h="$HEIGHT" -v s="$scale" -v py="$2" 'BEGIN { printf "%d", (h - 1136 * s) / 2 + (1136 - py) * s }')
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep "${3:-1.5}"
}

# Tray 1, white bread, yes: the bake starts.
click 76 511 2
click 80 811 2
click 453 341 0
wait_for startMakePan1 1 10 || fail "clicking through a bake did not start tray 1"
# The shop, recipes, the first buy button, yes: jam bread is bought for 140.
click 400 140 3
click 320 738 3
click 532 814 2
click 453 340 0
wait_for panRecipi5 1 10 || fail "the purchase did not make recipe 5 owned"
sleep 1
[ "$(store money)" = 860 ] || fail "the purchase left money $(store money), not 860"

# Minimising sends the game to the background, which saves its time; restoring brings it back.
xdotool windowminimize --sync "$window"
wait_for isBackground 1 10 || fail "minimising did not send the game to the background"
went=$(store previousgametime)
[ -n "$went" ] || fail "the background saved no time"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
sleep 3
kill -0 "$game_pid" 2>/dev/null || fail "the game ended after being restored"

import -window root "$work/screen.png"
eval "$(xdotool getwindowgeometry --shell "$window")"
colours=$(convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -format %k info:)
[ "$colours" -gt 200 ] || fail "the restored window shows $colours colours: the game is not drawn"
[ -n "${OSTRENA_KEEP_SCREEN:-}" ] && cp "$work/screen.png" "$OSTRENA_KEEP_SCREEN"

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
[ "$status" -eq 0 ] || fail "the game exited with $status"
[ "$(saved panRecipi5)" = 1 ] && [ "$(saved money)" = 860 ] && [ "$(saved startMakePan1)" = 1 ] ||
    fail "the store after closing lacks the bake or the purchase"
echo "window: bake and purchase by clicks, minimised and restored, $colours colours on screen"
