#!/usr/bin/env bash
# A headless run plays the language the window would: --lang when given, else the desktop's locale (LC_ALL,
# then LC_MESSAGES, then LANG), and English where the locale names no language (C, C.UTF-8, POSIX, unset).
# The floor's name board shows which: its Japanese picture ends in -ja.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

printf 'frames 30\ndump-tree\n' >"$work/floor.script"
board_en='"frame": "MainLayer-bord.png"'
board_ja='"frame": "MainLayer-bord-ja.png"'

# LANG | LC_MESSAGES | LC_ALL | --lang | language played ("-" leaves the variable unset)
cases=(
    "ja_JP.UTF-8 - - - ja"
    "en_GB.UTF-8 - - - en"
    "C - - - en"
    "C.UTF-8 - - - en"
    "POSIX - - - en"
    "- - - - en"
    "en_US.UTF-8 ja_JP.UTF-8 - - ja"
    "ja_JP.UTF-8 - C - en"
    "ja_JP.UTF-8 - - en en"
    "C.UTF-8 - - ja ja"
)
for case in "${cases[@]}"; do
    read -r lang messages all option want <<<"$case"
    env_args=(-u LANG -u LC_MESSAGES -u LC_ALL)
    [ "$lang" = - ] || env_args+=("LANG=$lang")
    [ "$messages" = - ] || env_args+=("LC_MESSAGES=$messages")
    [ "$all" = - ] || env_args+=("LC_ALL=$all")
    game_args=(--headless --script "$work/floor.script")
    [ "$option" = - ] || game_args+=(--lang "$option")
    env "${env_args[@]}" "$game" "${game_args[@]}" >"$work/tree" 2>"$work/err" || fail "$case: $(cat "$work/err")"
    case $want in
        en) grep -qF "$board_en" "$work/tree" || fail "$case: did not play English" ;;
        ja) grep -qF "$board_ja" "$work/tree" || fail "$case: did not play Japanese" ;;
    esac
done
echo "the headless language follows --lang, else the locale"
