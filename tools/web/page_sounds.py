#!/usr/bin/env python3
"""Makes the page's sounds smaller to fetch, in the page's copy of the assets.

Each WAV effect is packed losslessly as FLAC under its own name: the browser decodes a sound by its
content, not its name, and reads FLAC in every engine a phone runs, so the game asks for the same file and
hears the same samples (flac checks each encoding against its source). The generator's page files (the
music at the page's lower bit rate) replace the game's files of the same names. Either is kept only where
it is smaller. FLAC encoding is slow at its best settings, so each result is kept in CACHE under its
source's SHA-256. A file that cannot be made smaller is logged and packed as it is.

usage: page_sounds.py ASSETS PAGE_FILES CACHE
ASSETS is the page's asset directory (changed in place), PAGE_FILES the generator's page files directory.
"""
import concurrent.futures
import hashlib
import os
import pathlib
import shutil
import subprocess
import sys

# The strongest lossless settings; no padding or seek table, which a sound read whole never uses.
FLAC = ["flac", "--silent", "--best", "--exhaustive-model-search", "--qlp-coeff-precision-search",
        "--no-padding", "--no-seektable", "--verify"]


def say(text):
    print(f"page_sounds.py: {text}", file=sys.stderr)


def as_flac(wav: pathlib.Path, cache: pathlib.Path):
    """The FLAC bytes of the WAV, from the cache or encoded now; None when flac fails."""
    kept = cache / (hashlib.sha256(wav.read_bytes()).hexdigest() + ".flac")
    if not kept.is_file():
        partial = kept.with_suffix(".part")
        try:
            subprocess.run(FLAC + ["--force", "-o", str(partial), str(wav)], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE)
        except (OSError, subprocess.CalledProcessError) as error:
            why = getattr(error, "stderr", None)
            why = why.decode(errors="replace").strip() if why else str(error)
            say(f"flac failed on {wav} ({why}); it is packed as it is")
            partial.unlink(missing_ok=True)
            return None
        partial.replace(kept)
    return kept.read_bytes()


def replace_if_smaller(target: pathlib.Path, smaller: bytes) -> bool:
    if len(smaller) >= target.stat().st_size:
        return False
    target.write_bytes(smaller)
    return True


def kb(n):
    return f"{n / 1024:.0f} KB"


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    assets, page_files, cache = (pathlib.Path(a) for a in sys.argv[1:])
    cache.mkdir(parents=True, exist_ok=True)

    wavs = sorted(assets.rglob("*.wav"))
    before = sum(w.stat().st_size for w in wavs)
    packed = 0
    if wavs and shutil.which("flac") is None:
        say("flac is not installed (scripts/deps installs Debian's flac); the effects are packed as WAV")
    elif wavs:
        jobs = int(os.environ.get("OSTRENA_BUILD_JOBS", "8"))
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
            for wav, flac in zip(wavs, pool.map(lambda w: as_flac(w, cache), wavs)):
                if flac is not None and replace_if_smaller(wav, flac):
                    packed += 1
    after = sum(w.stat().st_size for w in wavs)
    say(f"{packed} of {len(wavs)} WAV effects packed as FLAC ({kb(before)} -> {kb(after)})")

    if not page_files.is_dir():
        say(f"{page_files} is missing; the page carries the game's own music")
        return 0
    for own in sorted(p for p in page_files.iterdir() if p.is_file()):
        target = assets / own.name
        if not target.is_file():
            say(f"{own.name} of {page_files} is no file of the game's; left out")
            continue
        size = target.stat().st_size
        if replace_if_smaller(target, own.read_bytes()):
            say(f"{own.name} is the page's own ({kb(size)} -> {kb(own.stat().st_size)})")
        else:
            say(f"{own.name} of {page_files} is no smaller than the game's; the game's is packed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
