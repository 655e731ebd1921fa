#!/usr/bin/env bash
# Plays a headless script and checks what it printed against NAME.expect: each plain line must appear, in
# that order; a line starting with "! " must not appear between the plain lines around it. The game must
# log no warning or error on the way (a picture asked for before its atlas is loaded would say so), unless
# the expect file starts with "? warnings" because the script feeds it bad data on purpose.
set -euo pipefail
game=$1 script=$2 expect=$3
out=$(mktemp)
log=$(mktemp)
trap 'rm -f "$out" "$log"' EXIT
# The expectations read the Japanese texts, whatever language the machine running the tests has.
"$game" --headless --script "$script" --lang ja >"$out" 2>"$log"
if ! grep -qx '? warnings' "$expect" && grep -E '^\[ostrena\] (warning|error):' "$log"; then
    echo "the game logged the problems above"
    exit 1
fi

rest=$(cat "$out")
absent=()
check_absent() {  # $1: the text between two plain lines
    for needle in "${absent[@]}"; do
        if grep -qF -- "$needle" <<<"$1"; then
            echo "found what must not be there: $needle"
            exit 1
        fi
    done
    absent=()
}
while IFS= read -r line; do
    [ -z "$line" ] && continue
    [ "$line" = "? warnings" ] && continue
    if [[ $line == "! "* ]]; then
        absent+=("${line#! }")
        continue
    fi
    if [[ $rest != *"$line"* ]]; then
        echo "missing (in order): $line"
        exit 1
    fi
    before=${rest%%"$line"*}
    [ ${#absent[@]} -eq 0 ] || check_absent "$before"
    rest=${rest#*"$line"}
done <"$expect"
[ ${#absent[@]} -eq 0 ] || check_absent "$rest"
