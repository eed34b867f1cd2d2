"""The home screen's menu icons, the padlocks of locked places, and the running clock of a wait."""

import math

from languages import LANGUAGES
from style import at, circle, dark, halo, hex_of, light, rect, shaded, shape, stroke, symbol


def quorbit(size):
    """A round little monster: the monster collection."""
    s = size / 40
    body = (f'<ellipse cx="{20 * s}" cy="{35 * s}" rx="{13 * s}" ry="{3 * s}" fill="#000" opacity="0.35"/>'
            + shape(f"M{8 * s} {30 * s}C{4 * s} {14 * s} {12 * s} {5 * s} {20 * s} {5 * s}"
                    f"C{28 * s} {5 * s} {36 * s} {14 * s} {32 * s} {30 * s}Q{20 * s} {36 * s} {8 * s} {30 * s}Z", "green")
            + shape(f"M{11 * s} {9 * s}L{8 * s} {2 * s}L{15 * s} {6 * s}Z", "green")
            + shape(f"M{29 * s} {9 * s}L{32 * s} {2 * s}L{25 * s} {6 * s}Z", "green"))
    for x in (15, 25):
        body += circle(x * s, 17 * s, 4.2 * s, "#ffffff", stroke(width=0.7)) + circle((x + 0.8) * s, 17.5 * s, 2 * s,
                                                                                     hex_of("night"))
    return body + f'<path d="M{15 * s} {25 * s}Q{20 * s} {29 * s} {25 * s} {25 * s}" fill="none" {stroke(width=1.2)}/>'


def treasure(size, colour="gold"):
    s = size / 40
    return (f'<ellipse cx="{20 * s}" cy="{35 * s}" rx="{15 * s}" ry="{3 * s}" fill="#000" opacity="0.35"/>'
            + shape(f"M{5 * s} {18 * s}H{35 * s}V{33 * s}H{5 * s}Z", "brown")
            + shape(f"M{5 * s} {18 * s}Q{5 * s} {7 * s} {20 * s} {7 * s}Q{35 * s} {7 * s} {35 * s} {18 * s}Z", "brown")
            + rect(5 * s, 16 * s, 30 * s, 4 * s, 0, shaded(colour), stroke(width=0.7))
            + rect(17 * s, 15 * s, 6 * s, 9 * s, 1.5 * s, shaded(colour), stroke(width=0.7))
            + circle(20 * s, 21 * s, 1.2 * s, hex_of("night")))


def shop(size):
    s = size / 40
    return (f'<ellipse cx="{20 * s}" cy="{35 * s}" rx="{14 * s}" ry="{3 * s}" fill="#000" opacity="0.35"/>'
            + shape(f"M{7 * s} {14 * s}H{33 * s}L{30 * s} {33 * s}H{10 * s}Z", "orange")
            + f'<path d="M{13 * s} {14 * s}V{10 * s}A{7 * s} {7 * s} 0 0 1 {27 * s} {10 * s}V{14 * s}" fill="none" '
              f'{stroke(width=2.4 * s)}/>'
            + symbol("coin", 20 * s, 23 * s, 12 * s, "yellow"))


def podium(width, height):
    s = width / 20
    steps = ((7, 8, 6, "yellow"), (1, 12, 6, "steel"), (13, 14, 6, "brown"))
    body = "".join(shape(f"M{x * s} {top * s}H{(x + w) * s}V{26 * s}H{x * s}Z", colour) for x, top, w, colour in steps)
    return body + symbol("star", 10 * s, 4 * s, 7 * s, "yellow") + rect(0, 26 * s, width, 1.5 * s, 0, hex_of("night"))


def continent_change(size, colour="water"):
    s = size / 30
    return (circle(15 * s, 15 * s, 12 * s, shaded(colour, "-orb"), stroke())
            + f'<path d="M{7 * s} {10 * s}Q{12 * s} {6 * s} {15 * s} {11 * s}T{22 * s} {12 * s}Q{20 * s} {19 * s} '
              f'{13 * s} {20 * s}Q{8 * s} {17 * s} {7 * s} {10 * s}Z" fill="{shaded("green")}" {stroke(width=0.6)}/>'
            + f'<path d="M{17 * s} {24 * s}A{9 * s} {9 * s} 0 0 0 {25 * s} {14 * s}" fill="none" '
              f'{stroke("white", 2 * s)}/>'
            + shape(f"M{22 * s} {14 * s}L{28 * s} {14 * s}L{25 * s} {9 * s}Z", "white"))


