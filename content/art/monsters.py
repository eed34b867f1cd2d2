"""Monster cards and their pieces: the rarity backs, the power badge, the new ribbon, the training arrow, the tiles of
the attributes and the sparks of the elements."""

from style import ELEMENTS, RARITY_COLOURS, badge, dark, halo, hex_of, light, rect, shaded, shape, stroke, symbol

ELEMENT_VALUES = {"neutral": 0, "fire": 1, "earth": 2, "water": 3, "air": 4}
ATTRIBUTES = {"health_points": ("red", "heart"), "regeneration": ("green", "plus"), "damage": ("orange", "sword"),
              "clover": ("earth", "clover")}


def rarity_back(colour):
    glow = (f'<radialGradient id="back" cx="0.5" cy="0.35" r="0.75"><stop offset="0" stop-color="{light(colour, 0.25)}"/>'
            f'<stop offset="0.6" stop-color="{dark(colour, 0.35)}"/><stop offset="1" stop-color="{dark(colour, 0.7)}"/>'
            '</radialGradient>')
    rays = "".join(f'<path d="M12 10L{x} -2L{x + 3} -2Z" fill="#fff" opacity="0.07"/>' for x in (0, 8, 16))
    return glow + rect(0, 0, 24, 24, 3, "url(#back)") + rays


def arrow(colour):
    return (shape("M8 1L15 9H11V17H5V9H1Z", colour)
            + '<path d="M8 3L12.5 8" stroke="#fff" stroke-width="0.8" opacity="0.5"/>')


def attribute_tile(colour, name):
    return (rect(0, 0, 40, 40, 5, shaded(dark(colour, 0.55))) + halo(20, 17, 14, colour, 0.5)
            + symbol(name, 20, 17, 22, light(colour, 0.3)))


# The letter of each rarity's colour code, which names the backdrop that a monster stands on in 3D.
RARITY_LETTERS = {"gre": "c", "blu": "u", "yel": "r", "ora": "l", "blk": "s", "prp": "e"}
BACKDROP_PIXELS = 256


def build(out):
    for code, colour in RARITY_COLOURS.items():
        colour = light(colour, 0.2) if code == "blk" else colour
        out.sprite(f"hud/bkg/mf_{code}_back", 24, 24, rarity_back(colour), insets=6, grey=f"hud/bkg_grey/mf_{code}_back")
        backdrop = f'<g transform="scale({BACKDROP_PIXELS / 24})">{rarity_back(colour)}</g>'
        out.texture3d("3d", f"3d/rarity_back/back_{RARITY_LETTERS[code]}", size=(BACKDROP_PIXELS,) * 2, body=backdrop,
                      page="rarity_back")
    power_frame = (rect(0.5, 0.5, 23, 13, 6.5, hex_of("night"), 'fill-opacity="0.92" ' + stroke(width=0.8))
                   + rect(1.4, 1.4, 21.2, 11.2, 5.6, extra=stroke("gold", 0.7, 0.9)))
    out.sprite("hud/frg/monster_power_frame", 24, 14, power_frame, insets=(6, 0, 6, 0),
               grey="hud/frg/monster_power_frame_grey")
    out.sprite("hud/icons/icon_monsterpower", 14, 14, badge(14, "gold", "sword"),
               grey="hud/icons_grey/icon_monsterpower")
    ribbon = rect(0.5, 0.5, 23, 11, 3, shaded("red"), stroke(width=0.8)) + rect(1.5, 1.3, 21, 4, 2, "#fff", 'opacity="0.2"')
    out.sprite("hud/bkg/mf_label_new", 24, 12, ribbon, insets=(5, 0, 5, 0))
    plate = rect(0.5, 0.5, 25, 13, 4, shaded("gold"), stroke(width=0.8)) + rect(1.5, 1.3, 23, 4, 2, "#fff", 'opacity="0.25"')
    out.sprite("hud/frg/mf_label_gold", 26, 14, plate, insets=(5, 0, 5, 0))
    out.sprite("hud/frg/icon_stage_star", 16, 16, shape("M8 0.8L10.2 5.5L15.3 6.1L11.5 9.6L12.5 14.7L8 12.2L3.5 14.7"
                                                        "L4.5 9.6L0.7 6.1L5.8 5.5Z", "yellow"))
    out.sprite("hud/frg/mf_arrow_blue", 16, 18, arrow("water"))
    out.sprite("hud/frg/mf_arrow_blue_ani", 16, 18, arrow("cyan") + halo(8, 9, 8, "cyan", 0.35))
    for name, (colour, pictogram) in ATTRIBUTES.items():
        out.sprite(f"monsterdetails/attributes/{name}", 40, 40, attribute_tile(colour, pictogram))
    for element in ELEMENTS:
        out.sprite(f"hud/particles/element_{ELEMENT_VALUES[element]}", 12, 12,
                   halo(6, 6, 6, element) + '<circle cx="6" cy="6" r="1.6" fill="#ffffff"/>')
