#!/usr/bin/env bash
# The headless game refuses what it cannot read instead of playing something else: bad --seed values
# give the usage and exit 2, bad script numbers stop the run at their line with exit 3, a directory is no
# script; and SIGTERM or SIGINT end a long run soon, through the background bookkeeping, store intact.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap '[ -z "${writer:-}" ] || kill "$writer" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

printf 'frames 1\n' >"$work/ok.script"
for seed in abc "" -1 1e99 18446744073709551616 " 5" 0x10; do
    status=0
    "$game" --headless --script "$work/ok.script" --seed "$seed" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "--seed '$seed' exited $status, not 2: $(cat "$work/err")"
    grep -q '^usage: ostrena' "$work/err" || fail "--seed '$seed' gave no usage: $(cat "$work/err")"
done
"$game" --headless --script "$work/ok.script" --seed 18446744073709551615 || fail "the largest seed is refused"

status=0
"$game" --headless --script "$work" >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "--script DIR exited $status: $(cat "$work/err")"

# Each bad line stops the run with FILE:2: and exit 3; the store it was about to touch is not written.
bad_lines=(
    "wait 1e12" "wait 71582789" "wait -1" "wait nan" "wait inf" "wait 2x"
    "frames 2147483648" "frames -1" "frames 1.5"
    "away 99999999999" "away 1e5" "away 12s"
    "set-store money int 99999999999" "set-store money int 12abc" "set-store money int 1e3" "set-store money int"
    "set-store tutorial1 bool yes" "set-store money float 1"
    "tap 10" "tap 10 nan" "tap 1e40 10" "tap 10 20 30" "press x y"
    "seed -1" "seed 18446744073709551616" "seed abc"
    "screenshot" "dump-store now" "jump 1 2"
)
for bad in "${bad_lines[@]}"; do
    printf 'frames 1\n%s\ndump-store\n' "$bad" >"$work/bad.script"
    status=0
    "$game" --headless --script "$work/bad.script" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 3 ] || fail "'$bad' exited $status, not 3: $(cat "$work/err")"
    grep -q "bad.script:2: " "$work/err" || fail "'$bad' did not name its line: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "'$bad' ran on: $(cat "$work/out")"
done

# Numbers at the ends of their ranges are taken.
printf 'set-store money int -2147483648\nset-store level int 2147483647\nwait 0.5\naway -5\nframes 0\ndump-store\n' \
    >"$work/edges.script"
"$game" --headless --script "$work/edges.script" >"$work/out" 2>"$work/err" || fail "edges: $(cat "$work/err")"
grep -q '"money": {"type": "int", "value": -2147483648}' "$work/out" || fail "edges: $(cat "$work/out")"

# A signal ends a run within moments, through the background bookkeeping, store intact: while it plays a
# script of minutes, and while it waits for the next line of a pipe or FIFO that stays silent (before any
# writer has opened it, or with one holding it open and writing nothing).
printf 'frames 2147483647\n' >"$work/long.script"
mkfifo "$work/fifo"
signal_cases=(
    "long TERM" "long INT"
    "fifo-unopened TERM" "fifo-unopened INT"
    "fifo-silent-writer TERM"
    "pipe INT"
)
for case in "${signal_cases[@]}"; do
    read -r source signal <<<"$case"
    rm -rf "$work/save"
    args=(--headless --data-dir "$work/save")
    case $source in
        long) "$game" "${args[@]}" --script "$work/long.script" >/dev/null 2>"$work/err" & ;;
        fifo-unopened) "$game" "${args[@]}" --script "$work/fifo" >/dev/null 2>"$work/err" & ;;
        fifo-silent-writer)
            exec 7<>"$work/fifo"
            "$game" "${args[@]}" --script "$work/fifo" >/dev/null 2>"$work/err" &
            ;;
        pipe)
            # A pipe whose writer stays silent; the writer goes with the test.
            exec 8< <(exec sleep 600 2>/dev/null)
            writer=$!
            "$game" "${args[@]}" --script /dev/stdin <&8 >/dev/null 2>"$work/err" &
            ;;
    esac
    pid=$!
    for _ in $(seq 100); do
        [ -s "$work/save/ostrena.sqlite" ] && break
        sleep 0.1
    done
    sleep 1
    kill "-$signal" "$pid"
    status=0
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        fail "$source: SIG$signal did not end the run within 10 s"
    fi
    wait "$pid" || status=$?
    [ "$source" != fifo-silent-writer ] || exec 7>&-
    if [ "$source" = pipe ]; then
        kill "$writer"
        exec 8<&-
    fi
    case $signal in TERM) want=143 ;; INT) want=130 ;; esac
    [ "$status" -eq "$want" ] || fail "$source: SIG$signal: exit $status, not $want: $(cat "$work/err")"
    background=$(sqlite3 "$work/save/ostrena.sqlite" "select value from entries where key = 'isBackground'")
    [ "$background" = 1 ] || fail "$source: SIG$signal: the background hook did not run"
    [ "$(sqlite3 "$work/save/ostrena.sqlite" 'pragma quick_check')" = ok ] || fail "$source: SIG$signal: damaged store"
done

# A FIFO's writer may come after the game has started: its lines play, and its closing ends the script.
rm -rf "$work/save"
"$game" --headless --script "$work/fifo" --data-dir "$work/save" >"$work/out" 2>"$work/err" &
pid=$!
sleep 1
printf 'set-store money int 777\ndump-store\n' >"$work/fifo"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "a late FIFO writer: exit $status: $(cat "$work/err")"
grep -q '"money": {"type": "int", "value": 777}' "$work/out" || fail "a late FIFO writer was not played: $(cat "$work/out")"
echo "bad input refused, signals end the run cleanly"
