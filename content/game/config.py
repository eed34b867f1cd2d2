"""Turns the tables in this folder into the game's configuration XML, its map positions and their texts.

A table writes its texts in English; their other versions stand in a catalogue of the same name in `texts/`, one line
a text, in the order of the table of languages: `English = de | fr | it | es | pl | tr | pt | el | lt`.
"""

import functools
import re
import tomllib
import xml.etree.ElementTree as ET
from collections import defaultdict
from pathlib import Path

import textfiles
from languages import LANGUAGES
from mistakes import FOUND, Mistakes

TABLES = Path(__file__).parent
CATALOGUES = TABLES / "texts"
# The languages after English, in the order of the table of languages.
OTHER_LANGUAGES = tuple(language.code for language in LANGUAGES[1:])
# What splits a catalogue line into the English and its versions, and the versions from one another.
ENGLISH_END, VERSION_END = " = ", "|"
ATTRIBUTES = ("health", "damage", "luck", "regenerationrate")
ELEMENTAL_ANIMATIONS = ("strike", "slam", "bolt", "burst")
TARGETS = {"self": "TARGET_SELF_SINGLE", "other": "TARGET_OTHER_SINGLE"}
# Equipment changes wait on the client while the player edits a monster, and reach the server in one batch when the
# details screen is left.
HOLD_EQUIP_CHANGES = 1

