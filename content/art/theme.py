"""The skins of the theme: buttons, popup frames, callouts and the background of screens."""

from style import (ELEMENTS, RARITY_COLOURS, at, badge, button, circle, dark, hex_of, icon, light, mix, rect, shaded,
                   shape, stroke)

BUTTON_SIZE = 18
BUTTONS = [  # Resting, pressed, colour.
    ("button_green_up", "button_green_down", "green"),
    ("button_red_up", "button_red_down", "red"),
    ("button_c_up", "button_c_down", RARITY_COLOURS["gre"]),
    ("button_u_up", "button_u_down", dark(RARITY_COLOURS["blu"], 0.15)),
    ("button_r_up", "button_r_down", mix(RARITY_COLOURS["yel"], "gold", 0.7)),
    ("button_e_up_details", "button_e_down_details", RARITY_COLOURS["prp"]),
    ("button_l_up", "button_l_down", RARITY_COLOURS["ora"]),
    ("button_up_heal", "button_down_heal", mix("green", "#20b060", 0.4)),
    ("button_up_red", "button_down_red", "red"),
    ("button_up_upgrade", "button_down_upgrade", "water"),
    ("button_up_locked", "button_down_locked", "grey"),
]
KNOBS = [
    ("slider_button_green_up", "slider_button_green_down", "green"),
    ("slider_button_red_up", "slider_button_red_down", "red"),
    ("slider_button_grey_up", "sslider_button_grey_down", "grey"),
]

PAPER = "#f4f8ff"
ARROW_BREADTH = 13
ARROW_OVERLAP = 2


def button_sprite(out, name, width, height, body, insets=None, greyed=False):
    out.sprite(f"hud/buttons/{name}", width, height, body, insets, f"hud/buttons_grey/{name}" if greyed else None)


def knob(colour, pressed):
    grip = "".join(rect(x, 5, 0.9, 6, 0.4, dark(colour, 0.45)) for x in (5.3, 7.55, 9.8))
    return button(16, 17, colour, pressed) + grip


def menu_button(pressed):
    face = dark("navy", 0.3) if pressed else mix("navy", "blue", 0.3)
    return (rect(1, 2.2, 30, 29, 8, dark("night"), stroke())
            + rect(1, 1, 30, 28.6, 8, shaded(face), stroke())
            + rect(2.2, 2.2, 27.6, 26.2, 6.8, extra=stroke("cyan", 1, 1 if pressed else 0.8) + ' filter="url(#glow)"'))


def buttons(out):
    for up, down, colour in BUTTONS:
        button_sprite(out, up, BUTTON_SIZE, BUTTON_SIZE, button(BUTTON_SIZE, BUTTON_SIZE, colour), 7, greyed=True)
        button_sprite(out, down, BUTTON_SIZE, BUTTON_SIZE, button(BUTTON_SIZE, BUTTON_SIZE, colour, True), 7)
    for up, down, colour in KNOBS:
        button_sprite(out, up, 16, 17, knob(colour, False), 4)
        button_sprite(out, down, 16, 17, knob(colour, True), 4)

    button_sprite(out, "button_menu_up", 32, 32, menu_button(False), 12, greyed=True)
    button_sprite(out, "button_menu_down", 32, 32, menu_button(True), 12)
    corner = "M-2 -2H40L31 21Q29.5 24.4 26 24.4H-2Z"
    edge = f'<path d="M38.4 -1L30 20.4Q28.8 23 26 23H-1" fill="none" {stroke("cyan", 0.9)} filter="url(#glow)"/>'
    button_sprite(out, "button_back", 40, 26, shape(corner, mix("navy", "blue", 0.45)) + edge, greyed=True)

    outline = rect(1.5, 1.5, 17, 17, 3.5, extra=stroke("steel", 1))
    selected = rect(1.5, 1.5, 17, 17, 3.5, hex_of("cyan"), f'fill-opacity="0.3" {stroke("cyan", 1.4)} filter="url(#glow)"')
    button_sprite(out, "filter_area_outline", 20, 20, outline, 7, greyed=True)
    button_sprite(out, "filter_selected_glow", 20, 20, selected, 7, greyed=True)

    thumb = (1.5, hex_of("cyan"), f'opacity="0.85" {stroke(width=0.5)}')
    button_sprite(out, "scroll_thumb_horizontal", 12, 11, rect(0.5, 7.5, 11, 3, *thumb), 4)
    button_sprite(out, "scroll_thumb_vertical", 9, 12, rect(5.5, 0.5, 3, 11, *thumb), 4)


