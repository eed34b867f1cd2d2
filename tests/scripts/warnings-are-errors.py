#!/usr/bin/python3
"""Compiles a file with a warning planted in it as the given build compiles its own sources, and fails unless the
compiler refuses it: so that in a build that runs this test, a warning cannot land. A sound file, compiled the same
way, must pass, so that the refusal is the warning's.

Usage: tests/scripts/warnings-are-errors.py BUILD_FOLDER
"""

import json
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

SOUND = "int answer() { return 42; }\n"
PLANTED = "int answer() { int unused = 0; return 42; }\n"
WARNING = "unused variable 'unused'"


def compile_command(build):
    """The words of a game source's command in this build, without its source, output and dependency file."""
    entries = json.loads((build / "compile_commands.json").read_text())
    entry = next(entry for entry in entries if "/src/" in entry["file"])
    words = shlex.split(entry["command"])
    kept = []
    skip = False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MF", "-MT"):
            skip = True
        elif word not in ("-c", "-MD", entry["file"]):
            kept.append(word)
    return entry["directory"], kept


def compiles(directory, words, text, folder):
    source = Path(folder) / "planted.cpp"
    source.write_text(text)
    return subprocess.run([*words, "-fsyntax-only", str(source)], cwd=directory, capture_output=True, text=True)


def main():
    build = Path(sys.argv[1]).resolve()
    directory, words = compile_command(build)
    with tempfile.TemporaryDirectory() as folder:
        sound = compiles(directory, words, SOUND, folder)
        planted = compiles(directory, words, PLANTED, folder)
    if sound.returncode != 0:
        sys.exit(f"the sound file does not compile in {build}:\n{sound.stderr}")
    if planted.returncode == 0 or WARNING not in planted.stderr:
        sys.exit(f"{build} compiles a file with a warning (exit status {planted.returncode}); a build configured "
                 f"before its preset had -Werror must be configured again:\n{planted.stderr}")
    print(f"{build} refuses a file with a warning")


if __name__ == "__main__":
    main()
