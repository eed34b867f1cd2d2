"""The fight's heads-up display: the empty skill slot of the action bar, the surrender flag, the status panels'
frame and effect icons, and the strips of the combat-over screen."""

from style import badge, hex_of, icon, panel, rect, shaded, shape, stroke, symbol

# The pictures of the effect lists, by list id: a colour and a pictogram.
EFFECT_LISTS = {"damage": ("orange", "sword"), "wounds": ("red", "heart")}


def empty_slot():
    return (rect(2, 2, 20, 20, 3, hex_of("night"), 'opacity="0.7"')
            + rect(4, 4, 16, 16, 2.5, extra=stroke("steel", 0.8, 0.6) + ' stroke-dasharray="2 2"'))


def white_flag():
    pole = rect(3, 2, 2.2, 27, 1, shaded("steel"), stroke(width=0.6))
    cloth = shape("M5.2 3C10 1 14 6 19 4.5C21 4 23 3.2 24 3V15C21 16.5 17 17.8 13 16C9.5 14.5 7 15 5.2 16Z", "white")
    return pole + cloth


def effect_frame():
    return (rect(1, 1, 22, 22, 4, hex_of("night"), 'fill-opacity="0.9"')
            + rect(1, 1, 22, 22, 4, extra=stroke("cyan", 1.4)))


def effect_picture(colour, name):
    return rect(0, 0, 24, 24, 3, shaded(colour)) + symbol(name, 12, 12, 16, "white")


def build(out):
    # The skills' own tiles and the mini-game badges come with the equipment's art.
    out.sprite("monsterdetails/skill/empty", 24, 24, empty_slot())

    out.sprite("combat/icons/icon_whiteflag", 26, 30, white_flag(), grey="combat/icons_grey/icon_whiteflag")
    out.copy("hud/icons_grey/icon_formula", "hud/icons/icon_formula", grey=True)
    out.sprite("combat/effects/buff_frame", 24, 24, effect_frame(), insets=6)
    out.sprite("combat/icons/buff", 12, 12, badge(12, "green", "up"))
    out.sprite("combat/icons/debuff", 12, 12, badge(12, "red", "down"))
    for list_id, (colour, name) in EFFECT_LISTS.items():
        out.sprite(f"combat/effects/{list_id}", 24, 24, effect_picture(colour, name))
    out.sprite("combat/bkg/combat_progress_bar_frame", 24, 24, panel(24, 24, radius=4), insets=7)
    out.sprite("hud/bkg/combat_over_stats_background", 40, 20,
               rect(1, 1, 38, 18, 4, hex_of("night"), 'fill-opacity="0.85" ' + stroke(width=1))
               + rect(2, 2, 36, 6, 3, "#ffffff", 'opacity="0.06"'), insets=(6, 6, 6, 6))
    out.sprite("hud/icons/replay", 16, 16, icon("swap", 16))
    out.sprite("hud/icons/icon_next", 16, 16, icon("right", 16))
    out.sprite("hud/icons/icon_health", 25, 25, badge(25, "red", "heart"), grey="hud/icons_grey/icon_health")
    for side in ("p", "e"):
        out.copy(f"hud/icons_grey/icon_{side}_xp", f"hud/icons/icon_{side}_xp", grey=True)
