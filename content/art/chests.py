"""Chests in their slots: the slot's frame and background, a chest of each rarity closed and opened, and its level."""

import math

from style import RARITY_COLOURS, badge, dark, halo, hex_of, light, rect, shaded, shape, stroke

STICKER_SPIKES = 14


def slot_frame():
    return (rect(0.6, 0.6, 22.8, 22.8, 4.5, hex_of("night"), 'fill-opacity="0.95" ' + stroke(width=1.2))
            + rect(1.6, 1.6, 20.8, 20.8, 3.6, extra=stroke("steel", 0.8)))


def slot_background(colour):
    glow = (f'<radialGradient id="bg" cx="0.5" cy="0.4" r="0.7"><stop offset="0" stop-color="{light(colour, 0.1)}" '
            f'stop-opacity="0.9"/><stop offset="1" stop-color="{dark(colour, 0.6)}" stop-opacity="0.95"/>'
            '</radialGradient>')
    return glow + rect(1.5, 1.5, 21, 21, 3.4, "url(#bg)")


def chest(colour, opened):
    band = light(colour, 0.15)
    body = shape("M6 24H42V42H6Z", "brown") + rect(6, 27, 36, 4, 0, shaded(band), stroke(width=0.7))
    body += rect(21, 25, 6, 9, 1.5, shaded("gold"), stroke(width=0.7))
    if opened:
        lid = shape("M6 24L10 8H38L42 24Z", dark("brown", 0.2)) + rect(9, 10, 30, 4, 0, shaded(band), stroke(width=0.6))
        inside = rect(8, 22, 32, 4, 1, hex_of("night"))
        return halo(24, 20, 20, colour, 0.7) + lid + inside + body
    lid = shape("M6 24Q6 10 24 10Q42 10 42 24Z", "brown") + rect(6, 20, 36, 4, 0, shaded(band), stroke(width=0.7))
    return lid + body + halo(24, 30, 6, "yellow", 0.35)


def burst(middle, outer, inner):
    """A star of many short spikes, as price stickers have."""
    corners = []
    for index in range(STICKER_SPIKES * 2):
        radius = outer if index % 2 == 0 else inner
        angle = math.pi * index / STICKER_SPIKES - math.pi / 2
        corners.append(f"{middle + radius * math.cos(angle):.2f} {middle + radius * math.sin(angle):.2f}")
    return "M" + "L".join(corners) + "Z"


def sticker(size):
    """A glossy red starburst that the extra share of a bonus day is written on."""
    middle, outer = size / 2, size / 2 - 1
    return (f'<path d="{burst(middle, outer, outer * 0.8)}" fill="{shaded("red")}" {stroke()}/>'
            + f'<path d="{burst(middle, outer * 0.78, outer * 0.66)}" fill="none" {stroke(light("red", 0.4), 0.7, 0.8)}/>'
            + f'<ellipse cx="{middle}" cy="{middle - outer * 0.42}" rx="{outer * 0.5}" ry="{outer * 0.22}" fill="#fff" '
              'opacity="0.22"/>')


def reward_bar(colour):
    return (rect(0.6, 2.6, 28.8, 14.8, 7, hex_of("night"), 'fill-opacity="0.9" ' + stroke(colour, 1.2))
            + rect(2, 4, 26, 5, 2.5, "#ffffff", 'opacity="0.08"'))


def build(out):
    out.sprite("hud/bkg/monster_frame", 24, 24, slot_frame(), insets=7)
    out.sprite("hud/bkg/chest_lock", 24, 24, slot_background("grey"), insets=7)
    out.sprite("hud/frg/mf_over_ref", 24, 24, rect(2, 2, 20, 8, 3, "#ffffff", 'opacity="0.08"'), insets=7)
    out.sprite("hud/bkg/treasure_shadow", 48, 44, '<ellipse cx="24" cy="41" rx="19" ry="3" fill="#000" opacity="0.45" '
                                                  'filter="url(#blur)"/>')
    out.sprite("hud/icons/icon_chestlevel", 29, 25, badge(20, "navy").replace('cx="10"', 'cx="14.5"')
               .replace('cy="10"', 'cy="12.5"'))
    # The extra share of a bonus day's chest is written over it.
    out.sprite("hud/icons/icon_sticker", 30, 30, sticker(30))
    # The bars under a chest's possible rewards, one colour per kind of reward.
    for name, colour in (("quorbide", "cyan"), ("coins", "gold"), ("engram", "purple"), ("shop", "orange")):
        out.sprite(f"hud/bars/{name}_bar", 30, 20, reward_bar(colour), insets=(9, 0, 9, 0))
    for code, colour in RARITY_COLOURS.items():
        colour = light(colour, 0.2) if code == "blk" else colour
        out.sprite(f"hud/bkg/chest_{code}", 24, 24, slot_background(colour), insets=7)
        out.sprite(f"hud/icons/icon_treasure_{code}", 48, 44, chest(colour, False),
                   grey=f"hud/icons_grey/icon_treasure_{code}")
        out.sprite(f"hud/icons/icon_treasure_{code}_open", 48, 44, chest(colour, True))
