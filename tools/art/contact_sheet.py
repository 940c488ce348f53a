#!/usr/bin/env python3
"""Lays every sprite of resources/Sprites/ on one sheet, to look the art over at a glance.

Usage: contact_sheet.py OUT.png   (needs rsvg-convert; the sheet itself is not committed)
"""
import base64
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

SPRITES = Path(__file__).resolve().parents[2] / "resources" / "Sprites"
WIDTH = 1400
GAP = 16


def png_size(data):
    return struct.unpack(">II", data[16:24])


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    x, y, row_h, items = GAP, GAP, 0, []
    for png in sorted(SPRITES.glob("*.png")):
        data = png.read_bytes()
        w, h = png_size(data)
        if x + w > WIDTH - GAP:
            x, y, row_h = GAP, y + row_h + GAP + 18, 0
        href = "data:image/png;base64," + base64.b64encode(data).decode()
        items.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="#666" '
                     f'stroke-dasharray="3 3"/><image x="{x}" y="{y}" width="{w}" height="{h}" href="{href}"/>'
                     f'<text x="{x}" y="{y + h + 14}" font-size="12" fill="#ddd">{png.stem}</text>')
        x, row_h = x + w + GAP, max(row_h, h)
    height = y + row_h + GAP + 18
    sheet = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{height}">'
             f'<rect width="100%" height="100%" fill="#1E2A38"/>{"".join(items)}</svg>')
    with tempfile.NamedTemporaryFile("w", suffix=".svg") as f:
        f.write(sheet)
        f.flush()
        subprocess.run(["rsvg-convert", "-o", sys.argv[1], f.name], check=True)


if __name__ == "__main__":
    main()
