#!/usr/bin/env python3
"""Cuts the interface font down to the characters the game can show: printable ASCII (numbers,
names typed into the content) and every other character found in the content and the game's
sources. The browser downloads the font with the page, and the whole font is most of it.

  subset_font.py FONT OUT TEXT_DIR..."""

import sys
from pathlib import Path

from fontTools import subset

TEXT_SUFFIXES = {".json", ".cpp", ".h"}


def characters(folders):
    found = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for path in Path(folder).rglob("*"):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                found.update(path.read_text(encoding="utf-8", errors="ignore"))
    return "".join(sorted(c for c in found if c.isprintable()))


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: subset_font.py FONT OUT TEXT_DIR...")
    font, out, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    # The rasterizer reads outlines only: no hinting, no glyph names.
    subset.main([font, "--text=" + characters(folders), "--output-file=" + out,
                 "--no-hinting", "--desubroutinize", "--layout-features=kern,liga",
                 "--name-IDs=1,2", "--drop-tables+=FFTM,GSUB,MATH"])


if __name__ == "__main__":
    main()
