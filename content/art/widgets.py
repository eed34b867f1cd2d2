"""The common widgets: currency icons, the reflection of secondary buttons, the cycle of the elements."""

import math

from style import ELEMENTS, RARITY_COLOURS, at, badge, circle, dark, hex_of, icon, light, rect, shaded, stroke, symbol

CYCLE = ["fire", "earth", "air", "water"]  # Each beats the next; neutral stands in the middle.


def reflection():
    """A soft white band, tiled along its length by the sweep of secondary buttons."""
    glow = ('<linearGradient id="band" x1="0" x2="1" y1="0" y2="0"><stop offset="0" stop-color="#fff" stop-opacity="0"/>'
            '<stop offset="0.5" stop-color="#fff" stop-opacity="0.55"/><stop offset="1" stop-color="#fff" '
            'stop-opacity="0"/></linearGradient>')
    return glow + rect(0, 0, 10, 16, 0, "url(#band)")


def arrow_between(start, end, radius):
    (x1, y1), (x2, y2) = start, end
    angle = math.atan2(y2 - y1, x2 - x1)
    sx, sy = x1 + math.cos(angle) * radius, y1 + math.sin(angle) * radius
    ex, ey = x2 - math.cos(angle) * radius, y2 - math.sin(angle) * radius
    head = 4
    left = (ex - head * math.cos(angle - 0.5), ey - head * math.sin(angle - 0.5))
    right = (ex - head * math.cos(angle + 0.5), ey - head * math.sin(angle + 0.5))
    return (f'<path d="M{sx:.2f} {sy:.2f}L{ex:.2f} {ey:.2f}" {stroke("cyan", 1.6)} stroke-linecap="round"/>'
            f'<path d="M{ex:.2f} {ey:.2f}L{left[0]:.2f} {left[1]:.2f}L{right[0]:.2f} {right[1]:.2f}Z" '
            f'fill="{hex_of("cyan")}"/>')


def elements_cycle(size):
    middle, reach, orb = size / 2, size * 0.34, size * 0.22
    places = [(middle + reach * math.sin(i * math.pi / 2), middle - reach * math.cos(i * math.pi / 2))
              for i in range(len(CYCLE))]
    ring = circle(middle, middle, reach, extra=stroke("steel", 1, 0.6))
    arrows = "".join(arrow_between(places[i], places[(i + 1) % len(places)], orb / 2 + 1.5) for i in range(len(places)))
    orbs = "".join(at(x - orb / 2, y - orb / 2, badge(orb, element, element)) for (x, y), element in zip(places, CYCLE))
    centre = at(middle - orb * 0.4, middle - orb * 0.4, badge(orb * 0.8, "neutral", "neutral"))
    return ring + arrows + orbs + centre


SIDES = {"p": "blue", "e": "purple"}
BAR_FILLS = {"bar_green_level": "green", "bar_yellow_level": "yellow", "bar_red_level": "red",
             "bar_monster_level": "cyan", "bar_monster_level_locked": "grey", "mf_prog_energy": "green"}


def trough(width, height):
    return rect(0.5, 0.5, width - 1, height - 1, height / 2 - 0.5, hex_of("night"), stroke(width=0.8))


def liquid(width, height, colour):
    return (rect(0.5, 0.5, width - 1, height - 1, height / 2 - 0.5, shaded(colour))
            + rect(1.5, 1, width - 3, (height - 2) * 0.4, (height - 2) * 0.2, "#fff", 'opacity="0.25"'))


def bars(out):
    out.sprite("hud/bars/bar_monster_level_background", 16, 10, trough(16, 10), insets=(5, 0, 5, 0))
    out.sprite("hud/bars/mf_prog_energy_back", 16, 8, trough(16, 8), insets=(4, 0, 4, 0))
    for name, colour in BAR_FILLS.items():
        out.sprite(f"hud/bars/{name}", 12, 8, liquid(12, 8, colour), insets=(4, 0, 4, 0))
    for side, colour in SIDES.items():
        out.sprite(f"hud/bars/progress_{side}_xp_bar", 24, 14, trough(24, 14), insets=(7, 0, 7, 0))
        out.sprite(f"hud/bars/progress_{side}_xp_bar_load", 12, 7, liquid(12, 7, colour), insets=(3, 0, 3, 0))
    out.sprite("hud/bars/progress_reflection_bar", 12, 5, rect(0, 0, 12, 5, 2.5, "#fff", 'opacity="0.18"'),
               insets=(3, 0, 3, 0))
    for name, colour in (("progress_gold_bar", "gold"), ("progress_quorbite_bar", "yellow")):
        plate = (rect(0.5, 0.5, 23, 15, 7.5, hex_of("night"), stroke(width=0.8))
                 + rect(1.5, 1.5, 21, 13, 6.5, extra=stroke(colour, 0.7, 0.8)))
        out.sprite(f"hud/bars/{name}", 24, 16, plate, insets=(8, 0, 8, 0))


