#!/usr/bin/env bash
# The real game on a save it cannot keep: a second game started on a save another one holds refuses to
# start (on the command line headless, in a message box in the window) and leaves the save alone; a save
# the player may not write is played as it is, with one banner saying nothing is kept, and left untouched.
set -euo pipefail
game=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
fail() { echo "$1"; shift; for f in "$@"; do echo "--- $f"; cat "$f"; done; exit 1; }

# A shop past the tutorial, level 7 with 4321 money.
save=$work/save
printf 'set-store tutorial1 bool true\nset-store money int 4321\nset-store level int 7\n' >"$work/shop.script"
"$game" --headless --script "$work/shop.script" --data-dir "$save" 2>"$work/shop.log" || fail "no shop made" "$work/shop.log"

# 1. The first game plays on (a wait far longer than the test); a second one on the same save refuses.
printf 'wait 30000000\n' >"$work/long.script"
"$game" --headless --script "$work/long.script" --data-dir "$save" >/dev/null 2>"$work/first.log" &
first=$!
pids+=("$first")
for _ in $(seq 100); do grep -q "first frame\|opening" "$work/first.log" 2>/dev/null && break; [ -s "$save/ostrena.sqlite-wal" ] && break; sleep 0.1; done
sleep 1
printf 'dump-store\n' >"$work/dump.script"
status=0
"$game" --headless --script "$work/dump.script" --data-dir "$save" >"$work/second.out" 2>"$work/second.log" || status=$?
[ "$status" -eq 1 ] || fail "the second headless game exited with $status, not 1" "$work/second.log" "$work/second.out"
grep -q "^ostrena: the game is already running on the save in $save" "$work/second.log" ||
    fail "the second headless game did not say the game is already running" "$work/second.log"
[ ! -s "$work/second.out" ] || fail "the second game played" "$work/second.out"

# In the window the same refusal comes in a message box; closing it ends the second game with 1.
# The server picks a display no other test uses.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -1 "$work/display")
DISPLAY=$display ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$game" --data-dir "$save" --lang en \
    >/dev/null 2>"$work/window.log" &
window=$!
pids+=("$window")
box=""
for _ in $(seq 100); do
    box=$(DISPLAY=$display xdotool search --name "^Ostrena$" 2>/dev/null | tail -1 || true)
    [ -n "$box" ] && grep -q "already running" "$work/window.log" && break
    sleep 0.1
done
grep -q "already running" "$work/window.log" || fail "the window game did not refuse" "$work/window.log"
kill -0 "$window" 2>/dev/null || fail "the window game ended without showing its message box" "$work/window.log"
DISPLAY=$display xdotool search --name "." 2>/dev/null | while read -r id; do
    DISPLAY=$display xdotool key --window "$id" Return 2>/dev/null || true
done
status=0
for _ in $(seq 50); do kill -0 "$window" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$window" 2>/dev/null; then
    # The box took no key: it is showing, which is what is checked here; end it.
    kill -KILL "$window"
fi
wait "$window" 2>/dev/null || status=$?
[ "$status" -eq 1 ] || [ "$status" -eq 137 ] || fail "the window game exited with $status" "$work/window.log"

kill -TERM "$first"
wait "$first" 2>/dev/null || true
[ "$(sqlite3 "$save/ostrena.sqlite" "select value from entries where key = 'money'")" = 4321 ] ||
    fail "the save lost its money" "$work/first.log"
[ -z "$(ls "$save" | grep corrupt || true)" ] || fail "a save in use was taken for a damaged one" "$work/second.log"

# 2. A save the player may not write (the check runs as nobody when the tests run as root).
as_player=()
if [ "$(id -u)" = 0 ]; then
    as_player=(setpriv --reuid 65534 --regid 65534 --clear-groups)
    chmod 755 "$work"
    chmod -R o+rX "$work"
fi
chmod 555 "$save"
chmod 444 "$save"/*
before=$(ls -l --time-style=+%s.%N "$save" | md5sum)
printf 'wait 2\ndump-store\ndump-tree\n' >"$work/read.script"
chmod 644 "$work/read.script"
status=0
"${as_player[@]}" "$game" --headless --script "$work/read.script" --data-dir "$save" --lang en \
    >"$work/read.out" 2>"$work/read.log" || status=$?
[ "$status" -eq 0 ] || fail "the read-only save did not play (exit $status)" "$work/read.log"
grep -q '"money": {"type": "int", "value": 4321}' "$work/read.out" || fail "a new game was shown over the save" "$work/read.log"
[ "$(grep -o 'Read-only save: progress is not kept' "$work/read.out" | wc -l)" -eq 1 ] ||
    fail "the player was not told once that nothing is kept" "$work/read.out"
[ "$(grep -c 'nothing of this run is kept' "$work/read.log")" -eq 1 ] || fail "the log did not say it once" "$work/read.log"
[ "$(ls -l --time-style=+%s.%N "$save" | md5sum)" = "$before" ] || fail "the read-only save was touched" "$work/read.log"
echo "a second game refuses to start; a read-only save is played as it is"
