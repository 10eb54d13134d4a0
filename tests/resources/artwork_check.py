#!/usr/bin/python3
"""Runs tools/make_artwork.py into a temporary folder and checks that the committed pictures are
byte for byte what it makes, that each has the size its window asks for, and that every command
image of a strip is drawn and differs from every other."""
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

# File, size, and the cell size when the file is a strip of command images.
EXPECTED = [
    ("toolbar.png", (11 * 14, 14), 14),
    ("toolbar_hires.png", (11 * 37, 37), 37),
    # The handheld's forty and Zoom Extents.
    ("recent_commands.png", (41 * 14, 14), 14),
    ("recent_commands_hires.png", (41 * 37, 37), 37),
    ("prompt_bar.png", (3 * 14, 14), 14),
    ("prompt_bar_hires.png", (3 * 30, 30), 30),
    ("busy.png", (64, 64), None),
    ("about.png", (200, 90), None),
    ("about_hires.png", (400, 180), None),
] + [(f"norvocad_{n}.png", (n, n), None) for n in (16, 32, 48, 64, 128, 256)]


def cells(picture, size):
    return [picture.crop((i * size, 0, (i + 1) * size, size)).tobytes()
            for i in range(picture.width // size)]


def main(tool, committed):
    committed = Path(committed)
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, tool, folder], check=True)
        made = {p.name for p in Path(folder).iterdir()}
        kept = {p.name for p in committed.iterdir()}
        check(made == kept, f"tool makes {sorted(made - kept)}, folder has {sorted(kept - made)} more")
        for name in sorted(made & kept):
            check((Path(folder) / name).read_bytes() == (committed / name).read_bytes(),
                  f"{name} differs from what the tool makes")

    for name, size, cell in EXPECTED:
        picture = Image.open(committed / name).convert("RGBA")
        check(picture.size == size, f"{name} is {picture.size}, not {size}")
        if cell is None:
            check(picture.getextrema()[3][1] == 255, f"{name} is transparent")
            continue
        images = cells(picture, cell)
        blank = bytes(cell * cell * 4)
        for i, image in enumerate(images):
            check(image != blank, f"{name}: image {i} is empty")
            check(images.index(image) == i, f"{name}: image {i} repeats image {images.index(image)}")

    # The toolbar shows the first images of the recent-command table, in the same order.
    for low in ("", "_hires"):
        toolbar = Image.open(committed / f"toolbar{low}.png").convert("RGBA")
        recent = Image.open(committed / f"recent_commands{low}.png").convert("RGBA")
        strip = recent.crop((0, 0, toolbar.width, toolbar.height))
        check(strip.tobytes() == toolbar.tobytes(), f"toolbar{low} is not the recent strip's start")

    check("<svg" in (committed / "norvocad.svg").read_text(encoding="utf-8"), "icon SVG")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
