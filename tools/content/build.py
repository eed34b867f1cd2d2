#!/usr/bin/python3
"""Builds content/ into the app package and the content packs. docs/content.md describes both."""

import argparse
import os
from pathlib import Path

import datafiles
import languages
import packs
from mistakes import FOUND
import readers
import sources
import typography

FONT_FOLDER = Path("/usr/share/fonts/truetype/open-sans")
FONTS = ["OpenSans-Italic.ttf", "OpenSans-BoldItalic.ttf"]


def read_if_present(path):
    return path.read_bytes() if path.is_file() else None


def synchronise(folder, files):
    """Makes the folder hold exactly these files, touching only those that differ."""
    for parent, _, names in os.walk(folder):
        for path in (os.path.join(parent, name) for name in names):
            if os.path.relpath(path, folder) not in files:
                os.remove(path)
    for name, content in files.items():
        path = folder / name
        if read_if_present(path) != content:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(content)


def as_package(files):
    fonts = {f"fonts/{name}": (FONT_FOLDER / name).read_bytes() for name in FONTS}
    return fonts | {f"data/{path}": content for path, content in files.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path, help="receives package/, server/ and all/")
    folder = parser.parse_args().folder

    languages.check_table(FOUND)
    if not languages.LOCALES:
        FOUND.stop_if_any()  # Every text is read in the table's languages: without them none can be.
    out = sources.read_all(FOUND)
    datafiles.check(out.files_so_far(), out.texture_names(), out.texts(), datafiles.copied_files(), FOUND)
    fonts = [FONT_FOLDER / name for name in FONTS]
    with FOUND.each():
        if readers.fonts_readable(fonts, FOUND):
            for mistake in typography.mistakes(out.texts(), fonts, out.places()):
                FOUND.add(mistake)
    languages.check_texts(out.texts(), FOUND)
    FOUND.stop_if_any()
    files = out.finish()
    readers.check_made(files, FOUND, sources.CONTENT)
    shares = packs.share_out(files)
    FOUND.stop_if_any()
    synchronise(folder / "all", as_package(files))
    synchronise(folder / "package", as_package(shares.pop(packs.PACKAGE, {})))
    synchronise(folder / "server", packs.server_tree(shares, lambda path: read_if_present(folder / "server" / path)))


if __name__ == "__main__":
    main()
