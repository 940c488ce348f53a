#!/usr/bin/env python3
"""Draws every sprite of the game as SVG and renders it to resources/Sprites/<name>.png.

Run from anywhere: python3 tools/art/make_art.py   (needs rsvg-convert from librsvg2-bin)
The SVG sources go to tools/art/svg/; both they and the PNGs are committed, and rerunning gives
the same bytes. World sprites are drawn at 100 pixels per world unit (a board cell is 76 px).
"""
import argparse
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ beside the committed tools
sys.path.insert(0, str(Path(__file__).resolve().parent))
import palette as P  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
SVG_DIR = ROOT / "tools" / "art" / "svg"
PNG_DIR = ROOT / "resources" / "Sprites"
CELL = 76
INK = "#1A1A1A"  # outlines and icons; it stays dark under any tint the scenes give a button
GLASS = "#BFD9E6"
GLASS_DARK = "#7C9AAA"
TYRE = "#202020"


def svg(width, height, body):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n'
    )


def rect(x, y, w, h, fill, rx=0, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {extra}/>'


def poly(points, fill, extra=""):
    pts = " ".join(f"{x},{y}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" {extra}/>'


def path(d, fill="none", extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


# ---------------------------------------------------------------- vehicles, seen from above
# Drawn facing right in a box `length` cells long and one cell high; the vertical sprites are
# the same drawings turned a quarter, facing up.


def wheels(length_px):
    out = []
    for x in (14, length_px - 38):
        for y in (3, CELL - 13):
            out.append(rect(x, y, 24, 10, TYRE, 4))
    return "".join(out)


def car_body(colour, cue, windows):
    w = 2 * CELL
    parts = [wheels(w)]
    parts.append(rect(5, 8, w - 10, CELL - 16, colour, 18, f'stroke="{INK}" stroke-width="3"'))
    # Bonnet and boot shading, a lighter roof.
    parts.append(rect(38, 15, 66, CELL - 30, "#FFFFFF", 10, 'fill-opacity="0.18"'))
    # Windscreen at the front (right), rear window at the back.
    parts.append(poly([(100, 15), (112, 19), (112, CELL - 19), (100, CELL - 15)], GLASS,
                      f'stroke="{INK}" stroke-width="2"'))
    parts.append(poly([(40, 16), (32, 20), (32, CELL - 20), (40, CELL - 16)], GLASS_DARK,
                      f'stroke="{INK}" stroke-width="2"'))
    # Side windows along both edges: their number is one of the shape cues.
    span = 56 / windows
    for i in range(windows):
        x = 42 + i * span
        for y in (11, CELL - 15):
            parts.append(rect(round(x + 1, 1), y, round(span - 3, 1), 4, GLASS_DARK, 1))
    # Headlights and tail lights.
    for y in (14, CELL - 20):
        parts.append(rect(w - 12, y, 5, 6, "#FFF6C8", 2))
        parts.append(rect(7, y, 4, 6, "#7A0010", 1))
    parts.append(cue)
    return "".join(parts)


def truck_body(colour, cue):
    w = 3 * CELL
    parts = []
    for x in (18, 44, 150, w - 44):
        for y in (3, CELL - 13):
            parts.append(rect(x, y, 24, 10, TYRE, 4))
    # Cargo box behind, cab in front (right) with its windscreen.
    parts.append(rect(5, 7, 160, CELL - 14, colour, 8, f'stroke="{INK}" stroke-width="3"'))
    parts.append(rect(170, 9, w - 175, CELL - 18, colour, 14, f'stroke="{INK}" stroke-width="3"'))
    parts.append(rect(174, 14, 20, CELL - 28, "#FFFFFF", 6, 'fill-opacity="0.2"'))
    parts.append(poly([(198, 15), (210, 19), (210, CELL - 19), (198, CELL - 15)], GLASS,
                      f'stroke="{INK}" stroke-width="2"'))
    for y in (15, CELL - 21):
        parts.append(rect(w - 12, y, 5, 6, "#FFF6C8", 2))
    parts.append(cue)
    return "".join(parts)


def stripe_pair():
    return rect(8, 30, 136, 5, "#FFFFFF") + rect(8, 41, 136, 5, "#FFFFFF")


def roof_dot():
    return circle(70, 38, 9, "#FFFFFF", f'stroke="{INK}" stroke-width="2.5"')


def bonnet_band():
    return rect(116, 12, 9, CELL - 24, INK)


def roof_sign():
    return rect(58, 30, 26, 16, "#FFFFFF", 3, f'stroke="{INK}" stroke-width="2.5"')


def sunroof():
    return rect(52, 26, 40, 24, INK, 4) + rect(56, 30, 32, 16, GLASS_DARK, 3)


def roof_chevron():
    return poly([(56, 24), (84, 38), (56, 52), (64, 38)], "#FFFFFF",
                f'stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"')


def cargo_ribs():
    return "".join(rect(x, 9, 5, CELL - 18, INK, 0, 'fill-opacity="0.55"') for x in (45, 85, 125))


def tanker():
    return (rect(14, 15, 142, CELL - 30, "#FFFFFF", 23, 'fill-opacity="0.35"')
            + "".join(rect(x, 12, 6, CELL - 24, INK) for x in (55, 105)))


def crates():
    return "".join(
        rect(x, 15, 40, CELL - 30, "#FFFFFF", 3, f'fill-opacity="0.35" stroke="{INK}" stroke-width="2.5"')
        + path(f"M{x} 15 L{x + 40} {CELL - 15} M{x + 40} 15 L{x} {CELL - 15}",
               extra=f'stroke="{INK}" stroke-width="2"')
        for x in (16, 64, 112))


def diagonal_stripes():
    return (f'<clipPath id="box"><rect x="5" y="7" width="160" height="{CELL - 14}" rx="8"/></clipPath>'
            '<g clip-path="url(#box)">'
            + "".join(poly([(x, 7), (x + 14, 7), (x - 14, CELL - 7), (x - 28, CELL - 7)], "#FFFFFF",
                           'fill-opacity="0.85"') for x in (40, 80, 120, 160))
            + "</g>" + rect(5, 7, 160, CELL - 14, "none", 8, f'stroke="{INK}" stroke-width="3"'))


CARS = {
    # name: (colour, shape cue, side windows each side)
    "Red": (P.CRIMSON, stripe_pair(), 2),
    "C2a": (P.ORANGE, roof_dot(), 1),
    "C2b": (P.SKY_BLUE, "", 3),
    "C2c": (P.BLUISH_GREEN, bonnet_band(), 2),
    "V2a": (P.YELLOW, roof_sign(), 2),
    "V2b": (P.VERMILLION, sunroof(), 1),
    "V2c": (P.REDDISH_PURPLE, roof_chevron(), 2),
}
TRUCKS = {
    "T3a": (P.BLUE, cargo_ribs()),
    "T3b": (P.BLUISH_GREEN, tanker()),
    "W3a": (P.ORANGE, crates()),
    "W3b": (P.SKY_BLUE, diagonal_stripes()),
}


def upright(width, height, drawing):
    # A drawing made facing right, `height` x `width`, turned to face up in a width x height box.
    return svg(width, height, f'<g transform="translate(0 {height}) rotate(-90)">{drawing}</g>')


def vehicles():
    out = {}
    for name, (colour, cue, windows) in CARS.items():
        body = car_body(colour, cue, windows)
        out[name] = upright(CELL, 2 * CELL, body) if name.startswith("V") else svg(2 * CELL, CELL, body)
    for name, (colour, cue) in TRUCKS.items():
        body = truck_body(colour, cue)
        out[name] = upright(CELL, 3 * CELL, body) if name.startswith("W") else svg(3 * CELL, CELL, body)
    # Where the hint wants the car: its outline, see-through, with a strong double border.
    ghost = (rect(5, 6, 142, CELL - 12, "#FFFFFF", 18, 'fill-opacity="0.35"')
             + rect(5, 6, 142, CELL - 12, "none", 18, f'stroke="{INK}" stroke-width="7"')
             + rect(5, 6, 142, CELL - 12, "none", 18, 'stroke="#FFFFFF" stroke-width="3.5" stroke-dasharray="14 7"')
             + poly([(100, 17), (112, 21), (112, CELL - 21), (100, CELL - 17)], "#FFFFFF", 'fill-opacity="0.6"'))
    out["HintGhost"] = svg(2 * CELL, CELL, ghost)
    glow = ('<filter id="g" x="-20%" y="-40%" width="140%" height="180%">'
            '<feGaussianBlur stdDeviation="4"/></filter>'
            + rect(7, 7, 138, CELL - 14, "none", 20, 'stroke="#FFE45C" stroke-width="10" filter="url(#g)"'))
    out["PlayerGlow"] = svg(2 * CELL, CELL, glow)
    return out


def obstacles():
    stone = (poly([(12, 26), (26, 10), (50, 8), (66, 22), (68, 48), (54, 66), (26, 68), (10, 52)],
                  P.STONE, f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"')
             + poly([(22, 24), (32, 15), (48, 14), (40, 26)], "#FFFFFF", 'fill-opacity="0.35"')
             + path("M30 40 L44 34 L52 46", extra=f'stroke="{P.STONE_DARK}" stroke-width="3" stroke-linecap="round"'))
    rocks = "".join(
        poly(pts, fill, f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"')
        for pts, fill in (
            ([(6, 44), (16, 30), (34, 28), (42, 44), (36, 66), (12, 66)], P.STONE_DARK),
            ([(34, 22), (44, 8), (62, 10), (70, 26), (62, 42), (40, 40)], P.STONE),
            ([(40, 56), (48, 42), (64, 42), (70, 58), (60, 70), (44, 70)], P.STONE),
        ))
    return {"Stone": svg(CELL, CELL, stone), "Rocks": svg(CELL, CELL, rocks)}


def board():
    size = 480
    cells = "".join(
        rect(12 + c * CELL + 3, 12 + r * CELL + 3, CELL - 6, CELL - 6, P.BOARD_CELL, 8)
        for r in range(6) for c in range(6))
    body = rect(0, 0, size, size, P.BOARD_FRAME, 18) + rect(10, 10, 460, 460, P.BOARD_GAP, 6) + cells
    # The exit row's way out: the frame opens there (the exit mark lies over the gap).
    body += rect(12 + 6 * CELL, 12 + 2 * CELL, size - 12 - 6 * CELL, CELL, P.BOARD_GAP)
    exit_mark = rect(0, 0, 24, CELL, P.EXIT) + "".join(
        poly([(6, y), (19, y + 8), (6, y + 16)], P.CRIMSON, 'stroke-linejoin="round"')
        for y in (8, 30, 52))
    return {"BoardBack": svg(size, size, body), "ExitMark": svg(24, CELL, exit_mark)}


# ---------------------------------------------------------------- the screens' backdrop
# A quiet parking lot seen from above, in light greys that every scene tints (a dark slate, or the
# level's difficulty), so the tint gives the colour and white text keeps its contrast. Half the
# 1080 x 1920 screen, scaled up smoothly; its marks keep to the sides, clear of the board.


def backdrop():
    w, h = 540, 960
    body = [rect(0, 0, w, h, P.BACKDROP_ASPHALT)]
    # A kerb down each side, then a row of bays along it, its lines faint and short.
    for x in (0, w - 26):
        body.append(rect(x, 0, 26, h, P.BACKDROP_KERB))
    body.append(rect(26, 0, 3, h, P.BACKDROP_SEAM) + rect(w - 29, 0, 3, h, P.BACKDROP_SEAM))
    for y in range(40, h, 110):
        body.append(rect(29, y, 96, 4, P.BACKDROP_LINE, 2))
        body.append(rect(w - 125, y, 96, 4, P.BACKDROP_LINE, 2))
    # The lane between the bays: a dashed line where no board ever stands, top and bottom.
    for y in list(range(14, 150, 46)) + list(range(h - 150, h - 10, 46)):
        body.append(rect(w / 2 - 2, y, 4, 22, P.BACKDROP_LINE, 2))
    # A few old oil stains in the bays, darker than the asphalt.
    for cx, cy, rx, ry in ((80, 200, 26, 14), (462, 530, 22, 12), (70, 745, 18, 10), (455, 90, 16, 9)):
        body.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{P.BACKDROP_STAIN}"/>')
    return {"Backdrop": svg(w, h, "".join(body))}


# ---------------------------------------------------------------- icons
# Icons are drawn in a 100 x 100 box and scaled into their sprite.


def icon_svg(size, drawing, box=100):
    return svg(size, size, f'<g transform="scale({size / box})">{drawing}</g>')


OUTLINE = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'


def arrow(angle):
    shape = poly([(12, 40), (52, 40), (52, 18), (90, 50), (52, 82), (52, 60), (12, 60)], "#FFFFFF", OUTLINE)
    return f'<g transform="rotate({angle} 50 50)">{shape}</g>'


def chevron_button(direction, pressed):
    face = "#C9D3DD" if pressed else "#FFFFFF"
    r = 44 if pressed else 46
    pts = [(58, 26), (34, 50), (58, 74)] if direction == "left" else [(42, 26), (66, 50), (42, 74)]
    line = " ".join(f"{x},{y}" for x, y in pts)
    return (circle(50, 50, r, face, f'stroke="{INK}" stroke-width="5"')
            + f'<polyline points="{line}" fill="none" stroke="{INK}" stroke-width="11" '
              'stroke-linecap="round" stroke-linejoin="round"/>')


def house(colour=INK):
    return (poly([(50, 14), (88, 48), (78, 48), (78, 86), (22, 86), (22, 48), (12, 48)], colour,
                 'stroke-linejoin="round"')
            + rect(42, 60, 16, 26, "#FFFFFF", 2))


def bulb():
    return (circle(50, 40, 26, INK) + rect(38, 64, 24, 10, INK, 2) + rect(40, 78, 20, 8, INK, 3)
            + path("M40 42 Q50 26 60 42", extra='stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"'))


def undo_arrow():
    return (path("M30 40 H62 A22 22 0 0 1 62 84 H40", extra=f'stroke="{INK}" stroke-width="12" stroke-linecap="round"')
            + poly([(8, 40), (36, 16), (36, 64)], INK))


def restart_arrow():
    return (path("M78 50 A28 28 0 1 1 64 25.8", extra=f'stroke="{INK}" stroke-width="12" stroke-linecap="round"')
            + poly([(52, 6), (84, 20), (58, 42)], INK))


def note(x=0):
    return (circle(32 + x, 72, 13, INK) + circle(70 + x, 64, 13, INK)
            + rect(40 + x, 18, 7, 56, INK) + rect(78 + x, 10, 7, 56, INK)
            + poly([(40 + x, 18), (85 + x, 10), (85 + x, 24), (40 + x, 32)], INK))


def music_off():
    return (f'<g opacity="0.45">{note()}</g>'
            + path("M14 14 L86 86", extra='stroke="#FFFFFF" stroke-width="16" stroke-linecap="round"')
            + path("M14 14 L86 86", extra=f'stroke="{INK}" stroke-width="8" stroke-linecap="round"'))


def check_mark():
    return path("M16 52 L40 76 L86 26", extra=f'stroke="{INK}" stroke-width="22" stroke-linecap="round" stroke-linejoin="round"') \
        + path("M16 52 L40 76 L86 26", extra='stroke="#FFFFFF" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"')


def star(fill, stroke):
    import math

    pts = []
    for i in range(10):
        r = 46 if i % 2 == 0 else 19
        a = math.radians(-90 + 36 * i)
        pts.append((round(50 + r * math.cos(a), 2), round(53 + r * math.sin(a), 2)))
    return poly(pts, fill, f'stroke="{stroke}" stroke-width="5" stroke-linejoin="round"')


def star_points():
    import math

    pts = []
    for i in range(10):
        r = 42 if i % 2 == 0 else 18
        a = math.radians(-90 + 36 * i)
        pts.append((round(50 + r * math.cos(a), 2), round(54 + r * math.sin(a), 2)))
    return pts


def rated_star(filled):
    # A white halo under a dark line, so the outline reads on the dimmed board and on a light
    # face alike; filled is solid, empty is the outline alone, so the two differ in shape too.
    pts = star_points()
    halo = poly(pts, "none", 'stroke="#FFFFFF" stroke-width="14" stroke-linejoin="round"')
    line = poly(pts, P.YELLOW if filled else "none",
                f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"')
    return halo + line


def crown():
    # A perfect solve's mark: a dark crown with a white halo, read on any face by its shape.
    pts = [(12, 78), (12, 34), (32, 54), (50, 22), (68, 54), (88, 34), (88, 78)]
    return (poly(pts, "none", 'stroke="#FFFFFF" stroke-width="14" stroke-linejoin="round"')
            + poly(pts, INK, f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"')
            + "".join(circle(x, 66, 6, "#FFFFFF") for x in (32, 50, 68)))


def lock():
    return (path("M32 46 V32 A18 18 0 0 1 68 32 V46", extra=f'stroke="{INK}" stroke-width="10"')
            + rect(20, 44, 60, 46, P.YELLOW, 8, OUTLINE)
            + circle(50, 62, 7, INK) + rect(47, 62, 6, 16, INK, 2))


def hand():
    # A pointing hand, index finger up, white with a dark outline so it reads on any board.
    body = ("M40 92 C30 92 24 84 22 74 L16 56 C14 50 22 46 27 52 L34 62 L34 16 "
            "C34 8 46 8 46 16 L46 46 C46 40 57 40 57 47 C57 41 68 41 68 49 C68 43 79 44 79 52 "
            "L79 72 C79 84 72 92 62 92 Z")
    return path(body, "#FFFFFF", OUTLINE)


def dots():
    return "".join(circle(x, 50, 9, INK) for x in (24, 50, 76))


def chart():
    # The statistics: three bars of rising height on a base line, read by shape alone.
    bars = "".join(rect(x, 86 - h, 18, h, INK, 3) for x, h in ((18, 30), (41, 52), (64, 74)))
    return bars + rect(10, 86, 80, 6, INK, 3)


def editor_icon():
    # The editor: a board with a car on it and a plus, a board of one's own to build.
    board = rect(8, 22, 70, 70, "none", 10, f'stroke="{INK}" stroke-width="7"')
    car = rect(20, 50, 38, 16, INK, 5)
    plus = rect(80, 2, 8, 34, INK, 3) + rect(67, 15, 34, 8, INK, 3)
    return board + car + plus


def icons():
    out = {}
    for name, angle in (("ArrowRight", 0), ("ArrowDown", 90), ("ArrowLeft", 180), ("ArrowUp", 270)):
        out[name] = icon_svg(64, arrow(angle))
    for name, direction in (("Prev", "left"), ("Next", "right")):
        out[name] = icon_svg(64, chevron_button(direction, False))
        out[name + "_Pressed"] = icon_svg(64, chevron_button(direction, True))
    out["MusicOn"] = icon_svg(120, note())
    out["MusicOff"] = icon_svg(120, music_off())
    out["Confirm"] = icon_svg(64, check_mark())
    out["StarOn"] = icon_svg(150, star(P.YELLOW, INK))
    out["StarOff"] = icon_svg(150, star("#4A5570", "#9AA4BC"))
    out["StarFilled"] = icon_svg(150, rated_star(True))
    out["StarEmpty"] = icon_svg(150, rated_star(False))
    out["PerfectCrown"] = icon_svg(64, crown())
    out["Lock"] = icon_svg(64, lock())
    out["TutorialHand"] = icon_svg(160, hand())
    return out


# ---------------------------------------------------------------- buttons
# A near-white face with a darker lip below: the scene tints it and draws the caption on the
# face's middle, so icons keep to the top and the middle stays plain.


def face(w, h, radius=None):
    r = radius if radius is not None else min(36, h // 4)
    return (rect(2, 8, w - 4, h - 10, "#9A9A9A", r)
            + rect(2, 2, w - 4, h - 12, "#FFFFFF", r, 'stroke="#B0B0B0" stroke-width="3"'))


def with_icon(w, h, drawing, scale, top):
    size = 100 * scale
    x = (w - size) / 2
    return face(w, h) + f'<g transform="translate({x} {top}) scale({scale})">{drawing}</g>'


def pips(w, h, count):
    # Difficulty as a row of pips on the left, so the level of each button reads without colour.
    return face(w, h) + "".join(circle(34 + 17 * (i % 4), h / 2 - 12 + 24 * (i // 4) - 2, 6, INK) for i in range(count))


DIFFICULTIES = ["PRACTICE", "EASY", "NORMAL", "HARD", "SUPER", "MONSTER", "ALIEN"]


def buttons():
    out = {}
    plain = {
        "ButtonStart": (560, 170), "ButtonCurrentLevel": (560, 170), "ButtonLevels": (560, 150),
        "ButtonDailyLevel": (560, 150), "ButtonNext": (460, 160), "ButtonRateYes": (460, 150),
        "ButtonRateNo": (460, 120), "ButtonFeedbackYes": (360, 150), "ButtonFeedbackNo": (360, 150),
        "ButtonMusic": (200, 200), "LevelButton": (190, 190),
        "ButtonExport": (420, 140), "ButtonImport": (420, 140),
        "ButtonEditorPlay": (320, 130), "ButtonEditorShare": (320, 130),
        "ButtonEditorSave": (320, 130), "ButtonEditorPuzzles": (560, 130),
        "ButtonEditorClose": (320, 120), "ButtonEditorPuzzle": (720, 110),
        "ButtonEditorPagePrev": (150, 110), "ButtonEditorPageNext": (150, 110),
        "ButtonEditorRemove": (120, 110), "ButtonEditorRemoveYes": (360, 130),
        "ButtonEditorRemoveNo": (360, 130),
    }
    for name, (w, h) in plain.items():
        out[name] = svg(w, h, face(w, h))
    for name, drawing in (("ButtonHint", bulb()), ("ButtonUndo", undo_arrow()),
                          ("ButtonRestart", restart_arrow()), ("ButtonHome", house())):
        out[name] = svg(200, 200, with_icon(200, 200, drawing, 0.52, 16))
    out["ButtonPanelHome"] = svg(200, 200, with_icon(200, 200, house(), 1.1, 35))
    out["ButtonPromo"] = svg(180, 180, with_icon(180, 180, dots(), 0.5, 12))
    out["ButtonStatistics"] = svg(180, 180, with_icon(180, 180, chart(), 0.9, 28))
    out["ButtonEditor"] = svg(180, 180, with_icon(180, 180, editor_icon(), 0.8, 36))
    out["ButtonBack"] = svg(160, 160, with_icon(160, 160, arrow(180).replace('"#FFFFFF"', f'"{INK}"'), 0.42, 10))
    for i, name in enumerate(DIFFICULTIES):
        out["Button" + name] = svg(560, 140, pips(560, 140, i + 1))
    return out


# ---------------------------------------------------------------- logo and game icon

# The name's letters as strokes in a 100 x 140 box each.
LETTERS = {
    "T": "M4 14 H96 M50 14 V126",
    "O": "M50 14 C10 14 14 40 14 70 C14 100 10 126 50 126 C90 126 86 100 86 70 C86 40 90 14 50 14 Z",
    "R": "M16 126 V14 H56 C96 14 96 80 56 80 H16 M52 80 L88 126",
    "V": "M8 14 L50 126 L92 14",
    "A": "M8 126 L50 14 L92 126 M26 88 H74",
}


def word(text, x0, y0, scale, colour, width):
    return "".join(
        f'<g transform="translate({x0 + k * 118 * scale} {y0}) scale({scale})">'
        + path(LETTERS[ch], extra=f'stroke="{colour}" stroke-width="{width}" stroke-linejoin="round" '
                                  'stroke-linecap="round"')
        + "</g>"
        for k, ch in enumerate(text))


def logo():
    scale = 1.4
    width = (4 * 118 + 100) * scale
    x0 = (860 - width) / 2
    body = (word("TORVA", x0 + 8, 26 + 8, scale, P.CRIMSON, 26) + word("TORVA", x0, 26, scale, "#FFFFFF", 26))
    # A road under the name with the player's car heading for the exit.
    body += rect(x0, 262, width, 8, "#FFFFFF", 4, 'fill-opacity="0.5"')
    body += f'<g transform="translate({x0 + width - 230} 244) scale(0.6)">{car_body(P.CRIMSON, stripe_pair(), 2)}</g>'
    body += poly([(x0 + width - 50, 248), (x0 + width - 18, 266), (x0 + width - 50, 284)], P.YELLOW,
                 f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"')
    return svg(860, 360, body)


def game_icon(size):
    s = size / 256
    body = (rect(0, 0, 256, 256, P.BOARD_FRAME, 48) + rect(16, 16, 224, 224, P.BOARD_CELL, 30)
            + rect(236, 96, 20, 64, P.EXIT)
            + f'<g transform="translate(40 80) scale(1.25)">{car_body(P.CRIMSON, stripe_pair(), 2)}</g>'
            + poly([(240, 110), (252, 128), (240, 146)], P.CRIMSON))
    return svg(size, size, f'<g transform="scale({s})">{body}</g>')


def sprites():
    out = {}
    for part in (vehicles(), obstacles(), board(), backdrop(), icons(), buttons()):
        out.update(part)
    out["MainLogo"] = logo()
    out["GameIcon"] = game_icon(256)
    out["GameIcon48"] = game_icon(48)
    out["GameIcon512"] = game_icon(512)
    return out


def render(drawn, svg_dir, png_dir):
    # Each drawing written as its SVG source and rendered beside the others as a PNG.
    svg_dir.mkdir(parents=True, exist_ok=True)
    png_dir.mkdir(parents=True, exist_ok=True)
    for name, text in sorted(drawn.items()):
        source = svg_dir / f"{name}.svg"
        source.write_text(text)
        subprocess.run(["rsvg-convert", "--format=png", "-o", str(png_dir / f"{name}.png"), str(source)],
                       check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--svg", type=Path, default=SVG_DIR, help="folder for the SVG sources")
    parser.add_argument("--png", type=Path, default=PNG_DIR, help="folder for the PNG sprites")
    args = parser.parse_args()
    drawn = sprites()
    render(drawn, args.svg, args.png)
    print(f"make_art: {len(drawn)} sprites in {args.png}")


if __name__ == "__main__":
    main()
