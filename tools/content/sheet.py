#!/usr/bin/python3
"""Draws a contact sheet of the textures whose names begin with any of the given prefixes."""

import argparse

from PIL import Image, ImageDraw

import sources
from mistakes import FOUND

WIDTH = 1600
LARGEST = 520
GAP = 10
LABEL_HEIGHT = 14
LETTER_WIDTH = 6
BACKGROUND = "#1c2a4a"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("png")
    parser.add_argument("prefixes", nargs="+")
    arguments = parser.parse_args()

    out = sources.read_all(FOUND)
    FOUND.stop_if_any()
    pictures = out.sprites() | {name: picture for (_, name), picture in out.textures3d().items()}
    cells, x, y, bottom = [], GAP, GAP, 0
    for name in sorted(name for name in pictures if name.startswith(tuple(arguments.prefixes))):
        image, label = pictures[name].image(), name.split("/")[-1]
        image.thumbnail((LARGEST, LARGEST))
        width = max(image.width, LETTER_WIDTH * len(label))
        if x + width > WIDTH:
            x, y = GAP, bottom
        cells.append((image, label, x, y))
        x, bottom = x + width + GAP, max(bottom, y + image.height + LABEL_HEIGHT + GAP)

    sheet = Image.new("RGBA", (WIDTH, max(bottom, GAP)), BACKGROUND)
    for image, label, x, y in cells:
        sheet.alpha_composite(image, (x, y + LABEL_HEIGHT))
        ImageDraw.Draw(sheet).text((x, y), label, fill="#9fb4d8")
    sheet.save(arguments.png)


if __name__ == "__main__":
    main()
