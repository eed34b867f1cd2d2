#!/usr/bin/python3
"""Adds an eleventh language to a copy of the content and builds it: with all that a language needs, the language is
offered, named, drawn and written; without its texts, its glossary, its flag, its number forms or its letters, the
build stops with a line that names the file, and writes nothing."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[2]

DUTCH = """
[[language]]
locale = "nl_NL"
title = "Nederlands"
decimal_mark = ","
group_mark = "."
grouped_from = 5
flag = ["#ae1c28", "#ffffff", "#21468b"]
letters = "áéíóúàèäëïöü"
"""


def dutch(english):
    """A version that differs from the English, but where the language's percent text must place the sign alike."""
    return english if not english or "%" in english else f"NL {english}"


def with_column(path, version, catalogue):
    """Adds a version at the end of every text of a texts file, or of a table's catalogue, made by `version` from the
    English. A texts file's line is `key = English | …`, a catalogue's `English = …`."""
    lines = path.read_text(encoding="utf-8").splitlines()
    for number, line in enumerate(lines):
        if line.strip() and not line.startswith(("#", "[")):
            english = line.partition(" = ")[0] if catalogue else line.partition("=")[2].split("|")[0]
            lines[number] = f"{line} | {version(english.strip())}"
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


class EleventhLanguage(unittest.TestCase):
    def setUp(self):
        self.copy()

    def copy(self):
        """A fresh copy of the content and of the build, which finds the content beside itself."""
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        ignored = shutil.ignore_patterns("__pycache__")
        shutil.copytree(CHECKOUT / "content", self.root / "content", ignore=ignored)
        shutil.copytree(CHECKOUT / "tools" / "content", self.root / "tools" / "content", ignore=ignored)
        self.content = self.root / "content"

    def plant(self, row=DUTCH, glossary=True, version=dutch):
        """The language as asked: its row, its glossary, and its version of every text (none where `version` is
        None)."""
        table = self.content / "game" / "languages.toml"
        table.write_text(table.read_text(encoding="utf-8") + row, encoding="utf-8")
        if glossary:
            (self.content / "texts" / "glossary" / "nl.md").write_text("# Woordenlijst\n", encoding="utf-8")
        if version:
            for path in (self.content / "texts").glob("*.txt"):
                with_column(path, version, catalogue=False)
            for path in (self.content / "game" / "texts").glob("*.txt"):
                with_column(path, version, catalogue=True)

    def build(self):
        result = subprocess.run(["/usr/bin/python3", self.root / "tools" / "content" / "build.py", self.root / "out"],
                                capture_output=True, text=True, env=os.environ | {"OPENBLAS_NUM_THREADS": "1"})
        return result.returncode, result.stderr

    def test_a_language_with_all_it_needs_is_offered_named_drawn_and_written(self):
        self.plant()
        status, errors = self.build()
        self.assertEqual(status, 0, errors)
        data = self.root / "out" / "all" / "data"
        self.assertIn("<language>lt_LT</language>\n  <language>nl_NL</language>\n</languages>",
                      (data / "xml" / "languages.xml").read_text(encoding="utf-8"))
        for locale in ("en_US", "nl_NL"):
            self.assertIn("title_nl_NL=Nederlands",
                          (data / "locale" / locale / "languages.properties").read_text(encoding="utf-8"))
        self.assertIn("buttonLabelRetry=NL Retry",
                      (data / "locale" / "nl_NL" / "generic.properties").read_text(encoding="utf-8"))
        regions = "".join(path.read_text(encoding="utf-8") for path in (data / "assets" / "android" / "2x").glob(
            "hud-*.xml"))
        self.assertIn('name="hud/flags/nl"', regions)

        rows = self.root / "rows.inc"
        subprocess.run(["/usr/bin/python3", self.root / "tools" / "content" / "languages.py", rows], check=True)
        self.assertEqual(rows.read_text(encoding="utf-8").splitlines()[-1], '{"nl_NL", ",", ".", 5},')

    def test_a_language_without_what_it_needs_stops_the_build_naming_the_file(self):
        table = r"content/game/languages\.toml, language 11 \(nl_NL\)"
        cases = {
            "no texts": (dict(version=None), [
                r"content/texts/generic\.txt, line \d+: \S+ has 10 versions.*, not one for each of the 11 languages",
                r"content/game/texts/monsters\.txt, line \d+, in place of 10"]),
            "texts that are the English": (dict(version=lambda english: english), [
                r"content/game/languages\.toml: nl_NL has no texts of its own"]),
            "no glossary": (dict(glossary=False), [
                r"content/texts/glossary/nl\.md: missing: nl_NL has no glossary"]),
            "no flag": (dict(row=DUTCH.replace('flag = ["#ae1c28", "#ffffff", "#21468b"]', "")), [
                table + ": no flag"]),
            "a flag of no colours": (dict(row=DUTCH.replace('"#21468b"', '"blue"')), [table + ": no flag"]),
            "no number forms": (dict(row=re.sub(r"(decimal_mark|grouped_from) = .*\n", "", DUTCH)), [
                table + ": no decimal_mark, which its number forms need",
                table + ": no grouped_from"]),
            "a table that cannot be read": (dict(row="[[language]\nlocale = nl_NL\n", version=None), [
                r"content/game/languages\.toml: cannot be read"]),
            "no letters": (dict(row=DUTCH.replace('letters = "áéíóúàèäëïöü"', "")), [table + ": no letters"]),
            "a locale twice": (dict(row=DUTCH.replace("nl_NL", "lt_LT"), version=None), [
                r"content/game/languages\.toml, language 11 \(lt_LT\): lt_LT is in the table already"]),
        }
        for name, (planted, lines) in cases.items():
            with self.subTest(name):
                self.copy()
                self.plant(**planted)
                status, errors = self.build()
                self.assertEqual(status, 1, errors)
                for line in lines:
                    self.assertRegex(errors, line)
                self.assertRegex(errors, r"mistakes?; nothing was written")
                self.assertFalse((self.root / "out").exists())


if __name__ == "__main__":
    unittest.main()
