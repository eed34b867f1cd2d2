"""What the texts files and the tables' catalogues share: how their lines are read, and that each version of a text
stands in its own language's column.

A line gives a text's versions in the order of the languages, split by "|". One "|" too many in the middle, with one
too few elsewhere or an empty version of a plural form that moved, puts every version after it into the next
language's column while the count still comes out right. So each version is held to what its language writes:

- Greek is written in Greek letters, and no other language is.
- A Latin-script language writes no letter beyond a to z but those of its own alphabet (`LETTERS`): "ß" is German,
  "ł" Polish, "ğ" and "ı" Turkish, "ė" Lithuanian, "ã" Portuguese, "ñ" Spanish wherever they stand.
- Spanish opens a question with "¿" and an exclamation with "¡", and no other language writes them; French sets a
  no-break space before "!", "?" and ";", and no other language does.
- Two neighbours that say the same sentence word for word, where the English differs, are one version written twice.
- A plural form ("_few") is written only by a language whose plural rules give some count that form, by the rules that
  the game reads from the same library.

The first version, the English, is the one that the others are held to; its letters and signs are not checked.
"""

import ctypes
import ctypes.util
import functools
import re
import unicodedata

from cache import PROJECT
from languages import GREEK, LANGUAGES

# The letters beyond a to z that each language but English writes, small and capital, or GREEK for Greek letters: the
# table of languages gives them.
LETTERS = {language.code: language.letters for language in LANGUAGES[1:]}
# Signs that a language writes before a question or an exclamation, and no other language writes.
OPENING_SIGNS = {"es": {"?": "¿", "!": "¡"}}
# Signs that a language sets apart from the word before them by a no-break space, as no other language does.
SPACED_SIGNS = {"fr": "!?;"}
NO_BREAK_SPACES = "\u00a0\u202f"
# Neighbours that write the same text of this many words (of two letters or more), where the English differs, wrote one
# version twice: shorter texts, as "Elemento: {0}" or "{0}h {1}min", are often the same in two languages.
WORDS_OF_A_SENTENCE = 3

PLACEHOLDER = re.compile(r"\{\d+\}")
MARKUP = re.compile(r"\{\d+\}|<br>")
UTF8_BOM = b"\xef\xbb\xbf"
SHOWN = 40


# The counts that show which plural forms a language's rules give: whole ones, the large round ones that some rules
# set apart, and a few fractions.
SAMPLE_COUNTS = [*range(1001), *(10**power for power in range(4, 10)), *(whole + 0.5 for whole in range(30))]


@functools.cache
def _plural_rules():
    """The library's functions that open a locale's plural rules and pick the form of a count, or None without it."""
    name = ctypes.util.find_library("icui18n")
    if not name or ".so." not in name:
        return None
    library, version = ctypes.CDLL(name), name.rsplit(".so.", 1)[1].split(".")[0]
    rules_of = getattr(library, f"uplrules_open_{version}")
    rules_of.restype, rules_of.argtypes = ctypes.c_void_p, [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    form_of = getattr(library, f"uplrules_select_{version}")
    form_of.restype = ctypes.c_int32
    form_of.argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_void_p, ctypes.c_int32, ctypes.POINTER(ctypes.c_int)]
    close = getattr(library, f"uplrules_close_{version}")
    close.restype, close.argtypes = None, [ctypes.c_void_p]
    return rules_of, form_of, close


@functools.cache
def plural_forms(code):
    """The plural forms ("one", "few", "many", "other"…) that the rules of a language or locale give some count, or
    None where the library cannot be loaded."""
    functions = _plural_rules()
    if functions is None:
        return None
    rules_of, form_of, close = functions
    status = ctypes.c_int(0)
    rules = rules_of(code.encode(), ctypes.byref(status))
    if not rules or status.value > 0:
        return None
    forms = set()
    for count in SAMPLE_COUNTS:
        keyword, status = (ctypes.c_uint16 * 16)(), ctypes.c_int(0)
        length = form_of(rules, count, keyword, len(keyword), ctypes.byref(status))
        if status.value <= 0 and length > 0:
            forms.add("".join(map(chr, keyword[:length])))
    close(rules)
    return forms


