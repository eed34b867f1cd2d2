"""Reads the game's XML data as the client and the dev server read it, once the whole output is known: the files copied
from content/data/xml and those that the tables of content/game write.

Each file must be well formed, hold the attributes that the game reads, write its numbers in the form that the game
parses, keep ids unique where the game looks them up, and name only monsters, skills, items, pictures, sounds, texts
and the like that the build really makes. A mistake is noted in one line that names the source file and the element.
"""

import json
import re
from fnmatch import fnmatchcase
from xml.parsers import expat

from cache import PROJECT
from modelling import gltf

DATA = "content/data"
# The tables that write the other files below xml/, by the first pattern that matches the file's path.
WRITTEN_BY = [
    ("monsters/*", "content/game/monsters.toml"),
    ("impacts/*", "content/game/impacts.toml"),
    ("accesses/*", "content/game/equipment.toml"), ("monster*/*", "content/game/equipment.toml"),
    ("functionalitems/*", "content/game/equipment.toml"),
    ("continent_*", "content/game/world.toml"), ("universe", "content/game/world.toml"),
    ("userlevel", "content/game/economy.toml"), ("level", "content/game/economy.toml"),
    ("chests", "content/game/economy.toml"), ("trainingBooks", "content/game/economy.toml"),
    ("shop/*", "content/game/economy.toml"), ("restrictions/*", "content/game/economy.toml"),
    ("languages", "content/game/languages.toml"),
]
TEXT = None  # In place of an attribute: the element's own text.

# What the game reads of each data file: (files, element, field, what it must be). `files` is a pattern of the path
# below xml/ without ".xml", `element` a tag or "parent/tag", `field` an attribute or TEXT. What it must be is a list
# of words: "needed" (present), "whole" or "real" (a number as the game parses it), "amount" (a whole number, or two
# joined by "-", from which the server draws), "wholes" (whole numbers separated by ","), "unique" (among the
# element's siblings, where the game looks it up), a kind of name in NAMES, or a word of DEPENDING for a field whose
# value says what another names. "text:key" needs the text `key` of the file's bundle, with {} for the field's value
# ("text:a|b": one of them).
FIELDS = [
    ("common", "changeSide", "payAfter", "whole"),
    ("*", "price", "amount", "needed whole"),
    ("*", "price", "currency", "needed currency"),
    ("achievements", "achievement", "id", "needed unique text:title_{}"),
    ("achievements", "achievement", "counter", "needed"),
    ("achievements", "thresholds/step", "id", "needed whole unique"),
    ("achievements", "thresholds/step", "progressBorder", "needed whole"),
    ("dailyBonus", "consecutive/bonus", "day", "needed whole unique"),
    ("dailyBonus", "consecutive/bonus", "factor", "needed real"),
    ("dailyBonus", "cumulative/bonus", "day", "needed whole unique text:title_{}"),
    ("*", "presentation/picUrl", TEXT, "needed picture"),
    ("news", "item", "id", "needed unique text:title_{}"),
    ("news", "item", "pic", "picture"),
    ("avatars", "avatar", "id", "needed whole unique"),
    ("chamber", "slot", "id", "needed whole unique"),
    ("billing", "name", TEXT, "needed"),
    ("miniGames", "game", "id", "needed unique text:title_{}"),
    ("miniGames", "game", "duration", "needed whole"),
    ("newPlayer", "newPlayer", "rating", "whole"),
    ("pvp", "pvp", "enabled", "whole"),
    ("pvp", "opponents", "maxSkippable", "whole"),
    ("pvp", "opponent", "amount", "needed whole unique"),
    ("pvp", "league", "id", "needed unique"),
    ("pvp", "rankings", "min", "needed whole"),
    ("pvp", "rankings", "max", "needed whole"),
    ("pvp", "rewards/reward", "id", "needed unique"),
    ("sounds", "sound", TEXT, "needed sound"),
    ("sounds", "sound", "hook", "needed unique"),
    ("languages", "language", TEXT, "needed unique"),
    ("stories/stories", "story", "id", "needed unique story"),
    ("stories/stories", "story", "trigger", "needed trigger"),
    ("stories/*", "story/slide", "id", "needed whole unique text:title_{}|description_{}"),
    ("tutorials/tutorials", "tutorial", "id", "needed unique tutorial"),
    ("tutorials/tutorials", "tutorial", "trigger", "needed trigger"),
    ("tutorials/*", "slide/actions", "ahead", "action"),
    ("tutorials/tutorials", "tutorial", "dependsOn", "tutorial"),
    ("tutorials/*", "tutorial/slide", "id", "needed whole unique"),
    ("stories/*", "showOnlyIf", TEXT, "condition"),
    ("tutorials/*", "showOnlyIf", TEXT, "condition"),
    ("*", "reward", "type", "needed reward"),
    ("*", "reward", "amount", "needed amount"),
    ("*", "reward", "chance", "real"),
    # What the tables write.
    ("monsters/*", "monster", "id", "needed unique monster scene"),
    ("monsters/*", "monster", "element", "needed element"),
    ("monsters/*", "monster/*", "base", "needed real"),
    ("monsters/*", "monster/*", "addPerLevel", "needed real"),
    ("monsters/monsters", "monster", "sortKey", "needed whole"),
    ("monsterskills/*", "skill", "damage", "needed real"),
    ("monsterskills/*", "skill", "cooldown", "whole"),
    ("monsterskills/*", "skill", "maxcharges", "whole"),
    ("monsterskills/*", "skill", "miniGame", "game"),
    ("monsterskills/*", "*", "impact", "impact"),
    ("monstertalents/*", "talent", "impact", "impact"),
    ("functionalitems/*", "item", "impact", "impact"),
    ("*", "animation", "id", "needed animation"),
    ("monsterskills/*", "mastery", "minLevel", "needed whole"),
    ("accesses/*", "access", "type", "needed access"),
    ("accesses/*", "access", "minLevel", "needed whole"),
    ("accesses/*", "access", "index", "needed whole"),
    ("continent_*", "continent/*", "id", "needed"),
    ("continent_*", "continent/*", "unlockLevel", "whole"),
    ("continent_*", "rewards", "xp", "wholes"),
    ("continent_*", "monsterTeam/monster", "id", "needed monster"),
    ("continent_*", "monsterTeam/monster", "level", "needed whole"),
    ("universe", "world/continent", "id", "needed unique"),
    ("userlevel", "level", "value", "needed whole unique"),
    ("userlevel", "level", "xp", "needed whole"),
    ("level", "levels/level", "id", "needed whole unique"),
    ("chests", "chest", "level", "needed whole"),
    ("trainingBooks", "book", "tpMin", "needed whole"),
    ("trainingBooks", "book", "tpMax", "needed whole"),
    ("shop/products", "product", "sku", "needed unique"),
    ("shop/*", "product/item", "type", "needed goods"),
    ("shop/*", "product/item", "amount", "needed whole"),
]

