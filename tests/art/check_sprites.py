#!/usr/bin/env python3
"""Every sprite the scenes ask for by a literal name exists at the pixel size they ask, and the
committed sprites are what tools/art/make_art.py draws today.

Usage: check_sprites.py REPO_ROOT [--scenes DIR]   (exit 1 with one line per fault)
"""
import argparse
import filecmp
import re
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

# Names the scenes build at run time, with the sizes they ask.
BUILT_NAMES = {
    **{f"Button{d}": (560, 140)
       for d in ("PRACTICE", "EASY", "NORMAL", "HARD", "SUPER", "MONSTER", "ALIEN")},
    "Prev": (64, 64), "Next": (64, 64), "Prev_Pressed": (64, 64), "Next_Pressed": (64, 64),
    "MusicOn": (120, 120), "MusicOff": (120, 120),
}
# Named in more than one place at different sizes; the sprite is scaled into its widget.
SCALED = {"ButtonMusic", "MusicOn", "MusicOff"}
CONSTANTS = {"px": 76, "star": 150}

SIZE = r"((?:static_cast<int>\(\w+\))|[^,()]+)"
ART = re.compile(r'Art\(e,\s*"(\w+)",\s*' + SIZE + r",\s*" + SIZE + r"\)")
LOOP = re.compile(r'for \(const char\* \w+ : \{([^}]*)\}\)[^;]*?Art\(e, \w+, ([^,]+), ([^)]+)\)')
LOCAL_BUTTON = re.compile(r'LocalButton\(e, \w+, "(\w+)", \{[^}]*\}, \{(\d+), (\d+)\}')
BUTTON = re.compile(r'MakeButton\(\s*e,\s*\w+,\s*"(\w+)",[^{]*(?:\{[^}]*\},\s*)?\{([^}]*)\},\s*\{(\d+),\s*(\d+)\}')


def size_of(expression):
    text = re.sub(r"static_cast<int>\((\w+)\)", r"\1", expression.strip())
    return int(eval(text, {"__builtins__": {}}, CONSTANTS))  # only numbers and the constants


def asked(scenes):
    wanted = dict(BUILT_NAMES)
    for cpp in sorted(scenes.glob("*.cpp")):
        text = cpp.read_text()
        for name, w, h in ART.findall(text):
            wanted[name] = (size_of(w), size_of(h))
        for names, w, h in LOOP.findall(text):
            for name in re.findall(r'"(\w+)"', names):
                wanted[name] = (size_of(w), size_of(h))
        for name, _, w, h in BUTTON.findall(text):
            wanted.setdefault(name, (int(w), int(h)))
        for name, w, h in LOCAL_BUTTON.findall(text):
            wanted[name] = (int(w), int(h))
    return wanted


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path.name} is not a PNG")
    return struct.unpack(">II", data[16:24])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root", type=Path)
    parser.add_argument("--scenes", type=Path)
    args = parser.parse_args()
    sprites = args.root / "resources" / "Sprites"
    faults = []
    wanted = asked(args.scenes or args.root / "scenes")
    for name, size in sorted(wanted.items()):
        png = sprites / f"{name}.png"
        if name.startswith("buttonLevel"):
            continue  # the level buttons take "LevelButton" in place of their own name
        if not png.exists():
            faults.append(f"missing sprite {name} ({size[0]}x{size[1]})")
        elif name not in SCALED and png_size(png) != size:
            faults.append(f"{name}: {png_size(png)} where the scene asks {size}")
    print(f"check_sprites: {len(wanted)} sprites asked by the scenes")

    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, str(args.root / "tools" / "art" / "make_art.py"),
                        "--svg", f"{tmp}/svg", "--png", f"{tmp}/png"], check=True,
                       stdout=subprocess.DEVNULL)
        fresh = sorted(p.name for p in Path(tmp, "png").glob("*.png"))
        committed = sorted(p.name for p in sprites.glob("*.png"))
        if fresh != committed:
            faults.append(f"sprites not drawn by make_art.py: {sorted(set(committed) ^ set(fresh))}")
        _, mismatch, errors = filecmp.cmpfiles(Path(tmp, "png"), sprites, fresh, shallow=False)
        faults += [f"{n} differs from what make_art.py draws (rerun it)" for n in mismatch + errors]

    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
