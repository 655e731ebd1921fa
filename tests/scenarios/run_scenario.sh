#!/usr/bin/env bash
# Plays a headless script and checks what it printed against NAME.expect: each plain line must appear, in
# that order; a line starting with "! " must not appear between the plain lines around it.
set -euo pipefail
game=$1 script=$2 expect=$3
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$game" --headless --script "$script" >"$out"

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
