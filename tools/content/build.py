#!/usr/bin/python3
"""Builds content/ into the app package and the content packs. docs/content.md describes both."""

import argparse
from pathlib import Path

import datafiles
import glossaries
import languages
import packs
from mistakes import FOUND
import readers
import sources
import trees
import typography

FONT_FOLDER = Path("/usr/share/fonts/truetype/open-sans")
FONTS = ["OpenSans-Italic.ttf", "OpenSans-BoldItalic.ttf"]
VERSIONS_HAD = "versions.txt"


def as_package(files):
    fonts = {f"fonts/{name}": (FONT_FOLDER / name).read_bytes() for name in FONTS}
    return fonts | {f"data/{path}": content for path, content in files.items()}


def check_paths(files, mistakes):
    """A path that names a file cannot name a folder too."""
    folders = {parent for path in files for parent in map(str, Path(path).parents)}
    for path in sorted(folders.intersection(files)):
        inside = next(other for other in sorted(files) if other.startswith(f"{path}/"))
        source = f"data/{path}" if (sources.CONTENT / "data" / path).is_file() else path
        mistakes.add(source, f"this file has the name of a folder that the build also makes, which holds {inside}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path, help="receives package/, server/ and all/")
    folder = parser.parse_args().folder

    # Each check notes what it finds in FOUND and lets the others run, so that a build lists every mistake of the
    # sources at once; the files that the sources make are judged once the sources are right.
    languages.check_table(FOUND)
    if not languages.LOCALES:
        FOUND.stop_if_any()  # Every text is read in the table's languages: without them none can be.
    out = sources.read_all(FOUND)
    datafiles.check(out.files_so_far(), out.texture_names(), out.texture3d_names(), out.texts(),
                    datafiles.copied_files(), FOUND)
    fonts = [FONT_FOLDER / name for name in FONTS]
    with FOUND.each():
        if readers.fonts_readable(fonts, FOUND):
            for mistake in typography.mistakes(out.texts(), fonts, out.places()):
                FOUND.add(mistake)
    languages.check_texts(out.texts(), FOUND)
    for mistake in glossaries.mistakes(out.texts(), out.places()):
        FOUND.add(mistake)
    check_paths(out.files_so_far(), FOUND)
    # The pack list's own lines; what its patterns match is judged once every file is made.
    packs.read_rules(packs.list_text(), FOUND)
    FOUND.stop_if_any()

    files = {}
    with FOUND.each():
        files = out.finish()
    FOUND.stop_if_any()
    readers.check_made(files, FOUND, sources.CONTENT)
    check_paths(files, FOUND)
    shares = packs.share_out(files, FOUND)
    FOUND.stop_if_any()

    output = trees.Output(folder)
    package = shares.pop(packs.PACKAGE, {})
    had = packs.read_versions((output.read(trees.RECORDS, VERSIONS_HAD) or b"").decode())
    server, had = packs.server_tree(shares, lambda path: output.read("server", path), had)
    output.replace({"all": as_package(files), "package": as_package(package), "server": server,
                    trees.RECORDS: {VERSIONS_HAD: packs.write_versions(had)}})


if __name__ == "__main__":
    main()