# The ranges that the game's arithmetic works in. The client reads every whole number of the configuration as a
# 32-bit signed integer, which wraps beyond its range, so that a skill's damage of 2^63 - 1 deals nothing; some it
# multiplies further as such integers. A number outside the range of its kind stops the build: (lowest, highest, why).
INT32_MAX = 2**31 - 1
# A hit multiplies a skill's damage by the element, attribute, crit, boost and mini-game factors, a few times each, and
# the damage dealt is kept as a 32-bit integer: this leaves those factors room for a product of 1,024.
MOST_DAMAGE = INT32_MAX // 1024
NUMBER_RANGES = {
    "number": (-INT32_MAX - 1, INT32_MAX, "the client reads it as a 32-bit signed integer"),
    "damage": (0, MOST_DAMAGE, "a hit multiplies it by its factors into the damage dealt, a 32-bit signed integer"),
    "figure": (0, MOST_DAMAGE, "a monster's health and damage grow from it with the level, and meet in every hit"),
    "amount": (0, INT32_MAX, "the client keeps balances and rewards as 32-bit signed integers"),
    "price": (-1, INT32_MAX, "the client keeps prices as 32-bit signed integers; -1 is not for sale"),
    "count": (-1, INT32_MAX, "the client keeps counts as 32-bit signed integers; -1 is none or without limit"),
    "seconds": (0, INT32_MAX, "the client counts the time in seconds as a 32-bit signed integer"),
    "minutes": (0, INT32_MAX // 60, "the client counts the time in seconds as a 32-bit signed integer"),
    "hours": (0, INT32_MAX // 3600, "the client counts the time in seconds as a 32-bit signed integer"),
}
# The kind of each number of the written files by element and attribute; any other number is a plain "number".
NUMBER_FIELDS = {
    **{(tag, "damage"): "damage" for tag in ("skill", "mastery")},
    **{(attribute, field): "figure" for attribute in ATTRIBUTES for field in ("base", "addPerLevel")},
    **{(tag, field): "count" for tag, field in (("skill", "maxcharges"), ("skill", "cooldown"), ("mastery", "cooldown"),
                                               ("trigger", "count"), ("continuous", "count"),
                                               ("product", "buyableAmount"), ("restriction", "maxamount"))},
    **{(tag, field): "amount" for tag, field in (("reward", "amount"), ("rewards", "xp"), ("item", "amount"),
                                                ("resource", "amount"), ("level", "xp"), ("level", "tpBase"),
                                                ("level", "xpBase"), ("book", "tpMin"), ("book", "tpMax"))},
    ("price", "amount"): "price",
    ("wait", "wait"): "seconds",
    ("level", "regenerationBaseTime"): "seconds",
    ("chest", "duration"): "minutes",
    ("resource", "wait"): "minutes",
    ("active", "duration"): "hours",
}
# A number as the build writes it, a whole one or a real; texts that hold several separate them by "-", "," or ";".
NUMBER = re.compile(r"-?(\d+(\.\d*)?([eE][-+]?\d+)?|inf)|nan")
NUMBER_SEPARATOR = re.compile(r"(?<=[\d.])[-,;]")


def table(name):
    path = TABLES / f"{name}.toml"
    text = path.read_text(encoding="utf-8")
    try:
        return tomllib.loads(text)
    except tomllib.TOMLDecodeError as fault:
        raise ValueError(f"{_shown(path)}{toml_fault(text, str(fault))}") from None


# The place at the end of the TOML reader's words: "(at line 16, column 19)" or "(at end of document)".
TOML_PLACE = re.compile(r"(.*) \(at (?:line (\d+), column (\d+)|end of document)\)", re.DOTALL)


def toml_fault(text, fault):
    """The commonest faults of a table's syntax in plain words, after ", line N: "; the reader's own words for the
    rest. `text` is the table's text and `fault` the reader's words."""
    place = TOML_PLACE.fullmatch(fault)
    if not place:
        return f": {fault}"
    words, line, column = place[1], place[2], place[3]
    if line is None:
        if words.startswith(("Unterminated string", "Expected \"'\"", "Expected '\"'")):
            return ": the file ends within a text that is not closed by its quote"
        return f": {words}, at the end of the file"
    lines = text.split("\n")
    written = lines[int(line) - 1] if int(line) <= len(lines) else ""
    if declared := re.fullmatch(r"Cannot declare \((.*)\) twice", words):
        parts = re.findall(r"'([^']*)'|\"([^\"]*)\"", declared[1])
        parts = [single or double for single, double in parts]
        named = f"the {parts[0]} {parts[1]}" if len(parts) == 2 else f"the table [{'.'.join(parts)}]"
        return f", line {line}: {named} is given twice"
    if words == "Cannot overwrite a value":
        key = written.partition("=")[0].strip()
        return f", line {line}: {key or 'a key'} is given twice"
    if duplicate := re.fullmatch(r"Duplicate inline table key '(.*)'", words):
        return f", line {line}: {duplicate[1]} is given twice in one {{ }} table"
    if words.startswith("Expected '=' after a key"):
        return f", line {line}: there is no \"=\" after the key; a value is written as key = value"
    before = written[:int(column) - 1]
    if words == "Illegal character '\\n'" and (before.count('"') % 2 or before.count("'") % 2):
        return f", line {line}: a text is not closed: its quote is missing before the end of the line"
    if words == "Unclosed array":
        return f", line {line}: a list is not closed: \"]\" is expected here"
    if words == "Unclosed inline table":
        return f", line {line}: a table in braces is not closed: \"}}\" is expected here"
    return f", line {line}: {words} (column {column})"


def _shown(path):
    """A table's path as an author finds it, from the top of the checkout."""
    return f"content/game/{path.name}" if path.parent == TABLES else str(path)


def node(tag, *children, text=None, **attributes):
    """An element; children and attributes that are None are left out."""
    element = ET.Element(tag, {name: str(value) for name, value in attributes.items() if value is not None})
    element.extend(child for child in children if child is not None)
    element.text = None if text is None else str(text)
    return element


def reward(kind, subtype, amount, chance=None):
    amount = "-".join(map(str, amount)) if isinstance(amount, list) else amount
    return node("reward", type=kind, subtype=subtype, amount=amount, chance=chance)


def at_level(line, level):
    return line[0] + line[1] * level


class Catalogue:
    """The versions in the other languages of one table's English texts, from its catalogue file."""

    def __init__(self, path, table_file, mistakes=None):
        """Reads the catalogue, noting the mistake of each line in `mistakes` and going on with the next one; without
        `mistakes`, the first mistake is raised."""
        self.path, self.table_file = path, table_file
        self._mistakes = mistakes
        self._lines = {}
        self._used = set()
        for number, line in textfiles.lines(path, self._note) if path.is_file() else ():
            if not line.strip() or line.startswith("#"):
                continue
            english, separator, versions = line.partition(ENGLISH_END)
            if not separator:
                self._note(self._place(number), f"no \"{ENGLISH_END}\" after the English in: {line}")
                continue
            english = english.strip()
            if english in self._lines:
                self._note(self._place(number), f"\"{english}\" has a line already, line {self._lines[english][0]}")
                continue
            versions = [version.strip() for version in versions.split(VERSION_END)]
            if len(versions) == len(OTHER_LANGUAGES):
                self._check_versions(number, english, versions)
            # A character that no text may hold is told above; the checks after this one see a space in its place.
            self._lines[english] = number, [textfiles.without_control_characters(version) for version in versions]

    def _check_versions(self, number, english, versions):
        """Holds each version of a line to its language's column and to the placeholders of the English."""
        named = f"\"{textfiles.shown(english)[1:-1]}\""
        written = [("en", english), *zip(OTHER_LANGUAGES, versions)]
        for mistake in [*textfiles.check_characters(named, written), textfiles.check_columns(named, written),
                        *textfiles.check_placeholders(named, written)]:
            if mistake:
                self._note(self._place(number), mistake)

    def _note(self, place, what):
        if self._mistakes is None:
            raise ValueError(f"{place}: {what}")
        self._mistakes.add(place, what)

    def versions(self, bundle, key, english):
        """The English and its nine versions, for the table's text `bundle`/`key`."""
        text = f"content/game/{self.table_file}: {bundle}/{key} \"{english}\""
        if ENGLISH_END in english or VERSION_END in english:
            raise ValueError(f"{text} holds \"{ENGLISH_END.strip()}\" or \"{VERSION_END}\", "
                             f"which split a line of {self.path.name}")
        if english not in self._lines:
            raise ValueError(f"{text} has no line in {textfiles.named(self.path)}")
        number, versions = self._lines[english]
        if len(versions) != len(OTHER_LANGUAGES) or not all(versions):
            raise ValueError(f"{text} has {sum(map(bool, versions))} versions that are not empty on "
                             f"{self._place(number)}, in place of {len(OTHER_LANGUAGES)}")
        self._used.add(english)
        return english, *versions

    def place_of(self, english):
        """The file and line that give the versions of an English text."""
        return self._place(self._lines[english][0])

    def check_all_used(self):
        """Refuses lines whose English the table no longer writes, so that a changed text gets new versions."""
        for english, (number, _) in self._lines.items():
            if english not in self._used:
                raise ValueError(f"{self._place(number)}: \"{english}\" is no text of {self.table_file}")

    def _place(self, number):
        return f"{textfiles.named(self.path)}, line {number}"


def check_numbers(text, kind, place):
    """Refuses a text that is made of numbers when one of them is outside the range of its kind; `place` names where
    it stands. A text that is not all numbers is no number."""
    parts = NUMBER_SEPARATOR.split(text)
    if not text or not all(NUMBER.fullmatch(part) for part in parts):
        return
    lowest, highest, why = NUMBER_RANGES[kind]
    for part in parts:
        if not lowest <= float(part) <= highest:
            raise ValueError(f"{place(float(part))}: is {part}, outside {lowest} to {highest}: {why}")


def _keys_of(number, value, key=""):
    """The keys of a table's values that are `number`, written as the table's other messages write them:
    skill.Ember.damage, continent[1].location[2].number."""
    if isinstance(value, dict):
        for name, inner in value.items():
            yield from _keys_of(number, inner, f"{key}.{name}" if key else name)
    elif isinstance(value, list):
        for index, inner in enumerate(value, 1):
            yield from _keys_of(number, inner, f"{key}[{index}]")
    elif isinstance(value, (int, float)) and not isinstance(value, bool) and value == number:
        yield key


def words_of(key):
    """A key in words, as the title of what the table names by it: FlameRush is "Flame Rush"."""
    return re.sub(r"(?<=[a-z])(?=[A-Z])", " ", key)


class ConfigOutput:
    """The pipeline's output, in the terms of the configuration."""

    def __init__(self, out, catalogues=CATALOGUES, mistakes=None):
        self.file = out.file
        self._out = out
        self._folder = catalogues
        self._mistakes = mistakes
        self._catalogues = {}
        # The table that the files being written come from, named when a number is out of range, and what it holds.
        self.table_file = None
        self.tables = {}

    def xml(self, name, root):
        path = f"xml/{name}.xml"
        for element in root.iter():
            for attribute, value in element.attrib.items():
                check_numbers(value, NUMBER_FIELDS.get((element.tag, attribute), "number"),
                              lambda part: self._number_place(part, name, attribute, f"{element.tag} {attribute}"))
                if element.tag == "param" and "=" in value:
                    name_part, _, number = value.partition("=")
                    check_numbers(number, "number",
                                  lambda part: self._number_place(part, name, name_part, f"param {name_part}"))
            check_numbers((element.text or "").strip(), "number",
                          lambda part: self._number_place(part, name, element.tag, element.tag))
        ET.indent(root)
        self.file(path, ET.tostring(root, encoding="unicode") + "\n")

    def _number_place(self, number, name, field, written_as):
        """Where a number out of range stands: the table and the key that give it, when one key of the table gives that
        number as `field` (or one key under the file's name does); else the table, the file written and its field."""
        shown = f"content/game/{self.table_file}"
        found = list(_keys_of(number, self.tables.get(Path(self.table_file or "").stem, {})))
        for narrower in (lambda key: key.rpartition(".")[2].partition("[")[0].lower() == field.lower(),
                         lambda key: Path(name).name in key.split(".")):
            if len(found) > 1:
                found = [key for key in found if narrower(key)] or found
        if len(found) == 1:
            return f"{shown}: {found[0]}"
        return f"{shown} (as xml/{name}.xml): {written_as}"

    def texts(self, table_name, bundle, key, entry, title_is_a_name=False):
        """The title (the key in words, unless the entry has a name) and the description of one thing of a table, in
        every language. A title that is a name is written as it is in every language, and needs no catalogue line."""
        catalogue = self._catalogue(table_name)
        title = entry.get("name") or words_of(key)
        if title_is_a_name:
            self._out.name(bundle, f"title_{key}", title, where=f"content/game/{self.table_file}")
        else:
            self._out.text(bundle, f"title_{key}", *catalogue.versions(bundle, f"title_{key}", title),
                           where=catalogue.place_of(title))
        if "about" in entry:
            self._out.text(bundle, f"description_{key}",
                           *catalogue.versions(bundle, f"description_{key}", entry["about"]),
                           where=catalogue.place_of(entry["about"]))

    def check_catalogues(self):
        """Once every table is written: refuses the lines of any catalogue in the folder that no text used."""
        for path in sorted(self._folder.glob("*.txt")):
            self._catalogue(path.stem)
        for catalogue in self._catalogues.values():
            catalogue.check_all_used()

    def _catalogue(self, table_name):
        if table_name not in self._catalogues:
            self._catalogues[table_name] = Catalogue(self._folder / f"{table_name}.txt", f"{table_name}.toml",
                                                       self._mistakes)
        return self._catalogues[table_name]


# What each table holds. A table's fields are given by name, "?name" for one that may be left out and "*" for any
# other name; a list by a list of what each of its items is. What a value is: "whole", "number", "text", "flag",
# "N numbers" (a row of exactly N), "numbers" (a row of any length), or a kind of name in `check_tables`' `names`;
# "*kind" stands for any other name, which must be a name of that kind. " unique" after what a list item's field is
# keeps it unique among the list's items, " unique by field" among those with the same field.
TEXTS = {"?name": "text", "?about": "text"}
SCHEMAS = {
    "monsters": {
        "unique_level": "whole", "base": "number", "per_level": "number", "rarity_scale": {"*": "number"},
        "monster": {"*": TEXTS | {"element": "element", "rarity": "rarity", "stats": f"{len(ATTRIBUTES)} numbers",
                                  "?type": "text", "?continent": "whole", "?skill": "skill"}},
    },
    "equipment": {
        "rating": {"*": "text"},
        "mastery": {"*": TEXTS | {"level": "whole", "?damage_factor": "number", "?cooldown_change": "whole",
                                  "?impact": "impact"}},
        "skill": {"*": TEXTS | {"?access": "access", "?level": "whole", "element": "element", "animation": "text",
                                "?damage": "number", "?cooldown": "whole", "?charges": "whole", "?impact": "impact",
                                "?rating": "rating", "?below_health": "number", "?rarity": "rarity", "?game": "text",
                                "?kind": "text", "?masteries": ["mastery"]}},
        "talent": {"*": TEXTS | {"?access": "access", "?level": "whole", "?rarity": "rarity", "impact": "impact",
                                 "?passive": "text"}},
        "item": {"*": TEXTS | {"?access": "access", "?level": "whole", "slot": "text", "rarity": "rarity",
                               "?recovery": "number", "?training": "number"}},
        "functional": {"*": TEXTS | {"?catch": "flag", "?heal": "number"}},
    },
    "impacts": {"*": ["effect"]},
    "world": TEXTS | {
        "star_borders": "numbers", "resource": {"*": {"amount": "text", "wait": "whole"}},
        "continent": [TEXTS | {
            "id": "text unique", "size": "2 numbers",
            "spots": [{"resource": "resource", "level": "whole", "at": "2 numbers"}],
            "decoration": [TEXTS | {"at": "2 numbers", "?drift": "number"}],
            "location": [TEXTS | {"kind": "location", "number": "whole unique by kind", "level": "whole",
                                  "arena": "text", "chest": "chest", "at": "2 numbers", "teams": ["team"],
                                  "?wait": "whole", "?open_hours": "whole", "?drift": "number"}],
        }],
    },
    "economy": {
        "max_level": "whole", "player_xp": "2 numbers", "fight_xp_share": "numbers", "fight_coins": "2 numbers",
        "monster_level": {name: "2 numbers" for name in ("recovery_seconds", "training_points", "training_yield",
                                                         "price")},
        "chests": {"growth": "number", "*": {"minutes": "whole", "coins": "2 numbers", "?gems": "2 numbers",
                                             "books": "whole", "points": "2 numbers", "items": {"*item": "number"},
                                             "?monsters": {"*monster": "number"}}},
        "product": {"*": TEXTS | {"?price": "price", "?limit": "whole", "?sale": "number", "?level": "whole",
                                  "items": {"*goods": "whole"}}},
        "stock_limit": {"*": "whole"},
    },
}
EFFECT = {"id": "text", "?phase": "text", "?on": "side", "?type": "text", "?formula": "text", "?action": "text",
          "?condition": "text", "?trigger": "trigger", "?turns": "whole", "?spawn": "impact", "?list": "text",
          "?percent": "number", "?passive": "text"}
# A field that another one needs: (table, the entries, the field, what it needs, why).
NEEDS = [
    ("equipment", "talent", "level", "access", "a talent that monsters learn at a level is learnt by those it names"),
    ("equipment", "item", "level", "access", "an item that monsters wear from a level is worn by those it names"),
    ("equipment", "functional", None, "heal", "an item that does not catch heals"),
]
# Names that one table gives to things of different kinds, which the game must tell apart.
DISTINCT = [("equipment", ("skill", "talent", "item")), ("equipment", ("functional", "mastery"))]
CURRENCIES = ("free", "premium", "pvp", "external")
ELEMENTS = ("fire", "earth", "water", "air", "neutral")
LOCATION_KINDS = ("stage", "dungeon", "boss")


def check_tables(tables, mistakes):
    """Notes in `mistakes` every field of the tables (by name, without ".toml") that is missing, of the wrong form or
    names nothing, with the table file and the field; returns whether there was none."""
    count = len(mistakes.lines())
    monsters, equipment, economy, world = (tables[name] for name in ("monsters", "equipment", "economy", "world"))
    skus = monsters.get("monster", {})
    names = {
        "element": ELEMENTS, "rarity": monsters.get("rarity_scale", {}), "skill": equipment.get("skill", {}),
        "mastery": equipment.get("mastery", {}), "impact": tables["impacts"], "rating": equipment.get("rating", {}),
        "resource": world.get("resource", {}), "location": LOCATION_KINDS, "side": TARGETS, "monster": skus,
        "item": equipment.get("functional", {}),
        "chest": [name for name in economy.get("chests", {}) if name != "growth"],
        "access": {"all", *ELEMENTS, *skus, *(monster.get("type") for monster in skus.values() if "type" in monster)},
        "goods": {**skus, **equipment.get("functional", {}), **dict.fromkeys(CURRENCIES)},
    }

    def check(value, schema, place, row=None, siblings=()):
        """`place` is the table file and the field's path in it."""
        file, path = place

        def note(what, at=path):
            mistakes.add(f"{file}: {at}" if at else file, what)

        if schema == "effect":
            return check(value, "impact" if isinstance(value, str) else EFFECT, place)
        if isinstance(schema, dict):
            if not isinstance(value, dict):
                return note("is a single value, not a table of fields")
            for key in schema:
                if key[0] not in "?*" and key not in value:
                    note(f"has no {key}")
            others = next((key for key in schema if key.startswith("*")), None)
            for key, field in value.items():
                inner = (file, f"{path}.{key}" if path else key)
                kind = schema.get(key, schema.get(f"?{key}", schema.get(others)))
                if kind is None:
                    note(f"is no field that the build reads; the fields are {', '.join(k.strip('?') for k in schema)}",
                         inner[1])
                    continue
                if key not in schema and f"?{key}" not in schema and others[1:]:
                    check(key, others[1:], inner)
                check(field, kind, inner, value, siblings)
        elif isinstance(schema, list):
            if not isinstance(value, list):
                return note("is a single value, not a list")
            for number, item in enumerate(value, 1):
                check(item, schema[0], (file, f"{path}[{number}]"), None, value)
        else:
            what, unique, by = schema.partition(" unique")
            problem = _wrong(value, what, names)
            if problem:
                note(problem)
            key, by = path.rpartition(".")[2], by.removeprefix(" by ")
            same = [number for number, item in enumerate(siblings, 1) if isinstance(item, dict)
                    and item.get(key) == value and (not by or item.get(by) == row.get(by))]
            if unique and same and siblings[same[0] - 1] is not row:
                note(f"is {value!r}, as in item {same[0]} of the list" + (f" of the same {by}" if by else ""))

    for name, schema in SCHEMAS.items():
        check(tables[name], schema, (f"content/game/{name}.toml", ""))
    for name, kind, field, needed, why in NEEDS:
        for key, entry in tables[name].get(kind, {}).items():
            applies = isinstance(entry, dict) and (field in entry if field else not entry.get("catch"))
            if applies and needed not in entry:
                mistakes.add(f"content/game/{name}.toml: {kind}.{key}", f"has no {needed}: {why}")
    for name, kinds in DISTINCT:
        seen = {}
        for kind in kinds:
            for key in tables[name].get(kind, {}):
                if key in seen:
                    mistakes.add(f"content/game/{name}.toml: {kind}.{key}",
                                 f"has the name of {seen[key]}.{key}, which the game cannot tell from it")
                seen.setdefault(key, kind)
    return len(mistakes.lines()) == count


def _wrong(value, what, names):
    """What is wrong with a value that should be `what`, or None."""
    def is_number(each):
        return isinstance(each, (int, float)) and not isinstance(each, bool)

    shown = f"\"{value}\", a text" if isinstance(value, str) else repr(value)
    if what == "number" and not is_number(value):
        return f"is {shown}, not a number"
    if what == "whole" and not (isinstance(value, int) and not isinstance(value, bool)):
        return f"is {shown}, not a whole number"
    if what == "text" and not isinstance(value, str):
        return f"is {shown}, not a text"
    if what == "flag" and not isinstance(value, bool):
        return f"is {shown}, not true or false"
    if what.endswith("numbers"):
        count = what.split()[0]
        if not isinstance(value, list) or not all(map(is_number, value)):
            return f"is {shown}, not a row of numbers"
        if count.isdigit() and len(value) != int(count):
            return f"has {len(value)} numbers, not {count}"
    if what in names and value not in names[what]:
        known = names[what]
        return (f"names the {what} \"{value}\", which " +
                (f"is none of {', '.join(map(str, known))}" if len(known) <= 8 else f"is no {what} of the tables"))
    if what == "team":
        members = [member.partition(":") for member in value.split()] if isinstance(value, str) else None
        if not members or any(not level.isdigit() or colon != ":" for _, colon, level in members):
            return f"is {shown}, not monsters and their levels such as \"Zapkit:2 Sproutle:1\""
        strangers = [sku for sku, _, _ in members if sku not in names["monster"]]
        if strangers:
            return f"names {', '.join(strangers)}, which is no monster of monsters.toml"
    if what == "price":
        amount, _, currency = str(value).partition(" ")
        if not amount.isdigit() or currency not in CURRENCIES:
            return f"is {shown}, not an amount and a currency ({', '.join(CURRENCIES)}) such as \"40 premium\""
    if what == "trigger" and not re.fullmatch(r"\S+ \d+", str(value)):
        return f"is {shown}, not a name and a count such as \"Koed 1\""
    return None


# Monsters and their equipment


def write_monsters(out, monsters):
    overview = node("monsters")
    for position, (sku, monster) in enumerate(monsters["monster"].items()):
        scale = monsters["rarity_scale"][monster["rarity"]]
        growth = [(round(monsters["base"] * weight * scale, 2), round(monsters["per_level"] * weight * scale, 2))
                  for weight in monster["stats"]]
        shared = dict(id=sku, element=monster["element"], type=monster.get("type"), rarity=monster["rarity"],
                      sortKey=101 + position, continent=monster.get("continent", 1))
        attributes = [node(name, base=base, addPerLevel=step) for name, (base, step) in zip(ATTRIBUTES, growth)]
        out.xml(f"monsters/{sku}", node("monster", *attributes, **shared))
        overview.append(node("monster", **shared, power=";".join(f"{sum(part):.2f}" for part in zip(*growth))))
        # A monster is called by the same name in every language, as a pet is.
        out.texts("monsters", "monsters/monsters", sku, monster, title_is_a_name=True)
    out.xml("monsters/monsters", overview)


def write_access_lists(out, equipment, monsters):
    lists = defaultdict(list)
    for kind in ("skill", "talent", "item"):
        for sku, entry in equipment[kind].items():
            if "level" in entry:
                lists[entry.get("access") or entry["element"]].append((kind, sku, entry["level"]))
    for sku, monster in monsters["monster"].items():
        if "skill" in monster:
            lists[sku].append(("skill", monster["skill"], monsters["unique_level"]))

    order = [sku for kind in ("skill", "talent", "item") for sku in equipment[kind]]
    for name, entries in lists.items():
        accesses = [node("access", type=f"monster{kind}", id=sku, minLevel=level, index=order.index(sku))
                    for kind, sku, level in entries]
        out.xml(f"accesses/{name}", node("accesses", *accesses))


def mastery_node(sku, mastery, skill):
    damage = round(skill["damage"] * mastery["damage_factor"]) if "damage_factor" in mastery else None
    cooldown = skill["cooldown"] + mastery["cooldown_change"] if "cooldown_change" in mastery else None
    return node("mastery", id=sku, icon=sku, minLevel=mastery["level"], damage=damage, cooldown=cooldown,
                impact=mastery.get("impact"), hinderEquip=HOLD_EQUIP_CHANGES)


def skill_node(sku, skill, equipment):
    animation = skill["animation"]
    if animation in ELEMENTAL_ANIMATIONS:
        animation += "_" + skill["element"]
    preconditions = None
    if "below_health" in skill:
        preconditions = node("preconditions", node("param", attr=f"hpPercentBelow={skill['below_health']}"))
    masteries = [mastery_node(name, equipment["mastery"][name], skill) for name in skill.get("masteries", [])]
    return node("skill",
                node("animation", kind="active", id=animation),
                node("combat", node("sorting", text=equipment["rating"][skill.get("rating", "attack")]), preconditions),
                node("masteries", *masteries),
                id=sku, impact=skill.get("impact", "hit"), kind=skill.get("kind", "general"), element=skill["element"],
                rarity=skill.get("rarity", "common"), damage=skill.get("damage", 0), miniGame=skill.get("game"),
                maxcharges=skill.get("charges", -1), cooldown=skill.get("cooldown", -1), hinderEquip=HOLD_EQUIP_CHANGES)


def passive_animation(entry):
    return node("animation", kind="passive", id=entry["passive"]) if "passive" in entry else None


def write_equipment(out, equipment):
    for sku, skill in equipment["skill"].items():
        out.xml(f"monsterskills/{sku}", skill_node(sku, skill, equipment))
    for sku, talent in equipment["talent"].items():
        out.xml(f"monstertalents/{sku}", node("talent", passive_animation(talent), id=sku, impact=talent["impact"],
                                              element="neutral", rarity=talent.get("rarity", "common"),
                                              hinderEquip=HOLD_EQUIP_CHANGES))
    for sku, item in equipment["item"].items():
        out.xml(f"monsteritems/{sku}", node("item", id=sku, slot=item["slot"], impact="empty", rarity=item["rarity"],
                                            recovery=item.get("recovery"), training=item.get("training"),
                                            hinderEquip=HOLD_EQUIP_CHANGES))
    bundles = {"skill": "monsters/skills", "mastery": "monsters/masteries", "talent": "monsters/talents",
               "item": "monsters/items", "functional": "functionalitems"}
    for kind, bundle in bundles.items():
        for sku, entry in equipment[kind].items():
            out.texts("equipment", bundle, sku, entry)


def write_functional_items(out, items):
    for sku, item in items.items():
        if item.get("catch"):
            precondition, animation, effect = "targetCatchable", "catch", {"action": "Catch"}
        else:
            precondition, animation = "selfHealable", "medipack"
            effect = {"on": "self", "formula": f"HealingMedipackbased α={item['heal']} β=100000"}
        out.xml(f"functionalitems/{sku}", node("item", node("animation", kind="active", id=animation),
                                               id=sku, precondition=precondition, impact=sku))
        out.xml(f"impacts/{sku}", impact_node([{"id": sku, "phase": "functional", **effect}]))


# Effect descriptions


def rule_node(tag, name_attribute, text, **attributes):
    """A formula, action or condition, from its name and parameters separated by blanks."""
    if text is None:
        return None
    name, *parameters = text.split()
    return node(tag, *(node("param", attr=parameter) for parameter in parameters), **{name_attribute: name}, **attributes)


def effect_node(effect):
    element = node("effect",
                   node("influencePercent", text=effect["percent"]) if "percent" in effect else None,
                   rule_node("formular", "name", effect.get("formula")),
                   rule_node("condition", "type", effect.get("condition"), subtype="params"),
                   rule_node("action", "name", effect.get("action")),
                   passive_animation(effect),
                   id=effect["id"], type=effect.get("type", "direct"), list=effect.get("list"),
                   spawnImpact=effect.get("spawn"))
    if "trigger" in effect:
        name, count = effect["trigger"].split()
        element.append(node("trigger", type=name, count=count))
    if "turns" in effect:
        element.append(node("continuous", type="round" if effect["turns"] > 0 else "infinite", count=effect["turns"]))
    return element


def impact_node(effects):
    return node("impact", *(node("phase", node("target", effect_node(effect), value=TARGETS[effect.get("on", "other")]),
                                 name=effect.get("phase", "per")) for effect in effects))


def write_impacts(out, impacts):
    descriptions = {}
    for name, entries in impacts.items():
        effects = [effect for entry in entries for effect in (impacts[entry] if isinstance(entry, str) else [entry])]
        descriptions[name] = effects
        out.xml(f"impacts/{name}", impact_node(effects))
    check_spawns_end(descriptions)


def check_spawns_end(descriptions):
    """Refuses descriptions that spawn themselves, directly or through others: a fight would spawn their effects
    without end, and the client refuses them as damaged."""
    spawned = {name: [effect["spawn"] for effect in effects if "spawn" in effect]
               for name, effects in descriptions.items()}
    done = set()
    for start in spawned:
        path, next_spawns = [start], [iter(spawned[start])]
        while next_spawns:
            name = next(next_spawns[-1], None)
            if name is None:
                done.add(path.pop())
                next_spawns.pop()
            elif name in path:
                cycle = " -> ".join(path[path.index(name):] + [name])
                raise ValueError(f"content/game/impacts.toml: {name} spawns itself, which has no end: {cycle}")
            elif name not in done:
                path.append(name)
                next_spawns.append(iter(spawned.get(name, [])))


# The world


def team_node(team):
    members = (member.split(":") for member in team.split())
    return node("monsterTeam", *(node("monster", id=sku, level=level) for sku, level in members), chance=0)


def location_node(location, location_id, precursor, world, economy):
    level, is_stage = location["level"], location["kind"] == "stage"
    shares = economy["fight_xp_share"] if is_stage else [1]
    xp = ",".join(str(round(at_level(economy["player_xp"], level) * share)) for share in shares)
    teams = [team_node(team) for team in location["teams"]]
    element = node(location["kind"],
                   node("rewards", reward("currency", "free", at_level(economy["fight_coins"], level)),
                        xp=xp, chest=location["chest"]),
                   node("wait", skipable=int("wait" in location), wait=location.get("wait", 0)),
                   node("active", duration=location["open_hours"]) if "open_hours" in location else None,
                   id=location_id, unlockLevel=level, unlockLocation=precursor, arena=location["arena"],
                   skyBox=f"3d-skybox/{location['arena']}")
    if is_stage:
        borders = enumerate(world["star_borders"], 1)
        element.append(node("stars", *(node("star", id=star, text=border) for star, border in borders)))
        teams = [node("starTeams", team, star=star) for star, team in enumerate(teams)]
    element.append(node("teams", *teams))
    return element


def position_line(key, entry, layer="environment"):
    line = f"{key}=positionX:{entry['at'][0]},positionY:{entry['at'][1]},layer:{layer},isAnimation:0"
    if "drift" in entry:
        drift = dict(move="relative", x=entry["drift"], y=0, duration=600, repeat=-1, isYoyo=1, ease="Sine.easeInOut")
        line += "".join(f",tween_drift_{name}:{value}" for name, value in drift.items())
    return line + "\n"


def write_continent(out, continent, precursor, world, economy):
    """Returns the continent's last location, which unlocks the next continent."""
    name = f"continent_{continent['id']}"
    root = node("continent", id=continent["id"])
    positions = "map=width:{},height:{}\n".format(*continent["size"])

    for location in continent["location"]:
        location_id = f"{continent['id']}_{location['number']}"
        root.append(location_node(location, location_id, precursor, world, economy))
        positions += position_line(f"{location['kind']}_{location_id}", location)
        out.texts("world", name, f"{location['kind']}_{location_id}", location)
        precursor = f"{location['kind'][0]}_{location_id}"
    for number, spot in enumerate(continent["spots"], 1):
        spot_id = f"{continent['id']}_{number}"
        root.append(node("spot", id=spot_id, unlockLevel=spot["level"], resource=spot["resource"]))
        positions += position_line(f"spot_{spot_id}", spot)
    for currency, resource in world["resource"].items():
        root.append(node("resource", id=currency, currency=currency, **resource))
    for number, decoration in enumerate(continent["decoration"], 1):
        decoration_id = f"{continent['id']}_{number}"
        root.append(node("decoration", id=decoration_id, interactive=int("about" in decoration)))
        positions += position_line(f"deco_{decoration_id}", decoration, "sky" if "drift" in decoration else "ground")
        out.texts("world", name, f"decoration_{decoration_id}", decoration)

    out.xml(name, root)
    out.file(f"assets/properties/positions/{name}.properties", positions)
    return precursor


def write_world(out, world, economy):
    entries, precursor = [], None
    out.texts("world", "universe", "world_1", world)
    for column, continent in enumerate(world["continent"]):
        entries.append(node("continent", node("position", x=column, y=0), id=continent["id"], hasContent=1,
                            unlockLevel=continent["location"][0]["level"], unlockLocation=precursor))
        # The map entry and the loaded continent look their texts up under different keys.
        out.texts("world", "universe", continent["id"], continent)
        out.texts("world", "universe", f"continent_{continent['id']}", continent)
        precursor = write_continent(out, continent, precursor, world, economy)
    out.xml("universe", node("universe", node("world", *entries, id=1)))


# Levels, chests and the shop


def write_levels(out, economy):
    levels, monster = range(1, economy["max_level"] + 1), economy["monster_level"]
    out.xml("userlevel", node("levels", *(
        node("level", value=level, xp=at_level(economy["player_xp"], level), max=int(level == levels[-1]))
        for level in levels)))
    out.xml("level", node("levels", *(
        node("level", node("price", currency="free", amount=at_level(monster["price"], level)), id=level,
             regenerationBaseTime=at_level(monster["recovery_seconds"], level),
             tpBase=at_level(monster["training_points"], level), xpBase=at_level(monster["training_yield"], level))
        for level in levels)))


def write_chests(out, economy):
    kinds = dict(economy["chests"])
    growth = kinds.pop("growth")
    chests, books = node("chests"), node("trainingBooks")
    for rarity, chest in kinds.items():
        for level in range(1, economy["max_level"] + 1):
            coins, points = ([round(bound * (1 + growth * (level - 1))) for bound in chest[key]]
                             for key in ("coins", "points"))
            chests.append(node(
                "chest",
                reward("currency", "free", coins),
                reward("currency", "premium", chest["gems"]) if "gems" in chest else None,
                reward("trainingBook", "", chest["books"]),
                *(reward("functionalItem", item, 1, chance) for item, chance in chest["items"].items()),
                *(reward("monster", sku, 1, chance) for sku, chance in chest.get("monsters", {}).items()),
                rarity=rarity, level=level, duration=chest["minutes"]))
            books.append(node("book", rarity=rarity, level=level, tpMin=points[0], tpMax=points[1]))
    out.xml("chests", chests)
    out.xml("trainingBooks", books)


def write_shop(out, economy, monsters, functional_items):
    def item_type(item):
        return "monster" if item in monsters else "functionalitem" if item in functional_items else "currency"

    for_sale, not_for_sale = node("products"), node("products")
    for position, (sku, product) in enumerate(economy["product"].items()):
        items = [node("item", type=item_type(item), id=item, amount=amount) for item, amount in product["items"].items()]
        tag = "bundle" if len(items) > 1 else items[0].get("type")
        amount, currency = product.get("price", "-1 free").split()
        out.xml(f"shop/{sku}", node("product", node("price", currency=currency, amount=amount), *items,
                                    sku=sku, buyableAmount=product.get("limit", -1)))
        overview = for_sale if "price" in product else not_for_sale
        overview.append(node("product", sku=sku, sort=101 + position, type=tag, sale=product.get("sale")))
        if "level" in product:
            out.xml(f"restrictions/{tag}_{items[0].get('id')}", node("restriction", minlevel=product["level"]))
        if "name" in product:
            out.texts("economy", "shop/products", sku, product)
    out.xml("shop/products", for_sale)
    out.xml("shop/notforsale", not_for_sale)
    for kind, limit in economy["stock_limit"].items():
        out.xml(f"restrictions/{kind}", node("restriction", maxamount=limit))


def write_languages(out):
    """The languages that the client offers, and each one's name in its own words, from the table of languages."""
    out.xml("languages", node("languages", *(node("language", text=language.locale) for language in LANGUAGES)))
    for language in LANGUAGES:
        if language.title:
            out.texts("languages", "languages", language.locale, {"name": language.title}, title_is_a_name=True)


def read_tables(mistakes):
    """Every table by name, read and checked, noting each mistake in `mistakes`; None if there was one."""
    tables = {}
    for name in SCHEMAS:
        with mistakes.each():
            tables[name] = table(name)
    return tables if len(tables) == len(SCHEMAS) and check_tables(tables, mistakes) else None


def unknown_names(mistakes, world, fields):
    """Notes each location or decoration of the world whose field names what the caller cannot make; `fields` gives,
    for "location" or "decoration", the field and the names that it may hold. Returns whether there was one. Two
    generators that cannot make a name note the same line, which is listed once."""
    unknown = False
    for index, continent in enumerate(world["continent"], 1):
        for kind, (field, names) in fields.items():
            for number, entry in enumerate(continent[kind], 1):
                if entry.get(field) not in names:
                    unknown = True
                    mistakes.add(f"content/game/world.toml: continent[{index}].{kind}[{number}].{field}",
                                 f"names \"{entry.get(field)}\", which is none of {', '.join(sorted(names))}")
    return unknown


@functools.cache
def checked_tables():
    """The tables for the other generators that read them: None where one has a mistake, which `build` notes, so that
    nothing is made from a table that the build refuses."""
    return read_tables(Mistakes())


def build(pipeline_output, mistakes=FOUND):
    """Writes the configuration, unless a table has a mistake: then notes every one in `mistakes` and writes none."""
    tables = read_tables(mistakes)
    if tables is None:
        return
    monsters, equipment, economy = tables["monsters"], tables["equipment"], tables["economy"]
    out = ConfigOutput(pipeline_output, mistakes=mistakes)
    out.tables = tables
    out.table_file = "monsters.toml"
    write_monsters(out, monsters)
    out.table_file = "equipment.toml"
    write_access_lists(out, equipment, monsters)
    write_equipment(out, equipment)
    write_functional_items(out, equipment["functional"])
    out.table_file = "impacts.toml"
    write_impacts(out, tables["impacts"])
    out.table_file = "world.toml"
    write_world(out, tables["world"], economy)
    out.table_file = "economy.toml"
    write_levels(out, economy)
    write_chests(out, economy)
    write_shop(out, economy, monsters["monster"], equipment["functional"])
    out.table_file = "languages.toml"
    write_languages(out)
    out.check_catalogues()
