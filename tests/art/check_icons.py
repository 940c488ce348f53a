#!/usr/bin/env python3
"""Checks the page's home-screen icons against its manifest and their script.

Usage: check_icons.py ROOT [--manifest FILE]   Exit 0 when all pass, 1 with the faults printed.
Every icon the manifest lists exists at its stated size; there are 192 and 512 pixel icons and a
maskable one; a maskable icon is opaque to its edges with nothing but its background outside the
central 80 % circle (a mask may cut all of that away); and tools/art/make_icons.py draws the
committed icons byte for byte.
"""
import argparse
import filecmp
import importlib.machinery
import importlib.util
import json
import math
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True


def png_reader(root):
    # The screenshot check's own zlib reader, so the repository has one PNG decoder.
    path = str(root / "scripts" / "check-screenshot")
    loader = importlib.machinery.SourceFileLoader("check_screenshot", path)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module.read_png


def safe_zone_faults(name, width, height, channels, rows):
    if channels != 4 and channels != 3:
        return [f"{name}: a maskable icon needs colour, not {channels} channels"]
    at = lambda x, y: rows[y][x * channels:(x + 1) * channels]  # noqa: E731
    background = at(0, 0)
    faults = []
    if channels == 4 and background[3] != 255:
        faults.append(f"{name}: a maskable icon must be opaque to its corners")
    # A pixel counts as outside when all of it is: its nearest point lies beyond the circle.
    radius = 0.4 * min(width, height)
    outside_differs = inside_differs = 0
    for y in range(height):
        for x in range(width):
            dx = max(abs(x + 0.5 - width / 2) - 0.5, 0)
            dy = max(abs(y + 0.5 - height / 2) - 0.5, 0)
            differs = at(x, y) != background
            if math.hypot(dx, dy) > radius:
                outside_differs += differs
            else:
                inside_differs += differs
    if outside_differs:
        faults.append(f"{name}: {outside_differs} pixels outside the safe zone differ from the "
                      "background")
    if not inside_differs:
        faults.append(f"{name}: nothing drawn inside the safe zone")
    return faults


def manifest_faults(root, manifest, read_png):
    data = json.loads(manifest.read_text())
    faults, sizes, purposes = [], set(), set()
    for icon in data.get("icons", []):
        src, stated = icon["src"], icon["sizes"]
        path = manifest.parent / src
        if not path.is_file():
            faults.append(f"{src}: no such icon")
            continue
        width, height, channels, rows = read_png(path)
        if stated != f"{width}x{height}":
            faults.append(f"{src}: {width}x{height} where the manifest says {stated}")
        sizes.add(stated)
        for purpose in icon.get("purpose", "any").split():
            purposes.add(purpose)
            if purpose == "maskable":
                faults += safe_zone_faults(src, width, height, channels, rows)
    for size in ("192x192", "512x512"):
        if size not in sizes:
            faults.append(f"no {size} icon")
    if "maskable" not in purposes:
        faults.append("no maskable icon")
    return faults


def script_faults(root):
    icons = root / "platform" / "web" / "icons"
    sources = root / "tools" / "art" / "svg" / "page"
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, str(root / "tools" / "art" / "make_icons.py"),
                        "--svg", f"{tmp}/svg", "--png", f"{tmp}/png"], check=True,
                       stdout=subprocess.DEVNULL)
        for fresh, committed, kind in ((Path(tmp, "png"), icons, "png"),
                                       (Path(tmp, "svg"), sources, "svg")):
            names = sorted(p.name for p in fresh.glob(f"*.{kind}"))
            kept = sorted(p.name for p in committed.glob(f"*.{kind}"))
            if names != kept:
                faults.append(f"icons not drawn by make_icons.py: {sorted(set(names) ^ set(kept))}")
            _, mismatch, errors = filecmp.cmpfiles(fresh, committed, names, shallow=False)
            faults += [f"{n} differs from what make_icons.py draws (rerun it)" for n in mismatch + errors]
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root", type=Path)
    parser.add_argument("--manifest", type=Path, help="a manifest to check instead of the page's")
    args = parser.parse_args()
    read_png = png_reader(args.root)
    if args.manifest:
        faults = manifest_faults(args.root, args.manifest, read_png)
    else:
        faults = (manifest_faults(args.root, args.root / "platform" / "web" / "manifest.webmanifest",
                                  read_png) + script_faults(args.root))
    for fault in faults:
        print(fault)
    print(f"check_icons: {len(faults)} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
