#!/usr/bin/env python3
"""Packs the page's assets into a few packages, each fetched when the game first needs it.

The first package holds what the opening, the floor, the bar, the tutorial and the dialogs show, with the
item lists, the strings and the font, but for the floor's large pictures its first frame does not show
("floor", fetched the moment the game starts, the opening's end waiting for them); its worded pictures come in one package for each language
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
# The floor's large pictures that its first frame does not show (the door covers it): the bread atlas, the
# trophies, the advert window and the pop-up windows. Fetched the moment the game starts; the opening's end
# waits for them.
FLOOR = "floor"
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
    (FLOOR, ["pan-sprite.png", "Trophy.png", "AdWindowSprite.png", "PopUpWindow.png"]),
    ("first", ["*.plist", "*.lproj/*", "fonts/*.otf", "*.png"]),
]
LAST = "more"
FIRST = "first"
# Fetched in this order once the game runs; sounds only once the player has touched the page.
BACKGROUND_ORDER = [FLOOR, FURNISHINGS, "lists", "shop", "map", LAST]
# Fetched as soon as the game starts, without waiting for the service worker to take the page.
SOON = [FLOOR]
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


def picture_size(data):
    """The width and height in a PNG's or a WebP's header, else None."""
    if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
        return [int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")]
    if data[:4] == b"RIFF" and data[8:12] == b"WEBP":
        if data[12:16] == b"VP8L" and data[20] == 0x2F:
            bits = int.from_bytes(data[21:25], "little")
            return [(bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1]
        if data[12:16] == b"VP8X":
            return [int.from_bytes(data[24:27], "little") + 1, int.from_bytes(data[27:30], "little") + 1]
        if data[12:16] == b"VP8 ":
            return [int.from_bytes(data[26:28], "little") & 0x3FFF, int.from_bytes(data[28:30], "little") & 0x3FFF]
    return None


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
        blob, files, sizes = bytearray(), [], {}
        for name in members[group]:
            with open(sources[name], "rb") as f:
                data = f.read()
            files.append([name, len(blob), len(data)])
            blob += data
            if name.endswith(".png"):
                size = picture_size(data)
                if size:
                    sizes[name] = size
                else:
                    print(f"pack_assets: {name}: not a PNG or WebP picture the page can size", file=sys.stderr)
        digest = hashlib.sha256(blob).hexdigest()[:16]
        url = f"ostrena-{group}.{digest}.pack"
        with open(os.path.join(args.out, url), "wb") as f:
            f.write(blob)
        package = {"name": group, "url": url, "size": len(blob), "files": files}
        # A picture asked for before its package is here is made at its size at once, filled on arrival.
        if group != FIRST and sizes:
            package["pictures"] = sizes
        if group in SOON:
            package["soon"] = True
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