# The names that a field may hold, by kind; each reads the output (an `Outcome`).
CURRENCIES = {"free", "premium", "pvp", "external"}
ELEMENTS = {"fire", "earth", "water", "air", "neutral"}
NAMES = {
    "monster": lambda out: out.stems("xml/monsters/") - {"monsters"},
    "skill": lambda out: out.stems("xml/monsterskills/"),
    "talent": lambda out: out.stems("xml/monstertalents/"),
    "equipment": lambda out: out.stems("xml/monsteritems/"),
    "item": lambda out: out.stems("xml/functionalitems/"),
    "impact": lambda out: out.stems("xml/impacts/"),
    "story": lambda out: out.stems("xml/stories/") - {"stories"},
    "tutorial": lambda out: out.stems("xml/tutorials/") - {"tutorials"},
    "game": lambda out: out.ids("miniGames", "game"),
    "animation": lambda out: out.stems(ANIMATIONS, ".json"),
    "picture": lambda out: out.pictures,
    "sound": lambda out: out.sounds(),
    **{kind: lambda out, kind=kind: out.places(kind) for kind in ("stage", "dungeon", "boss", "spot")},
    "currency": lambda out: CURRENCIES,
    "element": lambda out: ELEMENTS,
}
# Where the value of one attribute says what another names: the word, the other attribute, the kind that it names for
# each value (None: nothing), and whether the value must be one of those. Other triggers and tutorial actions take a
# value of their own.
TRIGGERS = {"STORY_DONE_VALUE": "story", "MAP_SCREEN_SPOT_AVAILABLE": "spot",
            **{f"MAP_{kind.upper()}_{event}": kind for kind in ("stage", "dungeon", "boss")
               for event in ("UNLOCKED", "ACCOMPLISHED")}}
