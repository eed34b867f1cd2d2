"""The content author's mistakes: every check of a build adds what it finds here, and the build stops on them.

A mistake is told in one line that names the source file (and the line, key or field where there is one) and says in
plain words what is wrong. A build lists every mistake that it finds, not only the first, and writes nothing when it
found one. A fault of the build's own code is no mistake of the content: it keeps its trace.
"""

import contextlib
import re
import sys

from cache import PROJECT

# The folder whose files the checks name from within it, as data/xml/common.xml or packs.txt.
CONTENT = PROJECT / "content"
# The file that a line names first: all before its first ",", ":" or blank.
FIRST_NAMED = re.compile(r"[^\s,:]+")


class Mistake(ValueError):
    """One mistake of the content; its text is the whole line that the author reads."""


class Mistakes:
    def __init__(self):
        self._lines = []

    def add(self, where, what=None):
        """Notes a mistake: `where` is the file and place, `what` what is wrong there (or `where` is the whole line)."""
        line = named_from_checkout(f"{where}: {what}" if what else str(where))
        if line not in self._lines:
            self._lines.append(line)

    @contextlib.contextmanager
    def each(self, where=None):
        """Runs a check, noting the mistake that it raises and going on after it. The checks of this pipeline raise
        ValueError (or Mistake) for the content's faults, with a text that names what was wrong."""
        try:
            yield
        except ValueError as fault:
            self.add(f"{where}: {fault}" if where and not str(fault).startswith(str(where)) else str(fault))

    def lines(self):
        return list(self._lines)

    def __bool__(self):
        return bool(self._lines)

    def stop_if_any(self, stream=None):
        """Ends the build with status 1, listing every mistake, if there is one."""
        if not self._lines:
            return
        stream = stream or sys.stderr
        for line in self._lines:
            print(line, file=stream)
        count = len(self._lines)
        print(f"The content has {count} mistake{'s' if count != 1 else ''}; nothing was written.", file=stream)
        sys.exit(1)


def named_from_checkout(line):
    """The line with the file that it names first given from the checkout's root, as an author opens it: a source
    named from within content/ (data/xml/common.xml, art/hud/hand.svg, packs.txt) is content/data/xml/common.xml. A
    name that is no source there, as a file that the build made, is left as it is."""
    first = FIRST_NAMED.match(line)
    if first and not first[0].startswith(("/", "content/")) and (CONTENT / first[0]).is_file():
        return f"content/{line}"
    return line


# The one collector of a build. Tests make their own.
FOUND = Mistakes()
