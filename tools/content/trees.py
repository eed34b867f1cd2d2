"""Puts a build's trees in place all at once, so that a build that stops or is killed leaves the last good output.

The output folder holds `all`, `package` and `server` as links into `.current`, itself a link to the one whole
build below `.made/`. A build writes its trees into a new folder there, linking the files that it leaves unchanged
to those of the build in place (which keeps their times), and then turns `.current` to it with one rename. What a
reader opens through `all`, `package` or `server` is therefore always of one build.
"""

import os
import shutil
import tempfile
from pathlib import Path

TREES = ("all", "package", "server")
CURRENT = ".current"
MADE = ".made"
# Beside the trees: what a build keeps for the next one, and no reader is given.
RECORDS = "records"


def _files_in(folder):
    found = {}
    for parent, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(parent, name)
            found[os.path.relpath(path, folder)] = path
    return found


def _adopt_unlinked_trees(folder):
    """Moves trees that an older build wrote in place into a build folder of their own, and links them."""
    made = folder / MADE
    for name in TREES:
        tree = folder / name
        if tree.is_dir() and not tree.is_symlink():
            (made / "adopted").mkdir(parents=True, exist_ok=True)
            os.replace(tree, made / "adopted" / name)
    if not os.path.lexists(folder / CURRENT) and (made / "adopted").is_dir():
        os.symlink(f"{MADE}/adopted", folder / CURRENT)
    for name in TREES:
        if not os.path.lexists(folder / name):
            os.symlink(f"{CURRENT}/{name}", folder / name)


class Output:
    """The build in place in an output folder, and the means to replace it."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self.folder.mkdir(parents=True, exist_ok=True)
        _adopt_unlinked_trees(self.folder)
        current = self.folder / CURRENT
        self.current = current.resolve() if current.is_dir() else None

    def read(self, tree, path):
        """A file of the build in place, or None."""
        file = self.current and self.current / tree / path
        return file.read_bytes() if file and file.is_file() else None

    def replace(self, trees):
        """Makes the output hold exactly these trees, {tree: {path: bytes}}, or leaves it as it was if one stops this
        half way. Returns whether anything changed."""
        kept, same = {}, bool(self.current) and {*os.listdir(self.current)} == set(trees)
        for tree, files in trees.items():
            old = _files_in(self.current / tree) if self.current else {}
            kept[tree] = {path for path, content in files.items()
                          if path in old and Path(old[path]).read_bytes() == content}
            same = same and len(kept[tree]) == len(files) == len(old)
        if same:
            self._remove_others()
            return False

        made = self.folder / MADE
        made.mkdir(exist_ok=True)
        new = Path(tempfile.mkdtemp(dir=made, prefix="build-"))
        new.chmod(0o755)
        for tree, files in trees.items():
            for path, content in files.items():
                target = new / tree / path
                target.parent.mkdir(parents=True, exist_ok=True)
                try:
                    if path in kept[tree]:
                        os.link(self.current / tree / path, target)
                        continue
                except OSError:
                    pass  # A file system without links takes a copy.
                target.write_bytes(content)
        link = self.folder / f"{CURRENT}.next"
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(f"{MADE}/{new.name}", link)
        os.replace(link, self.folder / CURRENT)
        self.current = new
        self._remove_others()
        return True

    def _remove_others(self):
        """Removes the builds that are not in place: the one replaced, and any that a stopped build left."""
        for other in (self.folder / MADE).iterdir() if (self.folder / MADE).is_dir() else ():
            if other.name != self.current.name:
                shutil.rmtree(other, ignore_errors=True)
