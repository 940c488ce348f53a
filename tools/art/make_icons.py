#!/usr/bin/env python3
"""Draws the page's home-screen icons as SVG and renders them to platform/web/icons/<name>.png.

Run from anywhere: python3 tools/art/make_icons.py   (needs rsvg-convert from librsvg2-bin)
The SVG sources go to tools/art/svg/page/; both they and the PNGs are committed, and rerunning
gives the same bytes. The plain icons are the game's icon; the maskable one fills its square
and keeps the board and car inside the central 80 % circle, which every mask shape leaves.
"""
import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ beside the committed tools
sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_art as A  # noqa: E402
import palette as P  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
SVG_DIR = ROOT / "tools" / "art" / "svg" / "page"
PNG_DIR = ROOT / "platform" / "web" / "icons"
SAFE_ZONE = 0.8  # the diameter of the circle a mask always keeps, as a share of the side


def maskable(size):
    # In a 256 box: the board's frame colour to the edges, the board (56 % of the side, its
    # corners 0.396 of the side from the middle) and the car on it well inside the 0.4 circle.
    s = size / 256
    side = 144
    x0 = (256 - side) / 2
    body = (A.rect(0, 0, 256, 256, P.BOARD_FRAME)
            + A.rect(x0, x0, side, side, P.BOARD_CELL, 20)
            + A.rect(x0 + side - 8, 112, 8, 32, P.EXIT)
            + f'<g transform="translate({x0 + 12} {128 - 0.72 * A.CELL / 2}) scale(0.72)">'
            + A.car_body(P.CRIMSON, A.stripe_pair(), 2) + "</g>")
    return A.svg(size, size, f'<g transform="scale({s})">{body}</g>')


def icons():
    return {
        "icon-192": A.game_icon(192),
        "icon-512": A.game_icon(512),
        "icon-maskable-192": maskable(192),
        "icon-maskable-512": maskable(512),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--svg", type=Path, default=SVG_DIR, help="folder for the SVG sources")
    parser.add_argument("--png", type=Path, default=PNG_DIR, help="folder for the PNG icons")
    args = parser.parse_args()
    drawn = icons()
    A.render(drawn, args.svg, args.png)
    print(f"make_icons: {len(drawn)} icons in {args.png}")


if __name__ == "__main__":
    main()
