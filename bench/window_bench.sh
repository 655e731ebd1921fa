#!/usr/bin/env bash
# The desktop game in a real window (under Xvfb, else SDL's offscreen video driver): launch to the first
# frame on a new and on a returning save, the processor share idling on the floor, the window's peak
# memory, and the headless game's peak memory while it bakes. Prints FIGURE lines like the other benches.
# usage: window_bench.sh GAME
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
# The window keeps its log file here, not in the home folder of whoever runs this.
export XDG_STATE_HOME=$work/state
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if command -v Xvfb >/dev/null; then
    display=:$((500 + RANDOM % 400))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X${display#:}" ] && break
        sleep 0.1
    done
    export DISPLAY=$display
    where="Xvfb"
else
    export SDL_VIDEODRIVER=offscreen
    where="SDL offscreen"
fi
export SDL_AUDIODRIVER=dummy

figure() { printf 'FIGURE\t%s\t%s\t%s\n' "$1" "$2" "$3"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kib() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }

# A returning player: past the tutorial, with bread baking on four trays.
returning=$work/returning.script
{
    echo "set-store tutorial1 bool true"
    for tray in 1 2 3 4; do
        echo "set-store startMakePan$tray bool true"
        echo "set-store makePanName$((tray - 1)) string recipi$tray"
        echo "set-store makePanTime$tray int 5"
    done
    echo "relaunch"
    echo "wait 3"
} >"$returning"

# Starts the window on a save, leaving its pid in $pid and how long its first frame took in $shown.
start_window() {
    "$game" --data-dir "$1" --lang en >"$work/log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        grep -q "first frame shown" "$work/log" && break
        sleep 0.05
    done
    shown=$(sed -n 's/.*first frame shown \([0-9]*\) ms.*/\1/p' "$work/log")
}
stop_window() {
    kill -TERM "$pid"
    wait "$pid" || true
}

new_times=() returning_times=()
for run in 1 2 3; do
    rm -rf "$work/new" "$work/back"
    start_window "$work/new"
    new_times+=("$shown")
    stop_window
    "$game" --headless --script "$returning" --data-dir "$work/back" >/dev/null 2>&1
    start_window "$work/back"
    returning_times+=("$shown")
    stop_window
done
figure "launch to the first frame, new save ($where)" "-" "$(printf '%s\n' "${new_times[@]}" | median) ms"
figure "launch to the first frame, returning save ($where)" "<= 250 ms" \
    "$(printf '%s\n' "${returning_times[@]}" | median) ms"

# Idle on the floor: the opening is over, no tray bakes, nothing is tapped; only the shopkeeper's and the
# share button's own little animations move.
printf 'set-store tutorial1 bool true\nrelaunch\nwait 3\n' >"$work/rest.script"
"$game" --headless --script "$work/rest.script" --data-dir "$work/rest" >/dev/null 2>&1
start_window "$work/rest"
sleep 4
hz=$(getconf CLK_TCK)
before=$(ticks "$pid")
sleep 5
after=$(ticks "$pid")
figure "window idle on the floor (shopkeeper and share button animating), share of one core ($where)" "< 5 %" \
    "$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.1f %%", 100 * t / hz / 5 }')"
figure "window peak memory" "<= 120 MiB" "$(($(peak_kib "$pid") / 1024)) MiB"
stop_window

# Peak memory after screens opened by clicks at points of the 640 x 1136 frame (origin top left), which the
# window shows scaled to fit and letterboxed: the bar's map button is at (240, 996), its shop button at
# (400, 996), the shop's recipe section at (320, 398) and the map's first lot at (325, 746). The map opens
# from level 10. "baking" puts slow bread on all eight trays, saved at the wall clock's time (headless runs
# start in 2026), so that they are still baking when the window opens.
# usage: peak_after NAME baking|idle X,Y...
peak_after() {
    local name=$1 trays=$2
    shift 2
    {
        echo "away $(($(date +%s) - 1767225600))"
        echo "set-store tutorial1 bool true"
        echo "set-store tutorial2 bool true"
        echo "set-store tutorial3 bool true"
        echo "set-store level int 10"
        echo "set-store money int 1000000"
        if [ "$trays" = baking ]; then
            for tray in 1 2 3 4 5 6 7 8; do
                echo "set-store startMakePan$tray bool true"
                echo "set-store makePanName$((tray - 1)) string recipi$((59 + tray))"
                echo "set-store makePanNums$((59 + tray)) int 1"
                echo "set-store makePanTime$tray int 1"
            done
        fi
        echo "relaunch"
        echo "wait 3"
    } >"$work/peak.script"
    rm -rf "$work/peak"
    "$game" --headless --script "$work/peak.script" --data-dir "$work/peak" >/dev/null 2>&1
    start_window "$work/peak"
    sleep 5
    window=$(xdotool search --sync --pid "$pid" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local scale_x1000=$((WIDTH * 1000 / 640)) x0=0 y0=0
    [ $((HEIGHT * 1000 / 1136)) -lt "$scale_x1000" ] && scale_x1000=$((HEIGHT * 1000 / 1136))
    x0=$(((WIDTH - 640 * scale_x1000 / 1000) / 2))
    y0=$(((HEIGHT - 1136 * scale_x1000 / 1000) / 2))
    for point in "$@"; do
        xdotool mousemove --window "$window" $((x0 + ${point%,*} * scale_x1000 / 1000)) \
            $((y0 + ${point#*,} * scale_x1000 / 1000)) click 1
        sleep 2
    done
    [ -n "${OSTRENA_BENCH_SHOTS:-}" ] && import -window "$window" "$OSTRENA_BENCH_SHOTS/window_${name//[^a-z0-9]/_}.png"
    figure "window peak memory after opening $name" "<= 120 MiB" "$(($(peak_kib "$pid") / 1024)) MiB"
    stop_window
}
if [ -n "$xvfb" ] && command -v xdotool >/dev/null; then
    peak_after "the expansion map" idle 240,996
    peak_after "the expansion map, 8 trays baking" baking 240,996
    peak_after "a lot on the map, 8 trays baking" baking 240,996 325,746
    peak_after "the shop, 8 trays baking" baking 400,996
    peak_after "the shop's recipe list, 8 trays baking" baking 400,996 320,398
fi

# Headless while busy: eight trays baking for a minute of game time.
busy=$work/busy.script
{
    echo "set-store tutorial1 bool true"
    for tray in 1 2 3 4 5 6 7 8; do
        echo "set-store startMakePan$tray bool true"
        echo "set-store makePanName$((tray - 1)) string recipi$((tray % 5))"
        echo "set-store makePanTime$tray int 5"
    done
    echo "relaunch"
    echo "wait 60"
} >"$busy"
"$game" --headless --script "$busy" >/dev/null 2>&1 &
pid=$!
peak=0
while kill -0 "$pid" 2>/dev/null; do
    now=$(peak_kib "$pid" 2>/dev/null || echo 0)
    [ "${now:-0}" -gt "$peak" ] && peak=$now
    sleep 0.1
done
wait "$pid" || true
figure "headless peak memory, 8 trays baking" "-" "$((peak / 1024)) MiB"