def person_pieces(out):
    for side, colour in SIDES.items():
        out.sprite(f"hud/icons/icon_{side}_xp", 14, 14, badge(14, colour, "star"))
        # The plate behind a level, and the side's badge on the player's map marker.
        plate = (rect(0.5, 1, 23, 14, 4, shaded(dark(colour, 0.15)), stroke())
                 + rect(1.5, 2, 21, 5, 2.5, "#fff", 'opacity="0.15"'))
        out.sprite(f"hud/frg/mf_label_{side}_xp", 24, 16, plate, insets=(6, 0, 6, 0))
        out.sprite(f"hud/frg/{side}", 16, 16, badge(16, colour, "star"))
        out.sprite(f"hud/frg/circle_{side}", 24, 24, circle(12, 12, 11.3, shaded(colour, "-orb"), stroke()))
    out.sprite("hud/frg/effect_circle", 22, 22, circle(11, 11, 10.2, extra=stroke("cyan", 1.2, 0.9)))
    # The ring that lights up where a flying coin lands.
    out.copy("hud/map/effect_circle", "hud/frg/effect_circle")
    glint = ('<linearGradient id="glint" x1="0" x2="1"><stop offset="0" stop-color="#fff" stop-opacity="0"/>'
             '<stop offset="1" stop-color="#fff" stop-opacity="0.85"/></linearGradient>')
    out.sprite("hud/frg/effect_circle_mask", 20, 8, glint + rect(0, 0, 20, 8, 4, "url(#glint)"))
    face = circle(12, 12, 11, hex_of("navy")) + symbol("person", 12, 13, 20, "white")
    out.sprite("hud/frg/0", 24, 24, face)
    for avatar, colour in enumerate(["cyan", "green", "yellow", "pink", "orange"], start=1):
        out.sprite(f"hud/frg/{avatar}", 24, 24, circle(12, 12, 11, dark(colour, 0.5)) + symbol("person", 12, 13, 20, light(colour)))


def rarity_frames(out):
    corners = {1: "M1 13V5Q1 1 5 1H13", 2: "M1 1H9Q13 1 13 5V13", 3: "M1 1V9Q1 13 5 13H13", 4: "M1 13H9Q13 13 13 9V1"}
    for code, colour in RARITY_COLOURS.items():
        colour = light(colour, 0.2) if code == "blk" else colour
        for number, path in corners.items():
            piece = f'<path d="{path}" fill="none" {stroke(colour, 2.2)} stroke-linecap="round"/>'
            out.sprite(f"hud/frg/frame_{code}_{number}", 14, 14, piece, insets=6,
                       grey=f"hud/frg_grey/frame_{code}_{number}")


def shine(size, rays, colour, opacity):
    middle = size / 2
    wedges = "".join(
        f'<path d="M{middle} {middle}L{middle + middle * math.cos(a - 0.12):.2f} {middle + middle * math.sin(a - 0.12):.2f}'
        f'L{middle + middle * math.cos(a + 0.12):.2f} {middle + middle * math.sin(a + 0.12):.2f}Z"/>'
        for a in (i * 2 * math.pi / rays for i in range(rays)))
    glow = (f'<radialGradient id="fadeout"><stop offset="0" stop-color="{hex_of(colour)}" stop-opacity="{opacity}"/>'
            f'<stop offset="1" stop-color="{hex_of(colour)}" stop-opacity="0"/></radialGradient>')
    return glow + f'<g fill="url(#fadeout)">{wedges}</g>'


def sparks(out):
    for frame in range(8):
        reach = 12 + frame * 5
        size = max(3.5 - frame * 0.4, 0.6)
        dots = "".join(circle(50 + reach * math.cos(i * math.pi / 4), 50 + reach * math.sin(i * math.pi / 4), size,
                              hex_of("yellow"), f'opacity="{1 - frame / 9:.2f}"') for i in range(8))
        out.sprite(f"hud/movies/unlockSpark_{frame:04d}", 100, 100, dots)