def language(code):
    """The language of a locale ("de_DE") or a language code ("de")."""
    return code.split("_")[0].lower()


def named(path):
    """A file as a mistake names it: from the project's folder, when it lies in it."""
    return path.relative_to(PROJECT) if path.is_relative_to(PROJECT) else path


def lines(path, note):
    """The lines of a texts file as (number, text), split at line feeds with carriage returns dropped, as the game
    reads its bundles. A byte-order mark, or lines that are not UTF-8, are noted as `note(place, what)` and left out."""
    data = path.read_bytes()
    if data.startswith(UTF8_BOM):
        note(f"{named(path)}, line 1", "begins with a byte-order mark (U+FEFF), which would become part of its "
                                       "first key: save the file as UTF-8 without one")
        data = data[len(UTF8_BOM):]
    undecoded = []
    for number, raw in enumerate(data.split(b"\n"), 1):
        try:
            yield number, raw.decode("utf-8").replace("\r", "")
        except UnicodeDecodeError as fault:
            undecoded.append((number, raw[fault.start], fault.start + 1))
    if undecoded:
        number, byte, column = undecoded[0]
        count = len(undecoded) - 1
        more = f", nor {'is' if count == 1 else 'are'} {count} more line{'' if count == 1 else 's'}" if count else ""
        note(f"{named(path)}, line {number}", f"is not UTF-8 (the byte 0x{byte:02X} at byte {column}){more}: the "
                                              f"file seems saved in another encoding; save it as UTF-8")


def control_characters(text):
    """The characters of `text` that no text can hold, in words ("a tab"), each once."""
    found = []
    for character in text:
        category = unicodedata.category(character)
        if category in ("Cc", "Zl", "Zp"):
            words = "a tab" if character == "\t" else f"the control character U+{ord(character):04X}"
            if category != "Cc":
                words = f"a {unicodedata.name(character).lower()} (U+{ord(character):04X})"
            if words not in found:
                found.append(words)
    return found


def without_control_characters(text):
    return "".join(" " if unicodedata.category(character) in ("Cc", "Zl", "Zp") else character for character in text)


def placeholders(text):
    return set(PLACEHOLDER.findall(text))


def check_characters(named, versions):
    """The mistakes of the characters of a text's versions: a tab or another control character, or a brace that is
    no placeholder. `versions` is [(language, text)]."""
    mistakes = []
    for code, text in versions:
        for words in control_characters(text):
            mistakes.append(f"{named} in {code} holds {words}, which the game does not draw: write a space")
        if _stray_brace(text):
            mistakes.append(f"{named} in {code} writes a brace that is no placeholder: a placeholder is written "
                            f"{{0}}, {{1}}, …")
    return mistakes


def check_placeholders(named, versions):
    """The mistakes of a text whose versions do not fill the placeholders of the English, the first version: a
    placeholder that the English lacks is never filled, and one that a version leaves out loses what it tells. A
    version with a brace that is no placeholder is told by `check_characters`."""
    (_, english), *others = versions
    if not english:
        return []
    expected, wrong = placeholders(english), {}
    written = [(code, text) for code, text in others if text and not _stray_brace(text)]
    for code, text in written:
        if placeholders(text) != expected:
            wrong.setdefault(frozenset(placeholders(text)), []).append(code)
    if len(wrong) == 1 and len(written) > 1 and len(next(iter(wrong.values()))) == len(written):
        return [f"{named} in English fills {_listed(expected)}, where every other version fills "
                f"{_listed(next(iter(wrong)))}: each version fills the same placeholders"]
    return [f"{named} in {' and '.join(codes)} fills {_listed(found)}, where the English fills {_listed(expected)}: "
            f"each version fills the placeholders of the English" for found, codes in wrong.items()]


def _listed(found):
    return ", ".join(sorted(found)) or "none"