DEPENDING = {
    "reward": ("subtype", {"currency": "currency", "functionalItem": "item", "monster": "monster", "level": None,
                           "trainingBook": None}, True),
    "goods": ("id", {"currency": "currency", "functionalitem": "item", "monster": "monster"}, True),
    "access": ("id", {"monsterskill": "skill", "monstertalent": "talent", "monsteritem": "equipment"}, True),
    "trigger": ("value", TRIGGERS, False),
    "action": ("aheadParam", {"MAP_FOCUS_ON_SPOT": "spot", "STAGE_START_COMBAT": "stage"}, False),
}
# What a condition of a story or tutorial asks about: "kind:name|state:value", several separated by ";". A kind that
# the game does not know is left out, so that the condition never holds; a monster's name is a monster.
CONDITION_KINDS = ("monster", "person", "achievement", "stage", "dungeon", "boss", "combat", "inventory", "chamber")
# What the fight needs of a monster's scene and the timeline of its labels.
BODY_NODE = "geom-body-skin1"
SCENE, TIMELINE, ANIMATIONS = "mk/monsters_new/{}.mk", "assets/properties/monsters/{}.properties", "assets/animations/"
# What an animation tree names by its node's fields: a projectile's mesh, an emitter and a 2D animation of the sheet.
TREES = "content/game/animations.py"
PROJECTILES, EMITTERS, SHEET = "mk/library/projectiles.mk", "mk/library/emitter_library.json", "3d-particles"

# A number as numbers::fromText reads it: blanks around it, a sign, then a decimal or "0x" number, or Infinity.
NUMBER = re.compile(r"\s*[-+]?(0[xX][0-9a-fA-F]+|(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?|Infinity)\s*")


def _is_whole(text):
    if not NUMBER.fullmatch(text):
        return False
    digits = text.strip().lstrip("+-")
    return digits[:2].lower() == "0x" or (digits != "Infinity" and float(digits).is_integer())


class Element:
    def __init__(self, tag, attributes, line, parent):
        self.tag, self.attributes, self.line, self.parent = tag, attributes, line, parent
        self.children, self.text = [], ""

    def iter(self):
        yield self
        for child in self.children:
            yield from child.iter()


def parse(data):
    """The root `Element` of an XML document; a document that is not well formed raises a ValueError with its line."""
    root, stack = None, []
    parser = expat.ParserCreate()

    def start(tag, attributes):
        nonlocal root
        element = Element(tag, attributes, parser.CurrentLineNumber, stack[-1] if stack else None)
        if stack:
            stack[-1].children.append(element)
        root = root or element
        stack.append(element)

    parser.StartElementHandler = start
    parser.EndElementHandler = lambda tag: stack.pop()
    parser.CharacterDataHandler = lambda text: setattr(stack[-1], "text", stack[-1].text + text) if stack else None
    try:
        parser.Parse(data, True)
    except expat.ExpatError as fault:
        raise ValueError(f"line {fault.lineno}: not well formed XML ({xml_reason(expat.ErrorString(fault.code))})") \
            from None
    return root


def xml_reason(reason):
    """Why an XML file is not well formed, in the parser's words but for its vaguest, which an author cannot act on."""
    if reason == "not well-formed (invalid token)":
        return "a character that XML does not allow there: a lone & is written &amp;, and a < within a text &lt;"
    return reason


class Outcome:
    """What a build makes, as the checks look it up: its files by path, the names of its 2D and 3D textures and its
    texts."""

    def __init__(self, files, pictures, textures3d, texts):
        self.files, self.pictures, self.textures3d, self.texts = files, set(pictures), set(textures3d), set(texts)
        self.roots = {}

    def stems(self, prefix, suffix=".xml"):
        """The names of the files directly in a folder (`prefix` ends in "/"), without their suffix."""
        return {path[len(prefix):-len(suffix)] for path in self.files
                if path.startswith(prefix) and path.endswith(suffix) and "/" not in path[len(prefix):]}

    def ids(self, name, tag):
        root = self.roots.get(name)
        return {element.attributes.get("id") for element in root.iter() if element.tag == tag} if root else set()

    def places(self, kind):
        """The ids of the world's places of a kind: "stage", "dungeon", "boss" or "spot"."""
        return {element.attributes.get("id") for name, root in self.roots.items() if name.startswith("continent_")
                for element in root.children if element.tag == kind}

    def sounds(self):
        return {path[len("sounds/"):-len(".mp3")].replace("/", "-") for path in self.files
                if path.startswith("sounds/") and path.endswith(".mp3")}


