"""The pictures of what monsters learn and wear: a tile for every skill, mastery, talent and item, with its greyed copy
for the locked look; the mini-game badges; and the small pieces of the equipment entries and card."""

from game.config import checked_tables

from style import badge, dark, halo, hex_of, light, rect, shaded, stroke, symbol


# What each skill's tile shows, by the kind of animation it plays.
SKILL_SYMBOLS = {"strike": "sword", "bolt": "target", "slam": "down", "burst": "star", "buff": "up", "heal": "plus",
                 "debuff": "minus", "drain": "heart"}
# Skills of one element that would share a pictogram by their animation get one of their own.
OWN_SYMBOLS = {"Scorch": "fire", "MeteorSlam": "meteor", "Eruption": "volcano", "WaveCrash": "wave", "FrostBite": "claw",
               "Geyser": "water", "Maelstrom": "tornado", "RootRumble": "earth", "Tremor": "rock", "StormSigil": "air",
               "Whirlwind": "tornado", "EyeOfTheStorm": "eye", "DragonDive": "meteor", "Screech": "speaker",
               "Eclipse": "moon", "Devour": "claw"}
TALENT_SYMBOLS = {"KeenEye": "eye", "Nimble": "air", "LastStand": "sword", "SecondWind": "heart", "Evil_Talent": "paw"}
MASTERY_SYMBOLS = {"Power": "up", "Haste": "clock", "Leech": "heart"}
MINI_GAMES = {"rapidclicking": ("orange", "target"), "timing": ("cyan", "clock"), "whackamole": ("green", "paw"),
              "drawing": ("yellow", "pencil")}
TALENT_COLOUR = "purple"
ITEM_COLOUR = "gold"
SIDES = ("p", "e")
SIZE = 40
# The rarity badges, by letter: their colour and how many stars they carry.
RARITY_BADGES = {"c": ("green", 1), "u": ("blue", 2), "r": ("yellow", 3), "l": ("orange", 5), "s": ("black", 1),
                 "e": ("purple", 4)}


def tile(colour, pictogram, rim=None):
    """A glossy square in the colour of the equipment, with its pictogram lit from above."""
    edge = rim or light(colour, 0.35)
    return (rect(0, 0, SIZE, SIZE, 5, shaded(dark(colour, 0.45)))
            + rect(1.5, 1.5, SIZE - 3, SIZE - 3, 4, extra=stroke(edge, 1, 0.7))
            + halo(20, 18, 15, colour, 0.55)
            + symbol(pictogram, 20, 19, 24, light(colour, 0.35))
            + rect(3, 2.5, SIZE - 6, 9, 3, "#fff", 'opacity="0.12"'))


def rarity_badge(colour, stars):
    """A gem in the rarity's colour with a row of small stars under it."""
    step = min(4.4, 17 / stars)  # five stars close up, to stay inside the badge
    row = "".join(symbol("star", 11 - (stars - 1) * step / 2 + index * step, 18.5, 4.6, "yellow")
                  for index in range(stars))
    return (halo(11, 9, 9, colour, 0.5) + symbol("gem", 11, 9, 15, light(colour, 0.25)) + row)


def build(out):
    tables = checked_tables()
    if tables is None:
        return
    equipment = tables["equipment"]
    for letter, (colour, stars) in RARITY_BADGES.items():
        out.sprite(f"monsterstuff/icons/rarity_{letter}", 22, 22, rarity_badge(colour, stars))
    for sku, skill in equipment["skill"].items():
        element = skill.get("element", "neutral")
        pictogram = OWN_SYMBOLS.get(sku) or SKILL_SYMBOLS.get(skill.get("animation", "strike"), "sword")
        out.sprite(f"monsterdetails/skill/{sku}", SIZE, SIZE, tile(element, pictogram),
                   grey=f"monsterdetails/skill_grey/{sku}")
    for sku in equipment["mastery"]:
        out.sprite(f"monsterdetails/mastery/{sku}", SIZE, SIZE, tile("cyan", MASTERY_SYMBOLS.get(sku, "star")),
                   grey=f"monsterdetails/mastery_grey/{sku}")
    for sku in equipment["talent"]:
        out.sprite(f"monsterdetails/talent/{sku}", SIZE, SIZE, tile(TALENT_COLOUR, TALENT_SYMBOLS.get(sku, "shield")),
                   grey=f"monsterdetails/talent_grey/{sku}")
    for sku, item in equipment["item"].items():
        pictogram = "shield" if item.get("slot") == "armor" else "gem"
        for side, colour in zip(SIDES, ("blue", "purple")):
            out.sprite(f"monsterdetails/item/{sku}_{side}", SIZE, SIZE, tile(ITEM_COLOUR, pictogram, light(colour, 0.2)),
                       grey=f"monsterdetails/item_grey/{sku}_{side}")
    for game, (colour, pictogram) in MINI_GAMES.items():
        # Drawn large: the settings show it at about a third of its size on a switch; elsewhere it is sized to fit.
        out.sprite(f"monsterdetails/icons/{game}", 44, 44, badge(44, colour, pictogram))
    out.sprite("monsterdetails/icons/icon_swap", 18, 18, symbol("swap", 9, 9, 16, "white"))
    label = (rect(0.5, 0.5, 23, 10, 4, hex_of("night"), 'fill-opacity="0.92" ' + stroke(width=0.8))
             + rect(1.5, 1.5, 21, 3.5, 2, "#fff", 'opacity="0.15"'))
    out.sprite("hud/frg/popup_label_level", 24, 11, label, insets=(5, 0, 5, 0))
