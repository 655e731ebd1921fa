#!/usr/bin/env bash
# The command line as people expect it: long options with their value after a space or an "=", -h and -V,
# and every bad option, value or argument named in one line, "ostrena: REASON", before the usage and the
# hint, with exit code 2. --data-dir makes a folder that is missing.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }
printf 'frames 30\ndump-tree\n' >"$work/ok.script"
ok=$work/ok.script

# arguments | the first line of standard error
bad_cases=(
    "--foo|unknown option --foo"
    "--foo=1|unknown option --foo"
    "-x|unknown option -x"
    "--he|option --he is ambiguous: --headless, --help"
    "--lang|option --lang needs a value"
    "--lang=fr|--lang must be ja or en, not 'fr'"
    "--lang fr|--lang must be ja or en, not 'fr'"
    "--lang=|--lang must be ja or en, not ''"
    "--classic=1|option --classic takes no value"
    "--help=yes|option --help takes no value"
    "--data-dir=|--data-dir needs a value"
    "--headless|--headless needs --script FILE"
    "--headless --script|option --script needs a value"
    "--headless --script $ok --seed=abc|--seed must be a whole number from 0 to 18446744073709551615, not 'abc'"
    "--headless --script $ok --seed -1|--seed must be a whole number from 0 to 18446744073709551615, not '-1'"
    "--headless --script $ok stray|unexpected argument 'stray'"
)
for case in "${bad_cases[@]}"; do
    args=${case%%|*} reason=${case#*|}
    status=0
    # shellcheck disable=SC2086 # the arguments are split on purpose
    "$game" $args >"$work/out" 2>"$work/err" </dev/null || status=$?
    [ "$status" -eq 2 ] || fail "'$args' exited $status, not 2"
    [ "$(sed -n 1p "$work/err")" = "ostrena: $reason" ] || fail "'$args' said: $(sed -n 1p "$work/err"), not: ostrena: $reason"
    [ "$(grep -c '^usage: ostrena' "$work/err")" -eq 1 ] || fail "'$args' gave no usage: $(cat "$work/err")"
    grep -q "^Try 'ostrena --help'" "$work/err" || fail "'$args' gave no hint"
    [ ! -s "$work/out" ] || fail "'$args' printed on standard output"
done

# Good forms: the value after a space or an "=", the short switches.
for form in "--lang en" "--lang=en"; do
    # shellcheck disable=SC2086
    "$game" --headless --script "$ok" $form >"$work/tree" 2>"$work/err" || fail "'$form' failed: $(cat "$work/err")"
    grep -qF '"frame": "MainLayer-bord.png"' "$work/tree" || fail "'$form' did not play English"
done
"$game" --headless --script="$ok" --lang=ja --seed=7 >"$work/tree" 2>"$work/err" || fail "the = forms failed: $(cat "$work/err")"
grep -qF '"frame": "MainLayer-bord-ja.png"' "$work/tree" || fail "--lang=ja did not play Japanese"
for help in -h --help; do
    "$game" "$help" >"$work/help" || fail "$help failed"
    grep -q '^Headless runs:' "$work/help" || fail "$help does not group the options"
done
[ "$("$game" -V)" = "$("$game" --version)" ] || fail "-V and --version differ"

# A missing data folder, several levels deep, is made.
"$game" --headless --script "$ok" --data-dir "$work/new/save/here" >/dev/null 2>"$work/err" ||
    fail "a missing --data-dir stopped the game: $(cat "$work/err")"
[ -f "$work/new/save/here/ostrena.sqlite" ] || fail "the missing --data-dir was not made"
echo "the command line reads as people expect"
