"""Reads the content folder: plain files, texts, SVG drawings and generators."""

import importlib
import re
import sys
from xml.etree import ElementTree

from cache import PROJECT
from output import Output

CONTENT = PROJECT / "content"


# After a bundle's name, says that its texts are names that every language writes the same.
SAME_IN_EVERY_LANGUAGE = "the same in every language"


def _read_texts(path, out):
    bundle, names = None, False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("["):
            bundle, _, kind = line.strip("[] ").partition(",")
            names = kind.strip() == SAME_IN_EVERY_LANGUAGE
            if kind and not names:
                raise ValueError(f"{path}, line {number}: a bundle is named as [name] or "
                                 f"[name, {SAME_IN_EVERY_LANGUAGE}]")
            continue
        key, _, translations = line.partition("=")
        try:
            if names and "|" in translations:
                raise ValueError(f"{bundle}/{key.strip()} is a name, written once for every language")
            if names:
                out.name(bundle, key.strip(), translations.strip())
            else:
                out.text(bundle, key.strip(), *(text.strip() for text in translations.split("|")))
        except ValueError as fault:
            raise ValueError(f"{path}, line {number}: {fault}") from None


def _read_drawing(path, out):
    svg = path.read_text(encoding="utf-8")
    root = ElementTree.fromstring(svg).attrib
    insets = [float(number) for number in root.get("data-insets", "").split()]
    out.sprite(str(path.relative_to(CONTENT / "art").with_suffix("")), float(root["width"]), float(root["height"]),
               re.search(r"<svg[^>]*>(.*)</svg>", svg, re.DOTALL)[1],
               insets=(insets[0] if len(insets) == 1 else insets or None), grey=root.get("data-grey"))


def _run_generator(path, out):
    module = importlib.import_module(".".join(path.relative_to(CONTENT).with_suffix("").parts))
    if getattr(getattr(module, "build", None), "__module__", None) == module.__name__:
        module.build(out)


def read_all(mistakes):
    """Reads every source, noting each mistake in `mistakes` and going on with the next file."""
    sys.path.append(str(CONTENT))
    out = Output()
    for path in sorted((CONTENT / "data").rglob("*")):
        if path.is_file():
            with mistakes.each(path.relative_to(CONTENT)):
                out.file(str(path.relative_to(CONTENT / "data")), path.read_bytes())
    for pattern, read in (("texts/**/*.txt", _read_texts), ("art/**/*.svg", _read_drawing), ("**/*.py", _run_generator)):
        for path in sorted(CONTENT.glob(pattern)):
            with mistakes.each():
                read(path, out)
    return out
