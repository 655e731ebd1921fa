#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of play, over and over on one save, and checks before
# each next launch that every store write that had returned before the kill is there.
#
#   harness/kill_play.sh BUILD_DIR KILLS MODE [SEED]     MODE: headless or window (the real window under Xvfb),
#                                                        or import (kills during `ostrena --import-save`)
#
# Headless rounds replay random-play scripts (every screen, relaunches and time away); window rounds click
# at random in the real window with xdotool. Exit 0 when every write survived every kill.
set -euo pipefail
if [ "${3:-}" = import ]; then exec "$(dirname "$0")/kill_import.sh" "$1" "$2" "${4:-1}"; fi
build=$(cd "$1" && pwd) kills=$2 mode=$3 seed=${4:-1}
game=$build/ostrena check=$build/check_writes
work=$(mktemp -d)
# The window keeps its log file here, not in the home folder of whoever runs this.
export XDG_STATE_HOME=$work/state
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
RANDOM=$seed
export OSTRENA_ASSETS=${OSTRENA_ASSETS:-$build/iPhone} SDL_AUDIODRIVER=dummy
# A killed process leaves what it allocated; that is the point here, not a leak.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export OSTRENA_WRITE_TRACE=$work/trace
save=$work/save

if [ "$mode" = headless ]; then
    for s in 1 2; do
        "$build/random_play" --seed $((seed * 10 + s)) --touches 600 --quiet --script-out "$work/play$s.script" \
            --data-dir "$work/gen$s" >/dev/null 2>&1 || true
    done
elif [ "$mode" = window ]; then
    display=:$((100 + RANDOM % 400))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
    export DISPLAY=$display
else
    echo "usage: kill_play.sh BUILD_DIR KILLS headless|window|import [SEED]" >&2
    exit 2
fi

writes=0
for round in $(seq "$kills"); do
    if [ "$mode" = headless ]; then
        "$game" --headless --script "$work/play$((RANDOM % 2 + 1)).script" --data-dir "$save" --seed "$round" \
            >/dev/null 2>"$work/game.log" &
        pid=$!
        # Anywhere from the launch itself to a few seconds into play.
        sleep "$((RANDOM % 3)).$((RANDOM % 1000))"
    else
        "$game" --data-dir "$save" --lang en >/dev/null 2>"$work/game.log" &
        pid=$!
        sleep 1.5
        window=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
        for _ in $(seq $((RANDOM % 12))); do
            if [ -n "$window" ]; then
                xdotool mousemove --window "$window" $((RANDOM % 640)) $((RANDOM % 1024)) click 1 2>/dev/null || true
            fi
            sleep "0.$((RANDOM % 400))"
        done
    fi
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -f "$save/ostrena.sqlite" ] || continue
    if ! out=$("$check" "$work/trace" "$save/ostrena.sqlite" 2>&1); then
        echo "kill $round ($mode): a write that had returned is lost"
        echo "$out"
        tail -20 "$work/game.log"
        exit 1
    fi
    writes=$(grep -c '^D$' "$work/trace" || true)
done
echo "$kills SIGKILLs ($mode): all $writes returned writes present at every next launch"
