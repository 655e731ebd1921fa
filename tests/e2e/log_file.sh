#!/usr/bin/env bash
# The log file a player sends with a report: $XDG_STATE_HOME/ostrena/ostrena.log holds this run's lines,
# ostrena.log.1 the run before; a damaged asset's warning is in it; a headless run writes it only when
# --log-file asks, and without XDG_STATE_HOME it lives in ~/.local/state/ostrena.
set -euo pipefail
game=$1 assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

# The game's assets with the floor's name board damaged.
cp -rs "$assets" "$work/iPhone"
rm "$work/iPhone/MainLayer-bord.png"
printf 'not a picture' >"$work/iPhone/MainLayer-bord.png"
printf 'set-store tutorial1 bool true\nrelaunch\nwait 4\n' >"$work/floor.script"
# run VARIABLE=VALUE [OPTION...]
run() {
    local variable=$1
    shift
    env -u OSTRENA_ASSETS "$variable" "$game" --headless --script "$work/floor.script" --lang en --assets "$work/iPhone" "$@"
}

state=$work/state
run XDG_STATE_HOME="$state" >/dev/null 2>&1
[ ! -e "$state/ostrena" ] || fail "a headless run wrote a log file unasked"

for launch in 1 2; do
    run XDG_STATE_HOME="$state" --log-file >/dev/null 2>"$work/stderr$launch" ||
        fail "launch $launch: $(cat "$work/stderr$launch")"
    # A line the first run wrote, to tell the two files apart.
    [ "$launch" = 2 ] || echo "first run's end" >>"$state/ostrena/ostrena.log"
done
log=$state/ostrena/ostrena.log
[ -f "$log" ] && [ -f "$log.1" ] || fail "two launches left: $(ls "$state/ostrena")"
grep -q "first run's end" "$log.1" || fail "ostrena.log.1 is not the run before"
if grep -q "first run's end" "$log"; then fail "ostrena.log holds the run before"; fi
grep -Eq '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8} warning: image file unreadable: .*MainLayer-bord\.png' "$log" ||
    fail "the damaged picture's warning is not in the log: $(cat "$log")"
grep -q 'MainLayer-bord.png' "$work/stderr2" || fail "standard error lost the warning"

# Without XDG_STATE_HOME: under the home folder.
env -u XDG_STATE_HOME HOME="$work/home" "$game" --headless --script "$work/floor.script" --log-file >/dev/null 2>&1 ||
    fail "a run with HOME only failed"
[ -s "$work/home/.local/state/ostrena/ostrena.log" ] || fail "no log in ~/.local/state/ostrena"
echo "the log file keeps this run and the one before, with the damaged asset's warning"
