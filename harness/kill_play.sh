#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of play, over and over on one save, and checks before
# each next launch that every store write that had returned before the kill is there, and that the ring
# of backups never holds fewer copies than it did.
#
#   harness/kill_play.sh BUILD_DIR KILLS MODE [SEED]     MODE: headless or window (the real window under Xvfb),
#                                                        or import (kills during `ostrena --import-save`)
#
# Headless rounds replay random-play scripts (every screen, relaunches and time away); window rounds click
# at random in the real window with xdotool. Some headless rounds play on a full disk (a preloaded library
# fails the save directory's writes with ENOSPC, and room may come back before the kill); others start with
# the store deleted, so the launch restores it from the newest backup, and what that backup holds is what
# must be there from then on. Exit 0 when every write survived every kill.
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
full_disk_library=$build/libfull_disk_preload.so
full_flag=$work/disk-is-full
# The most copies the ring of backups has held; a launch may add one, nothing may take one away.
ring=0
backups() { find "$save" -maxdepth 1 -name 'ostrena.sqlite.backup-*' ! -name '*.partial*' 2>/dev/null | wc -l; }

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

writes=0 full_rounds=0 restore_rounds=0
for round in $(seq "$kills"); do
    kind=plain
    if [ "$mode" = headless ] && [ -f "$save/ostrena.sqlite.backup-1" ]; then
        case $((RANDOM % 6)) in
            0) kind=full ;;
            1) kind=restore ;;
        esac
    fi
    preload=()
    rm -f "$full_flag"
    if [ "$kind" = full ]; then
        full_rounds=$((full_rounds + 1))
        touch "$full_flag"
        preload=(env LD_PRELOAD="$full_disk_library" OSTRENA_FULL_DISK_DIR="$save" OSTRENA_FULL_DISK_FLAG="$full_flag"
            ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0")
    elif [ "$kind" = restore ]; then
        restore_rounds=$((restore_rounds + 1))
        # The save is lost; the newest backup that is whole comes back, and from now on it is what was kept.
        newest=""
        for n in 1 2 3 4 5; do
            if "$check" --trace-of "$save/ostrena.sqlite.backup-$n" >"$work/trace.next" 2>/dev/null; then
                newest=$n
                break
            fi
        done
        if [ -n "$newest" ]; then
            rm -f "$save/ostrena.sqlite" "$save/ostrena.sqlite-wal" "$save/ostrena.sqlite-shm"
            mv "$work/trace.next" "$work/trace"
        fi
    fi
    if [ "$mode" = headless ]; then
        "${preload[@]}" "$game" --headless --script "$work/play$((RANDOM % 2 + 1)).script" --data-dir "$save" \
            --seed "$round" >/dev/null 2>"$work/game.log" &
        pid=$!
        if [ "$kind" = restore ]; then
            # Within the restore itself, or just after.
            sleep "0.$((RANDOM % 300))"
        elif [ "$kind" = full ] && [ $((RANDOM % 2)) = 0 ]; then
            # Room comes back while it plays: what it kept in memory is written.
            sleep "$((RANDOM % 2)).$((RANDOM % 1000))"
            rm -f "$full_flag"
            sleep "$((RANDOM % 2)).$((RANDOM % 1000))"
        else
            # Anywhere from the launch itself to a few seconds into play.
            sleep "$((RANDOM % 3)).$((RANDOM % 1000))"
        fi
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
    rm -f "$full_flag"
    now=$(backups)
    if [ "$now" -lt "$ring" ]; then
        echo "kill $round ($mode, $kind): the ring of backups shrank from $ring to $now"
        ls -la "$save"
        tail -20 "$work/game.log"
        exit 1
    fi
    ring=$now
    [ -f "$save/ostrena.sqlite" ] || continue
    if ! out=$("$check" "$work/trace" "$save/ostrena.sqlite" 2>&1); then
        echo "kill $round ($mode, $kind): a write that had returned is lost"
        echo "$out"
        tail -20 "$work/game.log"
        exit 1
    fi
    writes=$(grep -c '^D$' "$work/trace" || true)
done
echo "$kills SIGKILLs ($mode; $full_rounds on a full disk, $restore_rounds restoring a lost store): all $writes" \
    "returned writes present at every next launch, the ring of backups never smaller"