def _stray_brace(text):
    return re.search(r"[{}]", PLACEHOLDER.sub("", text))


def check_columns(named, versions, forms=()):
    """The mistake of a text whose versions do not each stand in their own language's column, or None. `versions` is
    [(language or locale, text)], the English first; empty versions are passed over. `forms` are the plural forms
    that a plural form's key names ("few" of "turns_few")."""
    (_, english), *others = versions
    out_of_place = list(_out_of_place(english, others))
    misplaced = [f"the {code} version {shown(text)} {why}" for code, text, why in out_of_place]
    told = {code for code, _, _ in out_of_place}
    for code, text in versions:
        given = plural_forms(code) if forms and text and code not in told else None
        if given is not None and (never := [form for form in forms if form not in given]):
            misplaced.append(f"the {code} version {shown(text)} is a \"{never[0]}\" form, which {code} gives no "
                             f"count")
    for (code, text), (next_code, next_text) in zip(others, others[1:]):
        if (text and text == next_text and text != english
                and len(re.findall(r"[^\W\d_]{2,}", MARKUP.sub("", text))) >= WORDS_OF_A_SENTENCE):
            misplaced.append(f"the {code} and {next_code} versions are both {shown(text)}, where the English differs")
    if not misplaced:
        return None
    order = " | ".join(code for code, _ in versions)
    return (f"{named}: {'; '.join(misplaced)}. Each version stands in its language's column, in the order {order}: "
            f"is one missing, or split by a \"|\" too many?")


def _out_of_place(english, versions):
    """(language, text, why) for each version that its language does not write."""
    scripts = {code: LETTERS.get(language(code)) for code, _ in versions}
    greek = [code for code, letters in scripts.items() if letters == GREEK]
    for code, text in versions:
        own = scripts[code]
        words = unicodedata.normalize("NFC", MARKUP.sub("", text))
        if not text or own is None:
            continue
        if own == GREEK:
            if text != english and any(map(str.isalpha, words)) and not any(map(_is_greek, words)):
                yield code, text, "has no Greek letter"
            continue
        foreign = next((letter for letter in words if letter.isalpha() and not letter.isascii()
                        and letter not in own and letter.lower() not in own), None)
        if foreign is not None:
            writers = [other for other, letters in scripts.items() if letters != GREEK and letters is not None
                       and (foreign in letters or foreign.lower() in letters)]
            if _is_greek(foreign):
                yield code, text, f"is in Greek letters, which only {' and '.join(greek) or 'Greek'} writes"
            else:
                yield code, text, f"writes \"{foreign}\", {_letter_of(writers, code)}"
            continue
        for other, signs in OPENING_SIGNS.items():
            for sign, opening in signs.items():
                if language(code) == other and sign in text and opening not in text:
                    yield code, text, f"writes \"{sign}\" without the \"{opening}\" that opens it"
                elif language(code) != other and opening in text:
                    yield code, text, f"writes \"{opening}\", which only {_code_of(versions, other)} writes"
        for other, signs in SPACED_SIGNS.items():
            if language(code) == other and re.search(f"[^\\s{signs}][{signs}]", text):
                yield code, text, f"writes one of {' '.join(signs)} without the no-break space before it"
            elif language(code) != other and re.search(f"[{NO_BREAK_SPACES}][{signs}]", text):
                yield code, text, (f"sets a no-break space before one of {' '.join(signs)}, as only "
                                   f"{_code_of(versions, other)} does")


def _is_greek(character):
    return unicodedata.name(character, "").startswith("GREEK")


def _letter_of(codes, code):
    if not codes:
        return "a letter of none of the languages"
    return f"a letter of {', '.join(codes[:-1]) + ' and ' if len(codes) > 1 else ''}{codes[-1]}, not of {code}"


def _code_of(versions, wanted):
    return next((code for code, _ in versions if language(code) == wanted), wanted)


def shown(text):
    return '"' + (text if len(text) <= SHOWN else text[:SHOWN - 1] + "…") + '"'