def padlock(open_):
    shackle = ("M9 19V12A7 7 0 0 1 23 12V14" if open_ else "M9 19V12A7 7 0 0 1 23 12V19")
    body_colour = "green" if open_ else "red"
    return (f'<path d="{shackle}" fill="none" {stroke(width=5.2)}/>'
            + f'<path d="{shackle}" fill="none" {stroke("#d9e2f2", 3)}/>'
            + rect(4, 18, 24, 20, 4, shaded(body_colour), stroke(width=1))
            + rect(5.5, 19.5, 21, 6, 2.5, "#ffffff", 'opacity="0.22"')
            + circle(16, 27, 2.6, hex_of("night")) + rect(15, 28, 2, 5, 1, hex_of("night")))


def clock_frame(turn):
    hand = at(20, 20, f'<path d="M-1 1.5L0 -11L1 1.5Z" fill="{hex_of("night")}"/>', turn=turn)
    return (halo(20, 20, 19, "cyan", 0.45) + circle(20, 20, 14, shaded("white"), stroke(width=1.2))
            + circle(20, 20, 12.2, extra=stroke("steel", 0.8))
            + "".join(at(20, 20, rect(-0.6, -12, 1.2, 2.5, 0.4, hex_of("steel")), turn=hour * 30) for hour in range(12))
            + at(20, 20, rect(-1, -7.5, 2, 8, 1, hex_of("night")), turn=turn * 12) + hand
            + circle(20, 20, 1.6, hex_of("red")))


def ribbon():
    return (shape("M0 3H6V13H0L3 8Z", dark("red", 0.3)) + shape("M34 3H40L37 8L40 13H34Z", dark("red", 0.3))
            + rect(4, 1, 32, 12, 2, shaded("red"), stroke(width=0.8)))


# Flags by lower-case country code: stripes, horizontal unless said otherwise. The languages' flags come from the
# table of languages; these are of players' countries that speak none of them.
COUNTRY_FLAGS = {"gb": ["cross", "#012169", "#ffffff", "#c8102e"]}
FLAGS = {language.country: list(language.flag) for language in LANGUAGES if language.flag} | COUNTRY_FLAGS


def neutral_flag():
    """For a country without a flag of its own: a small white globe on a calm blue field."""
    line = 'stroke="#ffffff" stroke-width="0.6"'
    globe = (circle(7, 5, 3.3, "none", line) + f'<ellipse cx="7" cy="5" rx="1.4" ry="3.3" fill="none" {line}/>'
             + f'<path d="M3.7 5H10.3M4.3 3.3H9.7M4.3 6.7H9.7" fill="none" {line}/>')
    return f'<clipPath id="f"><rect x="0.5" y="0.5" width="13" height="9" rx="1.5"/></clipPath>' \
           f'<g clip-path="url(#f)">{rect(0, 0, 14, 10, 0, "#4a78b0")}{globe}</g>' \
           + rect(0.5, 0.5, 13, 9, 1.5, extra=stroke(width=0.6))


