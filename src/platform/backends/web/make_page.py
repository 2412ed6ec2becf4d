#!/usr/bin/env python3
"""Makes the served page from the linked program: every file but index.html and sw.js gets a
name made from its content (so it can be cached for good), the app icons and the manifest are
drawn and written, the page and the service worker learn the names, and every compressible
file gets a brotli and a gzip copy beside it for the server to choose by Accept-Encoding.

  make_page.py --linked DIR --source DIR --out DIR
DIR of --linked holds clubdoor.js, clubdoor.wasm and clubdoor.data; --source holds index.html
and sw.js."""

import argparse
import gzip
import hashlib
import json
import math
import shutil
import struct
import sys
import zlib
from pathlib import Path

try:
    import brotli
except ImportError:  # Debian: python3-brotli
    sys.exit("make_page.py: python3-brotli is missing (apt-get install python3-brotli)")

COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json"}
BACKGROUND = (0x12, 0x0A, 0x1C)
NEON = (0xFF, 0x4F, 0xB8)
BAR = (0x4F, 0xE0, 0xFF)


def png(width, height, pixels):
    """A PNG file of opaque RGB rows (`pixels` is a bytes of width*height*3). Each row is
    filtered the way PNG encoders choose (the filter whose bytes sum smallest as signed
    values), which turns the icon's smooth shades into runs of zeros for zlib."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    stride = width * 3
    previous = bytes(stride)
    rows = []
    for y in range(height):
        row = pixels[y * stride:(y + 1) * stride]
        left = bytes(3) + row[:-3]
        candidates = [
            (0, row),
            (1, bytes((a - b) & 0xFF for a, b in zip(row, left))),
            (2, bytes((a - b) & 0xFF for a, b in zip(row, previous))),
        ]
        kind, data = min(candidates, key=lambda c: sum(min(v, 256 - v) for v in c[1]))
        rows.append(bytes([kind]) + data)
        previous = row
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def icon(size):
    """The app icon: the club's neon door over its bar, on the night's purple, drawn to the
    edges (a maskable icon keeps its middle 80%)."""
    out = bytearray(size * size * 3)
    s = size / 512.0
    # The door: an outlined rounded rectangle, the bar a line under it.
    left, right, top, bottom = 176 * s, 336 * s, 116 * s, 366 * s
    line = 18 * s
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            # Night sky: a little lighter towards the bottom.
            shade = py / size
            colour = [c + (40 - c) * shade * 0.35 for c in BACKGROUND]
            # Distance to the door's outline: a box with round top corners.
            half_w, half_h = (right - left) / 2, (bottom - top) / 2
            radius = 60 * s if py < top + half_h else 0.0
            qx = abs(px - (left + half_w)) - half_w + radius
            qy = abs(py - (top + half_h)) - half_h + radius
            edge = abs(math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius)
            glow = max(0.0, 1.0 - max(edge - line / 2, 0) / (34 * s))
            colour = [c + (n - c) * glow * glow * 0.55 for c, n in zip(colour, NEON)]
            if edge <= line / 2:
                colour = list(NEON)
            # The handle.
            if math.hypot(px - 300 * s, py - 250 * s) < 13 * s:
                colour = list(NEON)
            # The bar.
            bar_edge = abs(py - 410 * s)
            if 120 * s <= px <= 392 * s:
                bar_glow = max(0.0, 1.0 - max(bar_edge - 9 * s, 0) / (26 * s))
                colour = [c + (b - c) * bar_glow * bar_glow * 0.6 for c, b in zip(colour, BAR)]
                if bar_edge <= 9 * s:
                    colour = list(BAR)
            i = (y * size + x) * 3
            out[i:i + 3] = bytes([int(min(255, max(0, round(c)))) for c in colour])
    return png(size, size, bytes(out))


def hashed_name(name, data):
    stem, dot, ext = name.partition(".")
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:10]}.{ext}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--linked", required=True, type=Path)
    parser.add_argument("--source", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args()

    files = {}  # plain name -> content
    for name in ("clubdoor.js", "clubdoor.wasm", "clubdoor.data"):
        files[name] = (args.linked / name).read_bytes()
    for size in (192, 512):
        files[f"icon-{size}.png"] = icon(size)
    names = {name: hashed_name(name, data) for name, data in files.items()}

    manifest = {
        "name": "Club Door",
        "short_name": "Club Door",
        "description": "Steer the door through the street to the club.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": "#120a1c",
        "theme_color": "#120a1c",
        "icons": [{"src": names[f"icon-{size}.png"], "sizes": f"{size}x{size}",
                   "type": "image/png", "purpose": "any maskable"} for size in (192, 512)],
    }
    files["manifest.webmanifest"] = json.dumps(manifest, indent=1).encode()
    names["manifest.webmanifest"] = hashed_name("manifest.webmanifest",
                                                files["manifest.webmanifest"])

    page = (args.source / "index.html").read_text()
    page = (page.replace("@FILES@", json.dumps({n: names[n] for n in
                                                ("clubdoor.js", "clubdoor.wasm", "clubdoor.data")}))
                .replace("@MANIFEST@", names["manifest.webmanifest"])
                .replace("@ICON@", names["icon-192.png"]))
    served = {names[name]: data for name, data in files.items()}
    served["index.html"] = page.encode()
    version = hashlib.sha256("".join(sorted(names.values())).encode() + served["index.html"])
    worker = ((args.source / "sw.js").read_text()
              .replace("@VERSION@", version.hexdigest()[:12])
              .replace("@FILES@", json.dumps(sorted(names.values()))))
    served["sw.js"] = worker.encode()

    # A fresh folder: no file of an earlier build is left to be served.
    if args.out.exists():
        shutil.rmtree(args.out)
    args.out.mkdir(parents=True)
    for name, data in served.items():
        (args.out / name).write_bytes(data)
        if Path(name).suffix in COMPRESSED or name == "sw.js":
            (args.out / (name + ".br")).write_bytes(brotli.compress(data, quality=11))
            (args.out / (name + ".gz")).write_bytes(gzip.compress(data, 9, mtime=0))


if __name__ == "__main__":
    main()