def copied_files():
    """The paths below xml/, without ".xml", of the data files that the build copies as they are."""
    folder = PROJECT / DATA / "xml"
    return {str(path.relative_to(folder).with_suffix("")) for path in folder.rglob("*.xml")}


def source_of(name, copied):
    """The file that an author mends for xml/`name`.xml."""
    if name in copied:
        return f"{DATA}/xml/{name}.xml"
    table = next((table for pattern, table in WRITTEN_BY if fnmatchcase(name, pattern)), None)
    return f"{table} (as xml/{name}.xml)" if table else f"xml/{name}.xml, as the build makes it"


def check(files, pictures, textures3d, texts, copied, mistakes):
    """Checks every data file of `files` (the output's files by path); `pictures` are the names of the 2D textures,
    `textures3d` those of the 3D ones, `texts` the (bundle, key) of every text, and `copied` the paths below xml/
    without ".xml" of the files that are copied from content/data rather than written by the tables."""
    out = Outcome(files, pictures, textures3d, texts)
    for path, data in files.items():
        if path.startswith("xml/") and path.endswith(".xml"):
            name = path[len("xml/"):-len(".xml")]
            try:
                out.roots[name] = parse(data)
            except ValueError as fault:
                mistakes.add(f"{source_of(name, copied)}, {fault}")
    names = {}

    def known(kind):
        if kind not in names:
            names[kind] = NAMES[kind](out)
        return names[kind]

    for name, root in out.roots.items():
        rules = [rule for rule in FIELDS if fnmatchcase(name, rule[0])]
        for element in root.iter():
            for _, pattern, field, needs in rules:
                if _matches(element, pattern):
                    with mistakes.each(f"{source_of(name, copied)}, line {element.line}"):
                        _check_field(out, name, element, field, needs.split(), known)
    _check_monsters(out, copied, mistakes)
    _check_trees(out, mistakes)


def _matches(element, pattern):
    parent, _, tag = pattern.rpartition("/")
    if not fnmatchcase(element.tag, tag):
        return False
    return not parent or (element.parent is not None and fnmatchcase(element.parent.tag, parent))


def _check_field(out, name, element, field, needs, known):
    what = f"<{element.tag}>" if field is TEXT else f"<{element.tag}> {field}"
    value = element.text.strip() if field is TEXT else element.attributes.get(field)
    if value is None or (field is TEXT and not value):
        if "needed" in needs:
            raise ValueError(f"{what} is missing" if field is TEXT else f"<{element.tag}> has no {field}")
        return
    for need in needs:
        if need in FORMS and not FORMS[need][0](value):
            raise ValueError(f"{what} is \"{value}\", not {FORMS[need][1]}")
        if need == "unique" and element.parent is not None:
            same = [other for other in element.parent.children if other.tag == element.tag
                    and (other.text.strip() if field is TEXT else other.attributes.get(field)) == value]
            if same[0] is not element:
                raise ValueError(f"{what} \"{value}\" is there twice, also on line {same[0].line}")
        if need.startswith("text:"):
            keys = need[len("text:"):].format(value, value).split("|")
            if not any((name, key) in out.texts for key in keys):
                raise ValueError(f"{what} \"{value}\" has no text {' or '.join(f'{name}/{key}' for key in keys)}")
        # Where no name of a kind was made at all, its table stopped with mistakes of its own, which are listed.
        if need in NAMES and known(need) and value not in known(need):
            raise ValueError(f"{what} names the {need} \"{value}\", which the build does not make")
        if need in DEPENDING:
            other, kinds, only_these = DEPENDING[need]
            if only_these and value not in kinds:
                raise ValueError(f"{what} is \"{value}\", not one of {', '.join(kinds)}")
            kind, named = kinds.get(value), element.attributes.get(other, "")
            if kind and known(kind) and named not in known(kind):
                raise ValueError(f"<{element.tag}> {other} names the {kind} \"{named}\", which the build does not make")
        if need == "condition":
            _check_condition(value, known("monster"))
        if need == "scene" and SCENE.format(value) not in out.files:
            raise ValueError(f"{what} \"{value}\" has no scene {SCENE.format(value)}")


