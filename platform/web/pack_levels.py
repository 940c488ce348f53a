#!/usr/bin/env python3
"""Packs level folders for the page, as they compress best while the game reads them the same:
no XML declaration, namespace declarations or whitespace between elements, and no attribute
that holds its field's default ("0" or "false"; the level reader leaves a missing one so).

Usage: pack_levels.py SOURCE_FOLDER OUT_FOLDER   (every .xml of SOURCE, packed into OUT;
exit 1 naming the file when one is not XML)
"""
import sys
import xml.etree.ElementTree as ET
from pathlib import Path
from xml.sax.saxutils import quoteattr


def packed(element):
    attributes = "".join(f" {name}={quoteattr(value)}" for name, value in element.attrib.items()
                         if value not in ("0", "false"))
    children = "".join(packed(child) for child in element)
    if not children:
        return f"<{element.tag}{attributes}/>"
    return f"<{element.tag}{attributes}>{children}</{element.tag}>"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-2])
    source, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for file in sorted(source.glob("*.xml")):
        try:
            root = ET.fromstring(file.read_bytes())
        except ET.ParseError as error:
            sys.exit(f"pack_levels.py: {file}: {error}")
        if any((e.text or "").strip() or (e.tail or "").strip() for e in root.iter()):
            sys.exit(f"pack_levels.py: {file}: text inside an element, which packing would keep")
        (out / file.name).write_text(packed(root), encoding="utf-8")


if __name__ == "__main__":
    main()
