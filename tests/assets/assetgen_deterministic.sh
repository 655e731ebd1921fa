#!/usr/bin/env bash
# The asset generator gives the same bytes on every run: generate again and compare with the build's copy.
set -euo pipefail
assetgen=$1 authored=$2 built=$3
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$assetgen" "$authored" "$fresh/iPhone" "$fresh/sheets" >/dev/null
diff -r -q "$built" "$fresh/iPhone"