def _check_condition(text, monsters):
    for condition in text.split(";"):
        kind, _, rest = condition.partition(":")
        if kind not in CONDITION_KINDS:
            raise ValueError(f"<showOnlyIf> asks about \"{kind}\", not one of {', '.join(CONDITION_KINDS)}")
        sku = rest.partition("|")[0]
        if kind == "monster" and monsters and sku not in monsters:
            raise ValueError(f"<showOnlyIf> names the monster \"{sku}\", which the build does not make")


def _amount(text):
    """As the dev server draws an amount: from the whole numbers before the first "-" and after the last."""
    return all(map(_is_whole, text.split("-"))) and text.count("-") <= 1


FORMS = {
    "whole": (_is_whole, "a whole number"),
    "real": (NUMBER.fullmatch, "a number (with a point, not a comma)"),
    "amount": (_amount, "a whole number or two joined by \"-\""),
    "wholes": (lambda text: all(map(_is_whole, text.split(","))),
               "whole numbers separated by \",\""),
}


def _check_monsters(out, copied, mistakes):
    """Every monster's scene holds the body that the fight draws, and its timeline every label that an animation tree
    plays on it, with its end (and its peak where a tree waits for it)."""
    played, peaks = set(), set()
    for path, data in out.files.items():
        if path.startswith(ANIMATIONS) and path.endswith(".json"):
            for node in _tree_nodes(json.loads(data)):
                played.update(label for label in (node.get("animationSet"), node.get("peak"),
                                                  node.get("sync", {}).get("animationSet")) if label)
                peaks.update([node["peak"]] if "peak" in node else [])
    for sku in NAMES["monster"](out):
        scene, timeline = SCENE.format(sku), TIMELINE.format(sku)
        with mistakes.each(source_of(f"monsters/{sku}", copied)):
            if scene in out.files and BODY_NODE not in gltf.node_names(out.files[scene]):
                raise ValueError(f"the scene {scene} of {sku} lacks the node {BODY_NODE}, which the fight draws")
            labels = json.loads(out.files[timeline]) if timeline in out.files else {}
            lacking = sorted(label + end for label in played for end in ("", "_stop") + (("_peak",) * (label in peaks))
                             if label + end not in labels)
            if lacking:
                raise ValueError(f"the timeline {timeline} of {sku} lacks {', '.join(lacking)}, "
                                 "which the animation trees play")


def _check_trees(out, mistakes):
    """Every mesh, emitter and 2D animation that an animation tree's node names is made, as the fight looks each up
    by its name when the tree plays. Where none of a kind was made, its maker stopped with a mistake of its own."""
    sheets = {name.split("/")[1] for name in out.textures3d if name.startswith(f"{SHEET}/") and name.count("/") >= 2}
    made = {
        "mesh": (PROJECTILES, set(gltf.node_names(out.files[PROJECTILES])) if PROJECTILES in out.files else set()),
        "emitter": (EMITTERS, set(json.loads(out.files[EMITTERS]).get("emitter", {})) if EMITTERS in out.files
                    else set()),
        "animation": (f"the sheet {SHEET} (its 3D textures {SHEET}/NAME/…)", sheets),
    }
    for path, data in sorted(out.files.items()):
        if not (path.startswith(ANIMATIONS) and path.endswith(".json")):
            continue
        for node in _tree_nodes(json.loads(data)):
            named = [("mesh", node.get("mesh")), ("emitter", node.get("libraryID")), ("emitter", node.get("particle")),
                     ("animation", node.get("animation") if node.get("type") == "2D" else None)]
            for kind, name in named:
                holder, names = made[kind]
                if name is not None and names and name not in names:
                    mistakes.add(f"{TREES} (as {path})", f"a {node.get('type')} node plays the {kind} \"{name}\", "
                                 f"which {holder} lacks")


def _tree_nodes(parent):
    for node in parent.get("next", []):
        yield node
        yield from _tree_nodes(node)
