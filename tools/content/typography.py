"""Checks how the texts are written: that the fonts can draw every character, that a percentage takes the form of
the `percent` text, and that French keeps its punctuation with the word before it."""

import re
import unicodedata

from fontTools.ttLib import TTFont

from output import LOCALES

# Spaces that the client's shaper draws as the font's own space, narrowed or widened, where the font has no glyph of
# their own: French writes 12 345 and 35 % with a narrow no-break space (U+202F), which Open Sans lacks.
DRAWN_AS_A_SPACE = {*range(0x2000, 0x200B), 0x202F, 0x205F}

# A placeholder with a per-cent sign beside it, as "{1}%", "{0} %" or "%{0}".
SIGN_BY_A_PLACEHOLDER = re.compile(r"\{\d+\}[ \u00a0\u202f]?%|%[ \u00a0\u202f]?\{\d+\}")
# A number with a per-cent sign, as "35%", "35 %" or "%35".
PERCENTAGE = re.compile(r"\d+(?:[.,]\d+)?[ \u00a0\u202f]?%|%[ \u00a0\u202f]?\d+")
# The text that places the sign as each language does; it is the one that may write it beside a placeholder.
PERCENT = ("generic", "percent")
# A space that a line may break at, before a sign that French sets apart from its word.
FRENCH_BREAKABLE = re.compile(r" [!?:;»]|« ")


def characters(path):
    return set(TTFont(path).getBestCmap())


def check(texts, font_paths):
    """Raises ValueError naming the first text that is not written as it must be. `texts` is {(bundle, key):
    versions in the order of LOCALES}; every text is shown in each of the fonts."""
    for mistake in mistakes(texts, font_paths):
        raise ValueError(mistake)


def mistakes(texts, font_paths, places=None):
    """Each way in which a version of a text is not written as it must be, in a line that begins with the text's
    place in `places` ({(bundle, key): "file, line 3"}) where it has one."""
    drawn = set.intersection(*(characters(path) for path in font_paths))
    if 0x20 in drawn:
        drawn |= DRAWN_AS_A_SPACE
    percent = dict(zip(LOCALES, texts[PERCENT])) if PERCENT in texts else {}
    for (bundle, key), versions in texts.items():
        where = (places or {}).get((bundle, key))
        for locale, text in zip(LOCALES, versions):
            named = f"{where}: {bundle}/{key} in {locale}" if where else f"{bundle}/{key} in {locale}"
            try:
                _check_version(named, locale, text, drawn, percent, (bundle, key) == PERCENT)
            except ValueError as fault:
                yield str(fault)


def _check_version(named, locale, text, drawn, percent, is_percent):
    missing = sorted({character for character in text if ord(character) not in drawn})
    if missing:
        raise ValueError(f"{named} has characters that the fonts cannot draw: "
                         + ", ".join(f"U+{ord(character):04X} ({_name(character)})" for character in missing))
    if not is_percent and SIGN_BY_A_PLACEHOLDER.search(text):
        raise ValueError(f"{named} places a per-cent sign itself: a percentage is filled in by the "
                         f"{'/'.join(PERCENT)} text, which places it as each language does")
    if locale in percent:
        _check_written_percentages(named, text, percent[locale])
    if locale == "fr_FR" and FRENCH_BREAKABLE.search(text):
        raise ValueError(f"{named} has a space that breaks before ! ? : ; » or after «: it takes a no-break "
                         f"space (U+00A0), which keeps the sign with its word")


def _name(character):
    if character == "\t":
        return "a tab"
    return unicodedata.name(character, "a control character").lower()


def _check_written_percentages(named, text, percent):
    """A percentage written out in a text looks as the language's `percent` text makes it, but for the width of the
    space, which may be either no-break space."""
    for found in PERCENTAGE.finditer(text):
        number = re.search(r"\d+(?:[.,]\d+)?", found[0])[0]
        if _narrowed(found[0]) != _narrowed(percent.replace("{0}", number)):
            raise ValueError(f"{named} writes {found[0]!r}, where the language writes "
                             f"{percent.replace('{0}', number)!r}")


def _narrowed(text):
    return text.replace("\u00a0", "\u202f")
