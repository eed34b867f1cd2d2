"""Reads the content folder: plain files, texts, SVG drawings and generators."""

import importlib
import re
import sys
import traceback
from pathlib import Path

import textfiles
from cache import PROJECT
from output import LOCALES, PLURAL_FORMS, Output
import readers

CONTENT = PROJECT / "content"


# After a bundle's name, says that its texts are names that every language writes the same.
SAME_IN_EVERY_LANGUAGE = "the same in every language"
# A line that names a bundle: [ui], [stories/Intro] or [languages, the same in every language].
BUNDLE_LINE = re.compile(r"\[\s*([^\[\],]*?)\s*(?:,\s*([^\[\]]*?)\s*)?\]")
BUNDLE_NAME = re.compile(r"[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*")
KEY = re.compile(r"[A-Za-z0-9_.-]+")
# Stands for the bundle of a header that is wrong: its texts are passed over, as their bundle is not known.
UNKNOWN_BUNDLE = object()


def _read_texts(path, out, mistakes):
    """Reads a texts file, noting each mistake of a line in `mistakes` and going on with the next line."""
    bundle, names = None, False
    for number, line in textfiles.lines(path, mistakes.add):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        where = f"{textfiles.named(path)}, line {number}"
        with mistakes.each(where):
            if line.lstrip().startswith("["):
                bundle, names = UNKNOWN_BUNDLE, False
                bundle, names = _bundle(line.strip())
            elif bundle is not UNKNOWN_BUNDLE:
                _read_text(line, bundle, names, out, where, mistakes)


def _bundle(line):
    """The bundle that a header names, and whether it holds names that every language writes the same."""
    header = BUNDLE_LINE.fullmatch(line)
    form = f"a bundle is named as [name] or [name, {SAME_IN_EVERY_LANGUAGE}]"
    if not header:
        raise ValueError(f"\"{line}\" is no bundle's name: {form}")
    name, kind = header[1], header[2]
    if not BUNDLE_NAME.fullmatch(name):
        raise ValueError(f"\"{name}\" is no bundle's name: {form}, the name made of letters, digits, \"_\" and "
                         f"\"/\"")
    if kind is not None and kind != SAME_IN_EVERY_LANGUAGE:
        raise ValueError(f"\"{kind}\" is no kind of bundle: {form}")
    return name, kind is not None


def _read_text(line, bundle, names, out, where, mistakes):
    key, separator, translations = line.partition("=")
    key = key.strip()
    if not separator:
        raise ValueError(f"{textfiles.shown(line.strip())} has no \"=\": a text is written as key = "
                         + " | ".join(textfiles.language(locale) for locale in LOCALES))
    if not key:
        raise ValueError("a text has no key before its \"=\"")
    if not KEY.fullmatch(key):
        wrong = next(character for character in key if not KEY.fullmatch(character))
        wrong = (textfiles.control_characters(wrong) or [repr(wrong)])[0]
        raise ValueError(f"the key {textfiles.shown(key)} holds {wrong}: a key is made of letters, digits, \"_\", "
                         f"\".\" and \"-\"")
    if bundle is None:
        raise ValueError(f"{key} comes before any line that names its bundle, as [ui]")
    named = f"{bundle}/{key}"
    if names:
        if "|" in translations:
            raise ValueError(f"{named} is a name, written once for every language")
        text = translations.strip()
        for mistake in textfiles.check_characters(named, [("every language", text)]):
            mistakes.add(where, mistake)
        out.name(bundle, key, textfiles.without_control_characters(text), where=where)
        return
    written = [text.strip() for text in translations.split("|")]
    for mistake in textfiles.check_characters(named, list(zip(LOCALES, written))):
        mistakes.add(where, mistake)
    written = [textfiles.without_control_characters(text) for text in written]
    out.text(bundle, key, *written, where=where)
    versions = list(zip(LOCALES, written))
    forms = [part for part in key.split("_")[1:] if part in PLURAL_FORMS]
    for mistake in [textfiles.check_columns(named, versions, forms), *textfiles.check_placeholders(named, versions)]:
        if mistake:
            mistakes.add(where, mistake)


def _read_drawing(path, out):
    width, height, body, insets, grey = readers.read_drawing(path.read_bytes(), path.relative_to(CONTENT))
    out.sprite(str(path.relative_to(CONTENT / "art").with_suffix("")), width, height, body, insets=insets, grey=grey)


def _run_generator(path, out):
    module = importlib.import_module(".".join(path.relative_to(CONTENT).with_suffix("").parts))
    if getattr(getattr(module, "build", None), "__module__", None) == module.__name__:
        module.build(out)


# The start of a line that names its own file, as the tables' checks write it: "content/game/world.toml: …".
NAMES_ITS_FILE = re.compile(r"[\w./-]+\.(toml|txt|py|xml|svg|json|properties|png|mp3|mk)\b")


def generator_fault(path, fault):
    """The line for a ValueError that a generator raised: as it is where it names its file, or else after the
    generator's file and the line of it that the fault came through, so that no fault is told without a file."""
    text = str(fault)
    if NAMES_ITS_FILE.match(text):
        return text
    lines = [frame.lineno for frame in traceback.extract_tb(fault.__traceback__) if Path(frame.filename) == path]
    return f"{path.relative_to(PROJECT)}{f', line {lines[-1]}' if lines else ''}: {text}"


def read_all(mistakes):
    """Reads every source, noting each mistake in `mistakes` and going on with the next file."""
    sys.path.append(str(CONTENT))
    out = Output()
    for path in sorted((CONTENT / "data").rglob("*")):
        if path.is_file():
            name, data = str(path.relative_to(CONTENT / "data")), path.read_bytes()
            with mistakes.each(path.relative_to(CONTENT)):
                out.file(name, data)
                readers.check(name, data)

    def read_texts(path, out):
        _read_texts(path, out, mistakes)

    for pattern, read in (("texts/**/*.txt", read_texts), ("art/**/*.svg", _read_drawing)):
        for path in sorted(CONTENT.glob(pattern)):
            with mistakes.each(path.relative_to(CONTENT) if read is _read_drawing else None):
                read(path, out)
    for path in sorted(CONTENT.glob("**/*.py")):
        try:
            _run_generator(path, out)
        except ValueError as fault:
            mistakes.add(generator_fault(path, fault))
    for mistake in [*out.plural_form_mistakes(), *out.kind_form_mistakes()]:
        mistakes.add(mistake)
    return out
