#!/usr/bin/python3
"""The table of the languages that the game speaks, content/game/languages.toml, which every list of them reads.

The content build takes its locales from here, in the table's order, and `check_table` and `check_texts` stop it on a
language that lacks what the game needs to speak it. Run as a program, this writes the client's rows of languages and number forms, which
the C++ build compiles in: `languages.py OUTPUT`.
"""

import re
import sys
import tomllib
from dataclasses import dataclass
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[2]
TABLE = PROJECT / "content" / "game" / "languages.toml"
GLOSSARIES = PROJECT / "content" / "texts" / "glossary"
# The texts are written in this language, and the game falls back to it: it heads the table and needs no glossary.
SOURCE_LOCALE = "en_US"

LOCALE = re.compile(r"[a-z]{2,3}_[A-Z]{2}")
COLOUR = re.compile(r"#[0-9a-fA-F]{6}")
# What a flag may begin with besides a colour: its stripes standing, or a cross of three colours.
VERTICAL, CROSS = "v", "cross"
NUMBER_FORM = ("decimal_mark", "group_mark", "grouped_from")
FIELDS = ("locale", "title", *NUMBER_FORM, "flag", "letters")
# What `letters` says of a language that is written in Greek letters rather than Latin ones.
GREEK = "Greek"


@dataclass(frozen=True)
class Language:
    """One row of the table. A field that is missing or wrong there is None, and `check_table` names it."""

    locale: str
    title: str | None = None
    decimal_mark: str | None = None
    group_mark: str | None = None
    grouped_from: int | None = None
    flag: tuple | None = None
    letters: str | None = None

    @property
    def code(self):
        """The language's own code, "de": its glossary's name, and what the client matches a device's language to."""
        return self.locale.split("_")[0]

    @property
    def country(self):
        """The country in lower case, "gr", which names the flag's picture as the client looks it up."""
        return self.locale.split("_")[-1].lower()


def named(path):
    """A path as a mistake names it: from the checkout, where it lies in it."""
    return str(path.relative_to(PROJECT)) if path.is_relative_to(PROJECT) else str(path)


def _is_flag(stripes):
    if not isinstance(stripes, list) or not stripes:
        return False
    if stripes[0] == CROSS:
        return len(stripes) == 4 and all(isinstance(colour, str) and COLOUR.fullmatch(colour) for colour in stripes[1:])
    colours = stripes[1:] if stripes[0] == VERTICAL else stripes
    return bool(colours) and all(isinstance(colour, str) and COLOUR.fullmatch(colour) for colour in colours)


def _field_mistakes(row):
    """What is wrong with a row's fields other than its locale, by field."""
    wrong = {}
    if not isinstance(row.get("title"), str) or not row["title"].strip():
        wrong["title"] = "no title, the language's name in its own words"
    for mark in ("decimal_mark", "group_mark"):
        if not isinstance(row.get(mark), str) or not row[mark]:
            wrong[mark] = f"no {mark}, which its number forms need"
    grouped_from = row.get("grouped_from")
    if not isinstance(grouped_from, int) or isinstance(grouped_from, bool) or grouped_from < 1:
        wrong["grouped_from"] = "no grouped_from, a whole number from 1 on, which its number forms need"
    if not _is_flag(row.get("flag")):
        wrong["flag"] = (f"no flag: a list of colours such as \"#0055a4\", the first \"{VERTICAL}\" for standing "
                         f"stripes, or \"{CROSS}\" and three colours")
    letters = row.get("letters")
    if not isinstance(letters, str) or (letters != GREEK and not all(map(str.isalpha, letters))):
        wrong["letters"] = (f"no letters: those beyond a to z that it writes (\"\" for none), or \"{GREEK}\", which "
                            f"its texts are held to")
    return wrong


