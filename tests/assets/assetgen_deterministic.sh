#!/usr/bin/env bash
# The asset generator gives the same bytes on every run: generate again and compare with the build's copy,
# the page's own files included.
set -euo pipefail
assetgen=$1 authored=$2 built=$3 built_page=$4
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$assetgen" "$authored" "$fresh/iPhone" "$fresh/sheets" "$fresh/page" >/dev/null
diff -r -q "$built" "$fresh/iPhone"
diff -r -q "$built_page" "$fresh/page"
