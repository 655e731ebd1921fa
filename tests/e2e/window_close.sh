#!/usr/bin/env bash
# The desktop game in a real window under Xvfb: it starts, keeps drawing, and when it is told to end
# (as closing the window does) it runs the background bookkeeping first and exits cleanly. Its terminal
# stays quiet: the sound system it probes (ALSA finding no card here) prints nothing of its own before the
# game's line about sound, and the desktop's missing ads are said once for each kind of call.
set -euo pipefail
game=$1
work=$(mktemp -d)
# The window keeps its log file here, not in the home folder of whoever runs this.
export XDG_STATE_HOME=$work/state
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done

# The window pulls in X and GL drivers loaded at run time whose own allocations leak detection cannot
# attribute; headless tests keep leak detection for our code.
DISPLAY=$display SDL_AUDIODRIVER=alsa ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$game" --data-dir "$work/save" --lang en >"$work/game.log" 2>&1 &
game_pid=$!
sleep 5
if ! kill -0 "$game_pid" 2>/dev/null; then
    echo "the game ended on its own:"; cat "$work/game.log"; exit 1
fi
# SDL turns SIGTERM into the quit event a closed window sends.
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "the game exited with $status:"; cat "$work/game.log"; exit 1
fi
background=$(sqlite3 "$work/save/ostrena.sqlite" "select value from entries where key = 'isBackground'")
went=$(sqlite3 "$work/save/ostrena.sqlite" "select value from entries where key = 'previousgametime'")
if [ "$background" != "1" ] || [ -z "$went" ]; then
    echo "closing did not run the background hook (isBackground=$background previousgametime=$went)"
    cat "$work/game.log"; exit 1
fi
if grep -q '^ALSA lib' "$work/game.log"; then
    echo "the sound system's probing reached the terminal:"; cat "$work/game.log"; exit 1
fi
grep -Eq '^\[ostrena\] info: audio: (.*sound is silent|playing through)' "$work/game.log" ||
    { echo "the game did not say how sound plays:"; cat "$work/game.log"; exit 1; }
# A window run keeps its log file, as the terminal showed it.
grep -q 'info: first frame shown' "$work/state/ostrena/ostrena.log" ||
    { echo "the window run's log file lacks its lines:"; cat "$work/state/ostrena/ostrena.log"; exit 1; }
repeated=$(grep 'no ads on the desktop' "$work/game.log" | sort | uniq -d)
[ -z "$repeated" ] || { echo "said more than once: $repeated"; exit 1; }
echo "window game ran and closed through the background hook"