def read():
    """The table's languages in its order, and its mistakes as lines that name the file and the row."""
    place = named(TABLE)
    try:
        rows = tomllib.loads(TABLE.read_text(encoding="utf-8")).get("language")
    except (OSError, UnicodeError, tomllib.TOMLDecodeError) as fault:
        return [], [f"{place}: cannot be read: {fault}"]
    if not isinstance(rows, list) or not rows or not all(isinstance(row, dict) for row in rows):
        return [], [f"{place}: no [[language]] rows"]
    languages, mistakes = [], []
    for number, row in enumerate(rows, 1):
        locale = row.get("locale")
        where = f"{place}, language {number}" + (f" ({locale})" if isinstance(locale, str) else "")
        mistakes += [f"{where}: {field} is no field of a language" for field in row if field not in FIELDS]
        if not isinstance(locale, str) or not LOCALE.fullmatch(locale):
            mistakes.append(f"{where}: no locale such as \"de_DE\", the language's code and its country's")
            continue
        if any(language.locale == locale for language in languages):
            mistakes.append(f"{where}: {locale} is in the table already")
            continue
        wrong = _field_mistakes(row)
        mistakes += [f"{where}: {what}" for what in wrong.values()]
        fields = {field: row[field] for field in FIELDS[1:] if field not in wrong}
        if "flag" in fields:
            fields["flag"] = tuple(fields["flag"])
        languages.append(Language(locale, **fields))
    if languages and languages[0].locale != SOURCE_LOCALE:
        mistakes.append(f"{place}: the first language is {languages[0].locale}, where it must be {SOURCE_LOCALE}, "
                        f"which the texts are written in and the game falls back to")
    return languages, mistakes


LANGUAGES, TABLE_MISTAKES = read()
# The locales in the order of the versions of every text.
LOCALES = [language.locale for language in LANGUAGES]


def check_table(mistakes):
    """Notes in `mistakes` what is wrong in the table, and each language after the first without its glossary."""
    for line in TABLE_MISTAKES:
        mistakes.add(line)
    for language in LANGUAGES[1:]:
        glossary = GLOSSARIES / f"{language.code}.md"
        if not glossary.is_file():
            mistakes.add(named(glossary), f"missing: {language.locale} has no glossary of the game's own words")


def check_texts(texts, mistakes):
    """Notes in `mistakes` each language after the first that has no texts of its own: where every text that some
    language writes otherwise than English it writes as English does, its versions are a copy of the English.
    `texts` is {(bundle, key): versions in the table's order}."""
    translated = [versions for versions in texts.values() if len(set(versions) - {""}) > 1]
    if not translated:
        return  # No text came through: the lines that failed are named already.
    for place, language in enumerate(LANGUAGES[1:], 1):
        if all(versions[place] in ("", versions[0]) for versions in translated):
            mistakes.add(named(TABLE), f"{language.locale} has no texts of its own: every version of it in the texts "
                                       f"files is the English one")


def _c_string(text):
    """A C++ string literal; bytes beyond printable ASCII as octal escapes, which never run into the next letter."""
    return '"' + "".join(chr(byte) if 0x20 <= byte < 0x7F and chr(byte) not in '"\\?' else f"\\{byte:03o}"
                         for byte in text.encode()) + '"'


def cpp_rows(languages):
    """The rows of the client's table of languages (kernel::Language), one a line, in the table's order."""
    lines = [f"// Written by tools/content/languages.py from {named(TABLE)}: change the table, not this file."]
    for language in languages:
        lines.append(f"{{{_c_string(language.locale)}, {_c_string(language.decimal_mark)}, "
                     f"{_c_string(language.group_mark)}, {language.grouped_from}}},")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 2:
        sys.exit(f"Usage: {sys.argv[0]} OUTPUT")
    if TABLE_MISTAKES:
        sys.exit("\n".join(TABLE_MISTAKES))
    output = Path(sys.argv[1])
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(cpp_rows(LANGUAGES), encoding="utf-8")


if __name__ == "__main__":
    main()
