"""Holds each language's texts to its glossary: a word that the glossary sets aside for a concept stands in no version
of a text whose English names that concept.

A glossary's table has four columns: the English of a concept, the language's word for it, its forms, and the words
not to use for it. The check reads the first, the second and the last:

- The English names the concept by its words, split at ",", "/" and ";", without what stands in parentheses ("fight,
  battle", "power (of a monster)"). A text names the concept when its English holds one of them as a whole word, or
  with a plural "s".
- Each entry of the last column, split at ",", is a word or phrase that no version of such a text may hold as a whole
  word, in any case. It is matched as written, so that an entry with a note of its own ("kolej (except ...)") is for
  the reader alone; so is one that is, or is part of, a word of the second column, which the text may mean in that
  concept's sense.
"""

import re

from languages import GLOSSARIES, LANGUAGES
from textfiles import named

ENGLISH_WORDS = re.compile(r"[,/;]")
SEPARATOR_ROW = re.compile(r"\|\s*:?-{3,}")


class Concept:
    """One row of a glossary: the concept's English words, the language's words for it, and the words set aside."""

    def __init__(self, english, own, shunned):
        self.name = english
        self.english = [word for word in _words(re.sub(r"\([^)]*\)", "", english), ENGLISH_WORDS)]
        self.own = own
        self.shunned = _words(shunned, re.compile(","))
        self._names = [re.compile(rf"(?<!\w){re.escape(word)}(?:e?s)?(?!\w)", re.IGNORECASE) for word in self.english]

    def named_in(self, english):
        return any(pattern.search(english) for pattern in self._names)


def _words(cell, separator):
    return [word.strip() for word in separator.split(cell) if word.strip()]


def concepts(text):
    """The concepts of a glossary's table, in its order; the header row of the table is left out."""
    rows = [line.strip() for line in text.splitlines() if line.strip().startswith("|")]
    found = []
    for row, after in zip(rows, rows[1:] + [""]):
        if SEPARATOR_ROW.match(row) or SEPARATOR_ROW.match(after):
            continue
        cells = [cell.strip() for cell in row.strip("|").split("|")]
        if len(cells) >= 4:
            found.append(Concept(cells[0], cells[1], cells[-1]))
    # Each row's own words apart, so that the end of one and the start of the next make no phrase of their own.
    own = [concept.own.lower() for concept in found]
    for concept in found:
        concept.shunned = [word for word in concept.shunned if not any(word.lower() in words for words in own)]
    return found


def _shunned(word):
    return re.compile(rf"(?<!\w){re.escape(word)}(?!\w)", re.IGNORECASE)


def mistakes(texts, places, folder=GLOSSARIES):
    """The line of each version that holds a word its language's glossary sets aside for a concept that the text's
    English names. `texts` is {(bundle, key): versions in the order of the languages}, `places` where each is given."""
    for place, language in enumerate(LANGUAGES[1:], 1):
        path = folder / f"{language.code}.md"
        if not path.is_file():
            continue  # The table of languages tells a glossary that is missing.
        rules = [(concept, word, _shunned(word)) for concept in concepts(path.read_text(encoding="utf-8"))
                 for word in concept.shunned]
        for (bundle, key), versions in texts.items():
            english, version = versions[0], versions[place]
            for concept, word, pattern in rules:
                if version and concept.named_in(english) and pattern.search(version):
                    where = places.get((bundle, key))
                    yield (f"{where + ': ' if where else ''}{bundle}/{key} in {language.locale} writes \"{word}\", which "
                           f"{named(path)} sets aside for \"{concept.name}\": the glossary's word is \"{concept.own}\"")
