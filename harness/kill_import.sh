#!/usr/bin/env bash
# Kills `ostrena --import-save` with SIGKILL at random moments, over and over, and checks after each kill
# that the save is either the old bakery or the imported one, whole: never a mix of the two.
#
#   harness/kill_import.sh BUILD_DIR KILLS [SEED]
set -euo pipefail
build=$(cd "$1" && pwd) kills=$2 seed=${3:-1}
game=$build/ostrena
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
RANDOM=$seed
export OSTRENA_ASSETS=${OSTRENA_ASSETS:-$build/iPhone} SDL_AUDIODRIVER=dummy
# A killed process leaves what it allocated; that is the point here, not a leak.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# Two bakeries that differ in every key they share, the imported one with many keys more so that its
# transaction is long enough to be cut in the middle.
bakery() {
    local dir=$1 money=$2 level=$3 extra=$4
    {
        echo "set-store tutorial1 bool true"
        echo "set-store money int $money"
        echo "set-store level int $level"
        for i in $(seq 0 119); do echo "set-store makePanNums$i int $((money + i))"; done
        for i in $(seq 1 "$extra"); do echo "set-store zNote$i string $money-$i"; done
    } >"$work/make.script"
    "$game" --headless --script "$work/make.script" --data-dir "$dir" >/dev/null 2>&1
    "$game" --export-save "$dir.json" --data-dir "$dir" >/dev/null 2>&1
}
bakery "$work/old" 100 2 0
bakery "$work/new" 987654 31 3000
entries() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))["entries"], sort_keys=True))' "$1"; }
old=$(entries "$work/old.json")
new=$(entries "$work/new.json")

whole=0 cut=0
for round in $(seq "$kills"); do
    rm -rf "$work/save"
    cp -r "$work/old" "$work/save"
    "$game" --import-save "$work/new.json" --data-dir "$work/save" >/dev/null 2>"$work/import.log" &
    pid=$!
    # From the start of the process to past the end of the import.
    sleep "0.$(printf '%03d' $((RANDOM % 600)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -f "$work/check.json"
    if ! "$game" --export-save "$work/check.json" --data-dir "$work/save" >/dev/null 2>"$work/check.log"; then
        echo "kill $round (import): the save cannot be read afterwards"
        cat "$work/check.log" "$work/import.log"
        exit 1
    fi
    now=$(entries "$work/check.json")
    if [ "$now" = "$old" ]; then
        cut=$((cut + 1))
    elif [ "$now" = "$new" ]; then
        whole=$((whole + 1))
    else
        echo "kill $round (import): the save is neither the old bakery nor the imported one"
        python3 - "$work/check.json" "$work/old.json" "$work/new.json" <<'PY'
import json, sys
now, old, new = (json.load(open(p))["entries"] for p in sys.argv[1:])
print("keys like the old:", sum(1 for k in now if old.get(k) == now[k]), "like the new:",
      sum(1 for k in now if new.get(k) == now[k]), "of", len(now))
PY
        exit 1
    fi
done
echo "$kills SIGKILLs during imports: the old bakery $cut times, the imported one $whole times, never a mix"
