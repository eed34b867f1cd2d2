"""Collects what the content sources make, and turns it into the files that the client reads."""

import re
from collections import defaultdict
from fnmatch import fnmatchcase

import atlas
import style
from cache import cached_map
from languages import LOCALES
from raster import Picture, greyed, render_svg

# The plural categories that a language may write a counted text in, beside "_1" (exactly one) and "_X" (any count).
# A key with one of them as a part ("actionCooldown_few", "ready_few_X") is a form that only some languages need.
PLURAL_FORMS = {"zero", "one", "two", "few", "many"}

# A text said of a thing may be written for one kind of thing where a language makes it agree with the thing's gender
# or class: its key is the key of the text for every kind, ".", and the kind ("new.skill" beside "new"). The kinds are
# those that the client's things name themselves by (`kind()`), "fi" being a functional item such as an orb.
KIND_SEPARATOR = "."
KINDS = ("monster", "skill", "talent", "mastery", "item", "fi", "stage", "dungeon", "boss", "chest")

PIXELS_PER_POINT = 3  # The stage is 250 points high, so this is sharp at 720 lines.
PIXELS_PER_POINT_BY_FACTOR = {1: 1.5, 2: PIXELS_PER_POINT, 3: PIXELS_PER_POINT}


def is_plural_form(key):
    return any(part in PLURAL_FORMS for part in key.split("_")[1:])


def is_kind_form(key):
    return KIND_SEPARATOR in key


def _placeholders(text):
    return set(re.findall(r"\{\d+\}", text))


def _versions(count):
    return f"{count} version{'' if count == 1 else 's'}"


def _empty(locales):
    return f"the {' and '.join(locales)} version{' is' if len(locales) == 1 else 's are'} empty"


def _add(table, key, value, kind):
    if key in table:
        raise ValueError(f"The {kind} {key} is made twice")
    table[key] = value