def flag(stripes):
    if stripes[0] == "cross":
        field, edge, middle = stripes[1:]
        body = (rect(0, 0, 14, 10, 0, field) + rect(5, 0, 4, 10, 0, edge) + rect(0, 3, 14, 4, 0, edge)
                + rect(6, 0, 2, 10, 0, middle) + rect(0, 4, 14, 2, 0, middle))
        return f'<clipPath id="f"><rect x="0.5" y="0.5" width="13" height="9" rx="1.5"/></clipPath>' \
               f'<g clip-path="url(#f)">{body}</g>' + rect(0.5, 0.5, 13, 9, 1.5, extra=stroke(width=0.6))
    vertical = stripes[0] == "v"
    colours = stripes[1:] if vertical else stripes
    share = (14 if vertical else 10) / len(colours)
    body = "".join(rect(i * share, 0, share + 0.05, 10, 0, colour) if vertical else
                   rect(0, i * share, 14, share + 0.05, 0, colour) for i, colour in enumerate(colours))
    return f'<clipPath id="f"><rect x="0.5" y="0.5" width="13" height="9" rx="1.5"/></clipPath>' \
           f'<g clip-path="url(#f)">{body}</g>' + rect(0.5, 0.5, 13, 9, 1.5, extra=stroke(width=0.6))


def medal(colour):
    return (shape("M4 0H8L9.5 5H5.5ZM12 0H16L14.5 5H10.5Z", "red")
            + circle(10, 12, 7, shaded(colour, "-orb"), stroke()) + symbol("star", 10, 12, 8, "white"))


def leaderboard(out):
    for name, colour in (("green", "green"), ("brightgreen", light("green", 0.3)), ("orange", "orange"),
                         ("blue", "blue")):
        out.sprite(f"hud/frg/leaderboard_header_{name}", 16, 16, rect(0.5, 0.5, 15, 15, 3, shaded(colour), stroke()),
                   insets=5)
    out.sprite("hud/bkg/bar_rank_player_background", 16, 15,
               rect(0.5, 0.5, 15, 14, 3, hex_of("navy"), 'fill-opacity="0.9" ' + stroke("steel", 0.7)), insets=5)
    out.sprite("hud/bkg/bar_rank_player_selected_outline", 16, 15,
               rect(0.8, 0.8, 14.4, 13.4, 3, extra=stroke("yellow", 1.2) + ' filter="url(#glow)"'), insets=5)
    for name, colour in (("gold", "yellow"), ("silver", "#c9d3e6"), ("bronz", "brown")):
        out.sprite(f"hud/icons/icon_rank_{name}", 20, 20, medal(colour))
    for code, stripes in FLAGS.items():
        out.sprite(f"hud/flags/{code}", 14, 10, flag(stripes))
        # The languages name their flags in lower case; players' countries come as ISO codes in capitals.
        out.copy(f"hud/flags/{code.upper()}", f"hud/flags/{code}")
    out.sprite("hud/flags/other", 14, 10, neutral_flag())


def build(out):
    leaderboard(out)
    # The sparks over harvestable spots, by currency number.
    for number, colour in ((0, "cyan"), (1, "gold")):
        out.sprite(f"hud/particles/currency_{number}", 12, 12, halo(6, 6, 6, colour) + circle(6, 6, 1.6, "#ffffff"))
    out.sprite("hud/icons/icon_quorbits", 40, 40, quorbit(40), grey="hud/icons_grey/icon_quorbits")
    out.sprite("hud/icons/icon_treasure", 40, 40, treasure(40), grey="hud/icons_grey/icon_treasure")
    out.sprite("hud/icons/icon_shop", 40, 40, shop(40), grey="hud/icons_grey/icon_shop")
    out.copy("hud/icons_grey/icon_pvp", "hud/icons/icon_pvp", grey=True)
    out.sprite("hud/icons/icon_leaderboard", 20, 31, podium(20, 31), grey="hud/icons_grey/icon_leaderboard")
    out.sprite("hud/icons/icon_settings", 30, 30, symbol("gear", 15, 15, 28, "steel"),
               grey="hud/icons_grey/icon_settings")
    out.sprite("hud/icons/icon_continentchange", 30, 30, continent_change(30),
               grey="hud/icons_grey/icon_continentchange")
    out.sprite("hud/icons/lock_icon", 32, 41, padlock(False))
    out.sprite("hud/icons/unlock_icon", 32, 41, padlock(True))
    for frame in range(12):
        out.sprite(f"hud/movies/clock_{frame:04d}", 40, 40, clock_frame(frame * 30))
    out.sprite("hud/bkg/label_coming_soon", 40, 14, ribbon(), insets=(8, 4, 8, 4))
