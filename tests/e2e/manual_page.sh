#!/usr/bin/env bash
# The manual page ostrena(6), as man shows it, names every option and every script command that --help
# shows: both are written from one table, and this holds them to it.
set -euo pipefail
game=$1 page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }
"$game" --help >"$work/help"
LC_ALL=C MANWIDTH=200 man -l "$page" 2>"$work/man.err" | col -b >"$work/man"
[ -s "$work/man" ] || fail "man shows nothing: $(cat "$work/man.err")"
grep -q '^OSTRENA(6)' "$work/man" || fail "not the page ostrena(6)"
options=$(grep -oE '(^| )-(-[a-z][a-z-]*|[a-zA-Z])\b' "$work/help" | tr -d ' ' | sort -u)
[ -n "$options" ] || fail "--help shows no options"
for option in $options; do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" "$work/man" || fail "the manual page lacks $option"
done
commands=$(sed -n '/^Headless script commands:/,$p' "$work/help" | grep -oE '^  [a-z][a-z-]*' | tr -d ' ')
for command in $commands; do
    grep -qw -- "$command" "$work/man" || fail "the manual page lacks the script command $command"
done
echo "the manual page shows all that --help shows"
