#!/usr/bin/env python3
"""Checks that the car colours stay apart under simulated colour blindness and that text reads.

Usage: check_palette.py [--palette FILE.json]
Without a file it checks tools/art/palette.py. A file holds {"cars": {name: "#RRGGBB"},
"text": [[what, "#text", "#background"], ...], "icons": [...]}. Exits 1 when a pair of cars is
closer than MIN_DELTA_E in any view, a text's contrast is under MIN_CONTRAST, or an icon's under
MIN_ICON_CONTRAST.
"""
import argparse
import itertools
import json
import math
import sys
from pathlib import Path

MIN_DELTA_E = 15.0
MIN_CONTRAST = 4.5
MIN_ICON_CONTRAST = 3.0  # icons and large marks (WCAG 2.x non-text contrast)

# Machado, Oliveira and Fernandes (2009), severity 1.0, applied to linear RGB.
SIMULATIONS = {
    "normal": ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
    "protan": (
        (0.152286, 1.052583, -0.204868),
        (0.114503, 0.786281, 0.099216),
        (-0.003882, -0.048116, 1.051998),
    ),
    "deutan": (
        (0.367322, 0.860646, -0.227968),
        (0.280085, 0.672501, 0.047413),
        (-0.011820, 0.042940, 0.968881),
    ),
    "tritan": (
        (1.255528, -0.076749, -0.178779),
        (-0.078411, 0.930809, 0.147602),
        (0.004733, 0.691367, 0.303900),
    ),
}


def parse_hex(colour):
    c = colour.lstrip("#")
    if len(c) != 6:
        raise ValueError(f"not a #RRGGBB colour: {colour!r}")
    return tuple(int(c[i : i + 2], 16) / 255 for i in (0, 2, 4))


def to_linear(v):
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def simulate(linear_rgb, matrix):
    return tuple(min(1.0, max(0.0, sum(m * c for m, c in zip(row, linear_rgb)))) for row in matrix)


def lab(linear_rgb):
    # sRGB primaries to XYZ, then CIELAB against the D65 white.
    r, g, b = linear_rgb
    x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b
    white = (0.95047, 1.0, 1.08883)

    def f(t):
        return t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29

    fx, fy, fz = (f(v / w) for v, w in zip((x, y, z), white))
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def delta_e(a, b):
    return math.dist(a, b)


def luminance(colour):
    r, g, b = (to_linear(v) for v in parse_hex(colour))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def worst_pairs(cars):
    """For each view: (ΔE, name, name) of the closest pair of car colours."""
    linear = {n: tuple(to_linear(v) for v in parse_hex(c)) for n, c in cars.items()}
    result = {}
    for view, matrix in SIMULATIONS.items():
        seen = {n: lab(simulate(c, matrix)) for n, c in linear.items()}
        result[view] = min(
            (delta_e(seen[a], seen[b]), a, b) for a, b in itertools.combinations(sorted(seen), 2)
        )
    return result


def check(cars, text_pairs, out=sys.stdout, icon_pairs=()):
    ok = True
    if len(cars) < 2:
        print("palette: fewer than two car colours to compare", file=out)
        return False
    for view, (d, a, b) in worst_pairs(cars).items():
        verdict = "ok" if d >= MIN_DELTA_E else "TOO CLOSE"
        ok &= d >= MIN_DELTA_E
        print(f"{view:7s} worst pair {a} / {b}: dE*ab {d:.1f} ({verdict})", file=out)
    for what, fg, bg in text_pairs:
        ratio = contrast(fg, bg)
        verdict = "ok" if ratio >= MIN_CONTRAST else "TOO LOW"
        ok &= ratio >= MIN_CONTRAST
        print(f"contrast {ratio:5.2f} : 1  {fg} on {bg}  {what} ({verdict})", file=out)
    for what, fg, bg in icon_pairs:
        ratio = contrast(fg, bg)
        verdict = "ok" if ratio >= MIN_ICON_CONTRAST else "TOO LOW"
        ok &= ratio >= MIN_ICON_CONTRAST
        print(f"icon contrast {ratio:5.2f} : 1  {fg} on {bg}  {what} ({verdict})", file=out)
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--palette", type=Path, help="a JSON palette in place of palette.py")
    args = parser.parse_args()
    if args.palette:
        data = json.loads(args.palette.read_text())
        cars, text_pairs = data["cars"], [tuple(t) for t in data.get("text", [])]
        icon_pairs = [tuple(t) for t in data.get("icons", [])]
    else:
        sys.dont_write_bytecode = True  # no __pycache__ beside the committed tools
        sys.path.insert(0, str(Path(__file__).resolve().parent))
        import palette

        cars, text_pairs, icon_pairs = palette.CAR_COLOURS, palette.TEXT_PAIRS, palette.ICON_PAIRS
    sys.exit(0 if check(cars, text_pairs, icon_pairs=icon_pairs) else 1)


if __name__ == "__main__":
    main()
