#!/usr/bin/env python3
"""Packs the page's assets into a few packages, each fetched when the game first needs it.

The first package holds what the opening, the floor, the bar, the tutorial and the dialogs show, with the
item lists, the strings and the font; its worded pictures come in one package for each language
("first-en", "first-ja"), of which the page waits only for the one it plays. The floors and walls a new
bakery does not have yet come in "furnishings", which the page waits for only when the save has one of
them on the floor. The game starts once these have arrived. The lists' pictures (the recipe chooser, the
records), the shop and the map follow in the background, in that order, each a package of its own that the
game asks for before it opens what shows it; the shop's waits for the furnishings it sells, and the lists'
(which the other menu, where the language is chosen, opens with) for the other language's words. The
sounds come after the player's first touch, since a page may play none before it. A file no group names
goes to the last package, logged.

usage: pack_assets.py ASSETS OUT [--languages LOCALIZED_IMAGES]
writes OUT/ostrena-NAME.HASH.pack for each package and OUT/packages.js, which lists them with their files.
LOCALIZED_IMAGES is the generator's table of worded pictures ("image<TAB>en|ja<TAB>text").
"""
import argparse
import fnmatch
import hashlib
import json
import os
import sys

FURNISHINGS = "furnishings"
# Where each file goes, the first pattern that matches winning; "first" is the first package and
# "sounds" waits for the first touch. The order is the order the background fetches them in.
GROUPS = [
    ("sounds", ["*.mp3", "*.wav"]),
    # The lists' paper, backdrop, atlas and recipe cards: the recipe chooser, the records, the other menu
    # and the shop wait for them.
    ("lists", ["anime-sprites*", "shopLayer-bg-window.png", "PerLayer-bg3.png", "AnotherLayerUI*", "Another-bg1.png"]),
    ("shop", ["ShopLayer*", "tutorial-bg*.png", "tutorial-string2*", "tutorial2-1*"]),
    ("map", ["buttleLayer*", "tizu*", "tutorial-string3*", "tutorial3-1*", "YesNoLayer-bg-buttle.png"]),
    # The floors and walls after the ones a bakery opens with.
    (FURNISHINGS, ["yuka-00[1-9].png", "kabe-00[1-9].png"]),
    ("first", ["*.plist", "*.lproj/*", "fonts/*.otf", "*.png"]),
]
LAST = "more"
FIRST = "first"
# Fetched in this order once the game runs; sounds only once the player has touched the page.
BACKGROUND_ORDER = [FURNISHINGS, "lists", "shop", "map", LAST]
SOUNDS = "sounds"
# The save's keys that name the floor and the wall, with the values a new bakery has: a save holding any
# other value shows a picture of the furnishings package on the floor, so the page waits for it.
FURNISHINGS_UNLESS_SAVED = {"yukaFlagNum": "int:20", "kabeFlagNum": "int:25"}
# A package opened only once another has arrived: the shop sells the furnishings, and the lists' other
# menu switches the language (the page adds the language it does not play).
NEEDS = {"shop": [FURNISHINGS]}
# The desktop's own files: its full font collection, its window icons and the generator's list.
LEFT_OUT = ["fonts/*.ttc", "ostrena-icon*", "asset-manifest.txt", "page-*", "fonts/LICENSE*"]


def group_of(name):
    for group, patterns in GROUPS:
        if any(fnmatch.fnmatch(name, pattern) for pattern in patterns):
            return group
    return LAST


def read_languages(path):
    """The language of each worded picture, by file name."""
    languages = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 2 or not fields[0] or not fields[1]:
                if line.strip():
                    print(f"pack_assets: {path}:{number}: not image<TAB>language<TAB>text; skipped", file=sys.stderr)
                continue
            languages[fields[0]] = fields[1]
    return languages


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("assets")
    parser.add_argument("out")
    parser.add_argument("--languages", help="the generator's localized_images.txt")
    args = parser.parse_args()
    languages = read_languages(args.languages) if args.languages else {}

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
        if group == FIRST and name in languages:
            group = f"{FIRST}-{languages[name]}"
        members.setdefault(group, []).append(name)
    spoken = sorted(g for g in members if g.startswith(FIRST + "-"))

    packages = []
    for group in [FIRST] + spoken + BACKGROUND_ORDER + [SOUNDS]:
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
        package = {"name": group, "url": url, "size": len(blob), "files": files}
        if group in spoken:
            package["language"] = group[len(FIRST) + 1:]
        if group == FURNISHINGS:
            package["unlessSaved"] = FURNISHINGS_UNLESS_SAVED
        if group in NEEDS:
            package["needs"] = NEEDS[group]
        packages.append(package)

    with open(os.path.join(args.out, "packages.js"), "w") as f:
        f.write("// The page's asset packages, written by scripts/web: the first, the words of the language played\n"
                "// and the furnishings a save shows are loaded before the game starts, the sounds after the first\n"
                "// touch, the others in the background in this order.\n")
        f.write("globalThis.ostrenaPackages = " + json.dumps(packages, separators=(",", ":")) + ";\n")
    for p in packages:
        print(f"pack_assets: {p['url']}: {len(p['files'])} files, {p['size'] // 1024} KB")


if __name__ == "__main__":
    main()
