#!/usr/bin/env python3
"""Writes the C++ table of the icon font's solid glyphs from the font package's metadata.

Usage: generate_icon_glyphs.py <icons.yml> <output.inc>

icons.yml lists every icon as a top-level key followed by indented fields; the ones read
here are "styles" (a list) and "unicode" (the code point in hexadecimal). Only icons drawn
in the solid style are kept. The output holds one `{"name", 0xCODE},` line per icon,
sorted by name, for a sorted array searched by name.
"""
import sys


def parse(lines):
    icons = {}
    name = None
    in_styles = False
    for raw in lines:
        line = raw.rstrip("\n")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if not line.startswith(" "):
            name = line.rstrip(":").strip().strip("'\"")
            icons[name] = {"styles": [], "unicode": None}
            in_styles = False
            continue
        if name is None:
            continue
        stripped = line.strip()
        indent = len(line) - len(line.lstrip(" "))
        if indent == 2:
            in_styles = stripped == "styles:"
            if stripped.startswith("unicode:"):
                icons[name]["unicode"] = stripped.split(":", 1)[1].strip().strip("'\"")
        elif in_styles and stripped.startswith("- "):
            icons[name]["styles"].append(stripped[2:].strip().strip("'\""))
    return icons


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        icons = parse(f)
    rows = []
    for name in sorted(icons):
        icon = icons[name]
        if "solid" not in icon["styles"] or not icon["unicode"]:
            continue
        rows.append('{"%s", 0x%s},' % (name, icon["unicode"].lower()))
    if not rows:
        sys.exit("generate_icon_glyphs: no solid icon found in " + source)
    with open(target, "w", encoding="utf-8") as f:
        f.write("// Generated from the icon font's metadata/icons.yml: do not edit.\n")
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