class Output:
    """The `out` that every generator's `build(out)` is given. Paths are relative to the content root."""

    def __init__(self):
        self._files = {}
        self._texts = {}
        self._places = {}
        self._sprites = {}
        self._textures = {}
        self._loose_pictures = {}
        self._slices = {}
        self._copies = {}
        self._pages = {}
        self._page_patterns = []
        self._trimmed = set()

    def file(self, path, content):
        data = content.encode() if isinstance(content, str) else content
        atlas.check_picture_size(path, data)
        _add(self._files, path, data, "file")

    def text(self, bundle, key, *translations, where=None):
        """A text in each of LOCALES, in their order. Saying the same twice is allowed. A plural form (PLURAL_FORMS)
        is written only by the languages that need it, and is empty in the others; so is a text for one kind of thing
        (KINDS), whose empty versions leave the kind to the text for every kind. `where` names the place of the
        source that gives it, for the mistakes that are found later."""
        if len(translations) != len(LOCALES):
            raise ValueError(f"{bundle}/{key} has {_versions(len(translations))} split by \"|\", not one for each of "
                             f"the {len(LOCALES)} languages, in the order {' | '.join(LOCALES)}")
        partial = is_plural_form(key) or is_kind_form(key)
        complete = any(map(bool, translations)) if partial else all(translations)
        if not complete and is_plural_form(key):
            raise ValueError(f"{bundle}/{key} has 0 versions: a plural form is written by the languages that need it")
        if not complete and partial:
            raise ValueError(f"{bundle}/{key} has 0 versions: a text for one kind of thing is written by the "
                             f"languages whose words differ for that kind")
        if not complete:
            empty = [locale for locale, text in zip(LOCALES, translations) if not text]
            raise ValueError(f"{bundle}/{key} has {_versions(sum(map(bool, translations)))} that are not empty, not "
                             f"one for each of the {len(LOCALES)} languages: {_empty(empty)}")
        self._add_text(bundle, key, translations, where)

    def files_so_far(self):
        """Every file made so far, by path: what the sources give, before the texts, atlases and slices are written."""
        return dict(self._files)

    def texture_names(self):
        """The name of every 2D texture, its copies and greyed copies included."""
        return set(self._sprites) | set(self._copies)

    def texture3d_names(self):
        """The name of every 3D texture, whatever its atlas."""
        return {name for _, name in self._textures}

    def texts(self):
        """Every text so far, as {(bundle, key): versions in the order of LOCALES}."""
        return dict(self._texts)

    def places(self):
        """Where each text is given, as {(bundle, key): "file, line 3"}, for the texts whose source says so."""
        return {text: where for text, where in self._places.items() if where}

    def name(self, bundle, key, text, where=None):
        """A text that every language writes the same, as a proper name is: the same in each locale's bundle."""
        if not text:
            raise ValueError(f"The name {bundle}/{key} is empty")
        self._add_text(bundle, key, (text,) * len(LOCALES), where)

    def _add_text(self, bundle, key, translations, where):
        before = self._texts.get((bundle, key))
        if before is not None and before != translations:
            first = self._places.get((bundle, key))
            raise ValueError(f"{bundle}/{key} is given again with other texts" + (f"; {first} gives it first"
                                                                                   if first else ""))
        self._texts[(bundle, key)] = translations
        self._places.setdefault((bundle, key), where)

    def sprite(self, name, width, height, body, insets=None, grey=None, page=None, trim=False):
        """A 2D texture such as "hud/icons/icon_health", drawn by SVG elements in a box of width x height points.

        `insets` (one number, or left, top, right, bottom) makes it a nine-slice; `grey` names a greyed copy.
        `page` names a page group of the atlas: pictures of different groups lie on different pages, and only the
        pages that a screen draws from go to the GPU. The greyed copy goes with its original. `trim` keeps only the
        part that has pixels on the page, and the region list tells the box that it came from: for a picture drawn
        in a much larger box, as the frames of a clip that grows within them.
        """
        if trim and insets is not None:
            raise ValueError(f"The nine-slice {name} cannot be trimmed")
        if trim:
            self._trimmed.add(name)
        else:
            # The largest factors draw a point in 3 pixels, and a page holds a picture with its border.
            pixels = [max(1, round(side * PIXELS_PER_POINT)) + 2 * atlas.BORDER for side in (width, height)]
            if max(pixels) > atlas.PAGE_SIZE:
                raise ValueError(f"{name} is {width:g} x {height:g} points, {pixels[0]} x {pixels[1]} pixels with its "
                                 f"border, more than a page of {atlas.PAGE_SIZE} a side holds")
        self.picture(name, _drawing(name, width, height, body, PIXELS_PER_POINT), insets, grey, page)

    def picture(self, name, picture, insets=None, grey=None, page=None):
        """A 2D texture from a `raster.Picture` of PIXELS_PER_POINT."""
        _add(self._sprites, name, picture, "texture")
        if insets is not None:
            self._slices[name] = insets if isinstance(insets, (tuple, list)) else (insets,) * 4
        if page is not None:
            self._pages[name] = page
        if grey:
            self.copy(grey, name, grey=True, page=page)

    def copy(self, name, original, grey=False, page=None):
        """Another name for a 2D texture, which may come from any generator and lie in another atlas."""
        _add(self._copies, name, (original, grey), "texture")
        if page is not None:
            self._pages[name] = page

    def pages(self, group, *patterns):
        """Puts every 2D texture whose name matches one of `patterns` (`*` and `?` as in a shell, any generator's
        texture) in the page group `group`, as `page=` would. A texture given a group where it is made keeps it, and
        of several patterns that match a name the one given first decides."""
        self._page_patterns += [(pattern, group) for pattern in patterns]

    def texture3d(self, atlas_path, name, picture=None, size=None, body=None, page=None):
        """A region of a 3D atlas such as "3d-stages/shared": a `Picture`, or SVG elements in a box of `size` pixels.
        `page` as for `sprite`."""
        _add(self._textures, (atlas_path, name), picture or _drawing(name, *size, body, 1), "3D texture")
        if page is not None:
            self._pages[(atlas_path, name)] = page

    def png(self, path, width, height, body):
        """A picture file of its own, drawn by SVG elements in a box of width x height pixels."""
        _add(self._loose_pictures, path, _drawing(path, width, height, body, 1), "file")

    def sprites(self):
        """Every 2D texture as a `Picture`, by name."""
        pictures = _rendered(self._sprites)
        for grey in (True, False):
            originals = {name: original for name, (original, is_grey) in self._copies.items() if is_grey == grey}
            copies = [pictures[original] for original in originals.values()]
            for name, copy in zip(originals, cached_map(greyed, [(each,) for each in copies]) if grey else copies):
                _add(pictures, name, copy, "texture")
        return pictures

    def textures3d(self):
        """Every 3D texture as a `Picture`, by atlas and name."""
        return _rendered(self._textures)

    def finish(self):
        """Returns all files, by path."""
        for path, picture in _rendered(self._loose_pictures).items():
            self.file(path, picture.png)
        for mistake in [*self.plural_form_mistakes(), *self.kind_form_mistakes()]:
            raise ValueError(mistake)
        self._write_bundles()
        self._write_slices()
        self._write_atlases()
        return dict(sorted(self._files.items()))

    def plural_form_mistakes(self):
        """The mistakes of the plural forms, each in a line that names where the form is given: a plural form belongs
        to a counted text of its bundle, and fills the same placeholders in each language."""
        for (bundle, key), forms in self._texts.items():
            if not is_plural_form(key):
                continue
            where = self._places.get((bundle, key))
            place = f"{where}: " if where else ""
            parts = key.split("_")
            any_count = ["_".join("X" if part in PLURAL_FORMS else part for part in parts),
                         "_".join(part for part in parts if part not in PLURAL_FORMS)]
            counted = next((self._texts[(bundle, name)] for name in any_count if (bundle, name) in self._texts), None)
            if counted is None:
                yield (f"{place}{bundle}/{key} is a plural form of no text: there is neither {bundle}/"
                       f"{any_count[0]} nor {bundle}/{any_count[1]}")
                continue
            for locale, form, text in zip(LOCALES, forms, counted):
                if form and _placeholders(form) != _placeholders(text):
                    yield (f"{place}{bundle}/{key} in {locale} fills {sorted(_placeholders(form))}, but the text "
                           f"for any count fills {sorted(_placeholders(text))}")

    def kind_form_mistakes(self):
        """The mistakes of the texts for one kind of thing, each in a line that names where the text is given: it
        names one of KINDS, belongs to a text for every kind of its bundle, which the languages that leave the kind
        empty fall back to, and fills the same placeholders as that text in each language."""
        for (bundle, key), forms in self._texts.items():
            if not is_kind_form(key):
                continue
            where = self._places.get((bundle, key))
            place = f"{where}: " if where else ""
            base, _, kind = key.rpartition(KIND_SEPARATOR)
            if kind not in KINDS or not base or KIND_SEPARATOR in base:
                yield (f"{place}{bundle}/{key} names no kind of thing after its \"{KIND_SEPARATOR}\": a text for one "
                       f"kind is written as key{KIND_SEPARATOR}kind, the kind one of {', '.join(KINDS)}")
                continue
            every = self._texts.get((bundle, base))
            if every is None:
                yield (f"{place}{bundle}/{key} is a text for one kind of thing, but there is no {bundle}/{base} for "
                       f"every kind, which the languages that write no text for {kind} read")
                continue
            for locale, form, text in zip(LOCALES, forms, every):
                if form and text and _placeholders(form) != _placeholders(text):
                    yield (f"{place}{bundle}/{key} in {locale} fills {sorted(_placeholders(form))}, but the text for "
                           f"every kind fills {sorted(_placeholders(text))}")

    def _write_bundles(self):
        bundles = defaultdict(list)
        for (bundle, key), translations in self._texts.items():
            for locale, text in zip(LOCALES, translations):
                if text:
                    bundles[f"locale/{locale}/{bundle}.properties"].append(f"{key}={text}")
        for path, lines in bundles.items():
            self.file(path, "\n".join(lines))

    def _write_slices(self):
        copied = {name: self._slices[original] for name, (original, _) in self._copies.items()
                  if original in self._slices}
        properties = defaultdict(list)
        for name, insets in sorted((self._slices | copied).items()):
            atlas_name, inner = name.split("/", 1)
            properties[atlas_name].append("{}=left:{},top:{},right:{},bottom:{}".format(inner, *insets))
        for atlas_name, lines in properties.items():
            self.file(f"assets/properties/{atlas_name}.properties", "\n".join(lines))

    def _write_atlases(self):
        flat, spatial = defaultdict(dict), defaultdict(dict)
        for name, picture in self.sprites().items():
            flat[name.split("/")[0]][name] = picture
        for (atlas_path, name), picture in self.textures3d().items():
            spatial[atlas_path][name] = picture

        pages = self._pages | self._matched_pages([name for pictures in flat.values() for name in pictures])
        flat_groups = {name: {each: pages[each] for each in pictures if each in pages}
                       for name, pictures in flat.items()}
        spatial_groups = {path: {each: self._pages[(path, each)] for each in pictures if (path, each) in self._pages}
                          for path, pictures in spatial.items()}
        # Only 2D pictures are trimmed: the 3D models' coordinates address their whole textures.
        jobs = [(f"assets/android/{factor}x/{name}", pictures, pixels / PIXELS_PER_POINT, pixels / factor,
                 flat_groups[name], sorted(self._trimmed & set(pictures)))
                for name, pictures in flat.items() for factor, pixels in PIXELS_PER_POINT_BY_FACTOR.items()]
        jobs += [(f"assets/android/x/{path}", pictures, 1, 1, spatial_groups[path], [])
                 for path, pictures in spatial.items()]
        calls = [(path.split("/")[-1], pictures, scale, groups, trimmed)
                 for path, pictures, scale, _, groups, trimmed in jobs]
        for (path, _, _, density, _, _), pages in zip(jobs, cached_map(atlas.pack, calls)):
            for number, (size, png, regions) in enumerate(pages, 1):
                self.file(f"{path}-{number}.atf", atlas.texture_page(size, png, density))
                self.file(f"{path}-{number}.xml", regions)

    def _matched_pages(self, names):
        found = {}
        for pattern, group in self._page_patterns:
            matches = [name for name in names if fnmatchcase(name, pattern)]
            if not matches:
                raise ValueError(f"No texture matches the page pattern {pattern}")
            for name in matches:
                if name not in self._pages:
                    found.setdefault(name, group)
        return found


def _drawing(name, width, height, body, scale):
    """The arguments of `render_svg`."""
    return name, style.document(width, height, body), max(1, round(width * scale)), max(1, round(height * scale))


def _rendered(table):
    drawings = {key: value for key, value in table.items() if not isinstance(value, Picture)}
    return table | dict(zip(drawings, cached_map(render_svg, list(drawings.values()))))
