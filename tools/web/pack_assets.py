#!/usr/bin/env python3
"""Packs the page's assets into a few packages, each fetched when the game first needs it.

The first package holds what the opening, the floor, the bar, the tutorial and the dialogs show, with the
item lists, the strings and the font: the game starts once it has arrived. The lists' pictures (the recipe
chooser, the records), the shop and the map follow in the background, in that order, each a package of its
own that the game asks for before it opens what shows it; the sounds come after the player's first touch, since a page may
play none before it. A file no group names goes to the last package, logged.

usage: pack_assets.py ASSETS OUT
writes OUT/ostrena-NAME.HASH.pack for each package and OUT/packages.js, which lists them with their files.
"""
import argparse
import fnmatch
import hashlib
import json
import os
import sys

# Where each file goes, the first pattern that matches winning; "first" is the first package and
# "sounds" waits for the first touch. The order is the order the background fetches them in.
GROUPS = [
    ("sounds", ["*.mp3", "*.wav"]),
    # The lists' paper, backdrop, atlas and recipe cards: the recipe chooser, the records, the other menu
    # and the shop wait for them.
    ("lists", ["anime-sprites*", "shopLayer-bg-window.png", "PerLayer-bg3.png", "AnotherLayerUI*", "Another-bg1.png"]),
    ("shop", ["ShopLayer*", "tutorial-bg*.png", "tutorial-string2*", "tutorial2-1*"]),
    ("map", ["buttleLayer*", "tizu*", "tutorial-string3*", "tutorial3-1*", "YesNoLayer-bg-buttle.png"]),
    ("first", ["*.plist", "*.lproj/*", "fonts/*.otf", "*.png"]),
]
LAST = "more"
FIRST = "first"
# Fetched in this order once the game runs; sounds only once the player has touched the page.
BACKGROUND_ORDER = ["lists", "shop", "map", LAST]
SOUNDS = "sounds"
# The desktop's own files: its full font collection, its window icons and the generator's list.
LEFT_OUT = ["fonts/*.ttc", "ostrena-icon*", "asset-manifest.txt", "page-*", "fonts/LICENSE*"]


def group_of(name):
    for group, patterns in GROUPS:
        if any(fnmatch.fnmatch(name, pattern) for pattern in patterns):
            return group
    return LAST


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("assets")
    parser.add_argument("out")
    args = parser.parse_args()

    names = []
    for root, _, files in os.walk(args.assets):
        for f in files:
            name = os.path.relpath(os.path.join(root, f), args.assets)
            if not any(fnmatch.fnmatch(name, pattern) for pattern in LEFT_OUT):
                names.append(name)
    names.sort()

    sources = {name: os.path.join(args.assets, name) for name in names}
    members = {}
    for name in names:
        group = group_of(name)
        if group == LAST:
            print(f"pack_assets: {name} belongs to no screen's package; it is fetched last", file=sys.stderr)
        members.setdefault(group, []).append(name)

    packages = []
    for group in [FIRST] + BACKGROUND_ORDER + [SOUNDS]:
        if group not in members:
            continue
        blob, files = bytearray(), []
        for name in members[group]:
            with open(sources[name], "rb") as f:
                data = f.read()
            files.append([name, len(blob), len(data)])
            blob += data
        digest = hashlib.sha256(blob).hexdigest()[:16]
        url = f"ostrena-{group}.{digest}.pack"
        with open(os.path.join(args.out, url), "wb") as f:
            f.write(blob)
        packages.append({"name": group, "url": url, "size": len(blob), "files": files})

    with open(os.path.join(args.out, "packages.js"), "w") as f:
        f.write("// The page's asset packages, written by scripts/web: the first is loaded before the game starts,\n"
                "// the sounds after the first touch, the others in the background in this order.\n")
        f.write("globalThis.ostrenaPackages = " + json.dumps(packages, separators=(",", ":")) + ";\n")
    for p in packages:
        print(f"pack_assets: {p['url']}: {len(p['files'])} files, {p['size'] // 1024} KB")


if __name__ == "__main__":
    main()
