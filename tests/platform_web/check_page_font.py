#!/usr/bin/env python3
"""The page's cut font has a glyph for every character of the game's built-in texts: the string
literals of the code the game's scenes are made of (the string table, the scenes, the HUD, the
panels), in English, Ukrainian and Russian.

Usage: check_page_font.py FONT REPO_ROOT   (exit 1 naming each missing character and a file
that uses it)
"""
import re
import sys
from pathlib import Path

from fontTools.ttLib import TTFont

FOLDERS = ("localisation", "scenes", "screens", "gameplay", "engagement", "navigation", "sound",
           "levels")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def characters(root):
    """Each printable character of the folders' string literals, with one file that has it."""
    found = {}
    for folder in FOLDERS:
        for file in sorted((root / folder).rglob("*")):
            if file.suffix not in (".cpp", ".h"):
                continue
            for line in file.read_text(encoding="utf-8").splitlines():
                code = line.split("//")[0] if not line.lstrip().startswith("//") else ""
                for literal in LITERAL.findall(code):
                    for c in re.sub(r"\\.", "", literal):
                        if c.isprintable() and c != " ":
                            found.setdefault(c, file.relative_to(root))
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-2])
    cmap = TTFont(sys.argv[1]).getBestCmap()
    used = characters(Path(sys.argv[2]))
    missing = {c: f for c, f in used.items() if ord(c) not in cmap}
    print(f"{len(used)} characters in the built-in texts, {len(cmap)} in the font")
    for c, f in sorted(missing.items()):
        print(f"U+{ord(c):04X} {c}: not in the font (used in {f})")
    sys.exit(1 if missing else 0)


if __name__ == "__main__":
    main()