def popup_header(colour):
    """The bar is 23 high, and its fins lie in the 32 points by which the texture overhangs the popup on either side."""
    fin = shape("M33 4H15L21 11.5L15 19H33Z", dark(colour, 0.4))
    return (fin + f'<g transform="translate(120 0) scale(-1 1)">{fin}</g>'
            + rect(33, 15, 54, 11, 3, "#000", 'opacity="0.55" filter="url(#blur)"')
            + rect(28, 0.5, 64, 22.5, 5, shaded(dark(colour, 0.2)), stroke())
            + rect(29, 1.5, 62, 20.5, 4.2, extra=stroke(light(colour), 0.7, 0.8))
            + rect(30.5, 2.6, 59, 8, 3, "#fff", 'opacity="0.13"'))


def popups(out):
    plate = rect(0.5, 0.5, 39, 39, 7, shaded("navy"), stroke(width=1)) + rect(1.4, 1.4, 37.2, 37.2, 6.2,
                                                                              extra=stroke("steel", 0.7))
    out.sprite("hud/bkg/popup_frame", 40, 40, plate, insets=10)
    out.sprite("hud/bkg/popup_overlay_background", 24, 24, rect(0, 0, 24, 24, 3.5, hex_of("night"), 'opacity="0.9"'),
               insets=6)
    for code, colour in RARITY_COLOURS.items():
        colour = light(colour, 0.2) if code == "blk" else colour
        frame = rect(0.7, 0.7, 22.6, 22.6, 4.8, dark(colour, 0.35), stroke(light(colour, 0.2), 0.9))
        out.sprite(f"hud/bkg/frame_{code}", 24, 24, frame, insets=7)
        out.sprite(f"hud/bkg/popup_header_{code}", 120, 35, popup_header(colour), insets=(44, 8, 44, 19))


def arrow(length):
    """Points up, and lies over the outline of the frame with its foot."""
    foot = length - ARROW_OVERLAP + 0.6
    flanks = f"M0.8 {foot:g}L{ARROW_BREADTH / 2:g} 0.8L{ARROW_BREADTH - 0.8:g} {foot:g}"
    return (f'<path d="{flanks}V{length:g}H0.8Z" fill="{PAPER}"/>'
            f'<path d="{flanks}" fill="none" {stroke("steel", 1.1)}/>')


def callouts(out):
    out.sprite("hud/callouts/callout_frame", 16, 16, rect(0.6, 0.6, 14.8, 14.8, 4, PAPER, stroke("steel", 1.1)), insets=6)
    # The theme sinks each arrow into the frame by its own depth, which the sprite leaves empty beyond the overlap.
    for name, size, length, origin, turn in [("up", (ARROW_BREADTH, 9.5), 9.5, (0, 0), 0),
                                             ("right", (9, ARROW_BREADTH), 8.5, (9, 0), 90),
                                             ("down", (ARROW_BREADTH, 11), 9, (ARROW_BREADTH, 11), 180),
                                             ("left", (10, ARROW_BREADTH), 9, (0, ARROW_BREADTH), 270)]:
        out.sprite(f"hud/callouts/callout_arrow_{name}", *size, at(*origin, arrow(length), turn=turn))


def backgrounds(out):
    honeycomb = "M0 12H6L12 0H24L30 12H36M6 12L12 24H24L30 12"
    tile = (rect(0, 0, 36, 24, 0, mix("navy", "blue", 0.12))
            + f'<path d="{honeycomb}" fill="none" {stroke("cyan", 0.6, 0.09)}/>' + circle(18, 12, 0.6, "#fff", 'opacity="0.1"'))
    out.sprite("hud/bkg/background", 36, 24, tile)
    fade = (f'<radialGradient id="fade" r="0.72"><stop offset="0.3" stop-color="{hex_of("night")}" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="{dark("night")}" stop-opacity="0.9"/></radialGradient>')
    out.sprite("hud/bkg/background_vignette", 64, 40, fade + rect(0, 0, 64, 40, 0, "url(#fade)"))
    out.sprite("hud/bkg/filter_background", 20, 20, rect(0, 0, 20, 20, 3, hex_of("night"), 'opacity="0.85"'), insets=6)


def icons(out):
    out.sprite("hud/icons/icon_x", 10, 10, icon("cross", 10), grey="hud/icons_grey/icon_x")
    out.sprite("hud/icons/icon_back", 17, 17, icon("left", 17))
    for element in ELEMENTS:
        out.sprite(f"hud/icons/icon_element_{element}", 20, 20, badge(20, element, element),
                   grey=f"hud/icons_grey/icon_element_{element}")


def build(out):
    buttons(out)
    popups(out)
    callouts(out)
    backgrounds(out)
    icons(out)