def build(out):
    out.sprite("hud/bkg/shine_back", 131, 131, shine(131, 12, "cyan", 0.5))
    out.sprite("hud/bkg/shine", 134, 134, shine(134, 8, "yellow", 0.7))
    out.sprite("hud/bkg/unlock", 30, 20, rect(0.5, 0.5, 29, 19, 5, hex_of("night"), 'fill-opacity="0.92" '
                                               + stroke("cyan", 1)), insets=8)
    sparks(out)
    bars(out)
    person_pieces(out)
    rarity_frames(out)
    out.sprite("hud/icons/icon_plus", 12, 12, icon("plus", 12))
    groove = rect(0.5, 5, 23, 7, 3.5, hex_of("night"), stroke(width=0.8)) + rect(2, 7.6, 20, 1.8, 0.9, hex_of("steel"))
    out.sprite("hud/bkg/settings_slider_background", 24, 17, groove, insets=(6, 0, 6, 0))
    out.sprite("hud/icons/icon_up", 12, 8, symbol("up", 6, 4, 9, "white"))
    out.sprite("hud/icons/icon_down", 12, 8, symbol("down", 6, 4, 9, "white"))
    out.sprite("hud/bkg/fi_button_open_overlay", 16, 8, rect(0, 0, 16, 8, 3, hex_of("night"), 'opacity="0.55"'),
               insets=(5, 0, 5, 0))
    flag = f'<path d="M0.5 0.5H10.5V16L5.5 12.5L0.5 16Z" fill="{shaded("red")}" {stroke(width=0.8)}/>'
    out.sprite("hud/bkg/flag_red", 11, 17, flag, insets=(4, 2, 4, 6))
    out.sprite("hud/bkg/monster_frame_shadow", 24, 24, rect(1, 1, 22, 22, 6, "#000", 'opacity="0.45" filter="url(#blur)"'),
               insets=8)
    out.sprite("hud/bkg/mf_selected_frame", 24, 24,
               rect(1, 1, 22, 22, 5, hex_of("navy"), stroke("cyan", 1.4) + ' filter="url(#glow)"'), insets=8)
    out.sprite("hud/frg/mf_monstername_label", 40, 12, rect(0.5, 0.5, 39, 11, 3, hex_of("night"), 'opacity="0.8"'),
               insets=(5, 0, 5, 0))
    out.sprite("hud/bkg/bonus_frame_background", 20, 20, rect(0, 0, 20, 20, 4, shaded(dark("navy", 0.1))), insets=6)
    out.sprite("hud/bkg/monster_shadow", 20, 6, '<ellipse cx="10" cy="3" rx="9.5" ry="2.6" fill="#000" opacity="0.45"/>')
    out.sprite("hud/icons/checkmark_green", 12, 12, badge(12, "green", "check"))
    out.sprite("hud/frg/selected_outline", 24, 24, rect(1, 1, 22, 22, 5, extra=stroke("yellow", 1.6) + ' filter="url(#glow)"'),
               insets=8)
    out.sprite("hud/icons/unlock_circle", 8, 8, circle(4, 4, 3.6, shaded("cyan", "-halo"), 'opacity="0.9"'))
    out.sprite("hud/icons/icon_gold", 14, 14, badge(14, "gold", "gem"), grey="hud/icons_grey/icon_gold")
    out.sprite("hud/icons/icon_quorbite", 14, 14, badge(14, "yellow", "coin"), grey="hud/icons_grey/icon_quorbite")
    # Drawn at twice the size of the coins, since the places that show it at its own size show it halved.
    out.sprite("hud/icons/icon_engram", 28, 28, badge(28, "cyan", "book"), grey="hud/icons_grey/icon_engram")
    for name, colour in (("pricelabel_quorbite", "yellow"), ("pricelabel_gold", "gold")):
        tag = (rect(0.5, 1.5, 23, 11, 4, hex_of("night"), stroke(width=0.8))
               + rect(1.3, 2.3, 21.4, 9.4, 3.4, extra=stroke(colour, 0.7, 0.9)))
        out.sprite(f"hud/frg/{name}", 24, 14, tag, insets=(5, 0, 5, 0), grey=f"hud/frg_grey/{name}")
    out.sprite("hud/icons/icon_pvp", 14, 14, badge(14, "red", "sword"))
    out.sprite("hud/frg/upgrade_reflection", 10, 16, reflection())
    out.sprite("hud/frg/elements_cycle_big", 100, 100, elements_cycle(100))
    assert set(CYCLE) | {"neutral"} == set(ELEMENTS)
