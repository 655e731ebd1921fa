#!/usr/bin/env python3
"""Cuts the game's font down to the characters its texts can show, so the page loads quickly.

The characters are every one in the authored data (item lists, localised strings) and in the game's
sources (texts the code puts together), plus printable ASCII for numbers and names. The result is one
OpenType face, written with pyftsubset from Debian's fonttools.

usage: subset_font.py SOURCE_ROOT FONT_COLLECTION FACE_INDEX OUTPUT
"""
import pathlib
import subprocess
import sys

TEXT_SUFFIXES = {".plist", ".strings", ".txt", ".cpp", ".h"}
TEXT_DIRS = ("assets", "Classes")


def characters(root: pathlib.Path) -> str:
    found = {chr(c) for c in range(0x20, 0x7F)}
    # The ellipsis and the replacement character stand in for cut or broken text.
    found.update("\u2026\ufffd")
    for folder in TEXT_DIRS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                found.update(path.read_text(encoding="utf-8", errors="ignore"))
    return "".join(sorted(c for c in found if c.isprintable() and c != "\x7f"))


def main() -> int:
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    root, font, face, output = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3], pathlib.Path(sys.argv[4])
    text = characters(root)
    output.parent.mkdir(parents=True, exist_ok=True)
    text_file = output.with_suffix(".chars.txt")
    text_file.write_text(text, encoding="utf-8")
    subprocess.run(["pyftsubset", font, f"--font-number={face}", f"--text-file={text_file}",
                    f"--output-file={output}", "--layout-features=*", "--name-IDs=*", "--notdef-outline"],
                   check=True)
    text_file.unlink()
    print(f"subset_font: {len(text)} characters, {output.stat().st_size // 1024} KB in {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
