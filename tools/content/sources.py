"""Reads the content folder: plain files, texts, SVG drawings and generators."""

import importlib
import re
import sys
from xml.etree import ElementTree

from cache import PROJECT
from output import Output

CONTENT = PROJECT / "content"


def _read_texts(path, out):
    bundle = None
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("["):
            bundle = line.strip("[] ")
            continue
        key, _, translations = line.partition("=")
        out.text(bundle, key.strip(), *(text.strip() for text in translations.split("|")))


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


def read_all():
    sys.path.append(str(CONTENT))
    out = Output()
    for path in sorted((CONTENT / "data").rglob("*")):
        if path.is_file():
            out.file(str(path.relative_to(CONTENT / "data")), path.read_bytes())
    for pattern, read in (("texts/**/*.txt", _read_texts), ("art/**/*.svg", _read_drawing), ("**/*.py", _run_generator)):
        for path in sorted(CONTENT.glob(pattern)):
            read(path, out)
    return out
