"""The chest that opens on the chest-opening screen, drawn in parts that the screen stacks and moves: the box's back and
front with their fittings in the rarity's colour, the lid as it swings open, the lock as it springs, the lights that
rise out of it, the back of a reward card and the counter of the cards still to come."""

from style import RARITY_COLOURS, dark, halo, hex_of, light, rect, shaded, shape, stroke

# Every part fills the same square of the box, 170 units wide, drawn at half size.
BOX = 170
SIZE = 85
LID_FRAMES = 6
LOCK_FRAMES = 4


def whole(body):
    return f'<g transform="scale({SIZE / BOX:g})">{body}</g>'


def box_back():
    inside = shape("M30 62H140L146 92H24Z", dark("brown", 0.55))
    wall = rect(30, 56, 110, 10, 2, hex_of("night"), stroke(width=1.5))
    return whole(inside + wall)


def box_front(colour):
    body = shape("M22 88H148L142 160H28Z", "brown")
    planks = "".join(rect(26, y, 118, 2, 1, dark("brown", 0.35)) for y in (112, 136))
    bands = "".join(rect(x, 88, 12, 72, 2, shaded(colour), stroke(width=1.5)) for x in (38, 120))
    return whole(body + planks + bands)


def ornament_back(colour):
    corners = "".join(shape(path, light(colour, 0.1))
                      for path in ("M24 62L40 62L38 74L22 76Z", "M146 62L130 62L132 74L148 76Z"))
    return whole(corners)


def ornament_front(colour):
    corners = "".join(shape(path, colour) for path in ("M22 88H40V104H24Z", "M148 88H130V104H146Z",
                                                         "M28 160H44V146H27Z", "M142 160H126V146H143Z"))
    rivets = "".join(f'<circle cx="{x}" cy="{y}" r="2.2" fill="{light(colour, 0.5)}"/>'
                     for x, y in ((31, 95), (139, 95), (35, 153), (135, 153)))
    return whole(corners + rivets)


def lid(frame):
    """Frame 0 is shut; the lid then lifts and swings back until only its far edge shows."""
    if frame == 0:
        dome = shape("M20 90Q20 40 85 40Q150 40 150 90Z", "brown")
        band = rect(20, 80, 130, 10, 2, shaded("brown"), stroke(width=1.5))
        return whole(dome + band)
    lift = min(frame, LID_FRAMES - 1) / (LID_FRAMES - 1)
    bottom = 86 - 36 * lift
    top = 40 - 24 * lift
    depth = (bottom - top) * (1 - 0.75 * lift)
    dome = shape(f"M20 {bottom:g}Q20 {bottom - depth:g} 85 {bottom - depth:g}Q150 {bottom - depth:g} 150 {bottom:g}Z",
                 dark("brown", 0.1 + 0.25 * lift))
    glow = halo(85, 80, 30 + 30 * lift, "yellow", 0.25 + 0.5 * lift)
    return whole(glow + dome)


def lock(frame):
    """Frame 0 is locked; the shackle springs, and the lock drops and fades."""
    drop = 0 if frame < 2 else (frame - 1) * 10
    fade = 1 if frame < 2 else (LOCK_FRAMES - 1 - frame) / (LOCK_FRAMES - 2)
    open_shackle = frame > 0
    shackle_top = 72 - (8 if open_shackle else 0) + drop
    shackle = (f'<path d="M77 {92 + drop}V{shackle_top + 6}A8 8 0 0 1 93 {shackle_top + 6}V{84 + drop}" fill="none" '
               f'{stroke("grey", 4)}/>')
    plate = rect(72, 90 + drop, 26, 24, 4, shaded("gold"), stroke(width=1.5))
    hole = rect(83, 97 + drop, 4, 9, 2, hex_of("night"))
    return whole(f'<g opacity="{fade:g}">{shackle}{plate}{hole}</g>')


def shine():
    glow = ('<radialGradient id="shine" cx="0.5" cy="0.6" r="0.5"><stop offset="0" stop-color="#ffffff" '
            'stop-opacity="0.95"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    return glow + '<ellipse cx="30" cy="30" rx="30" ry="24" fill="url(#shine)"/>'


def sparkle(size):
    middle = size / 2
    ray = f"M{middle} 0L{middle + 3} {middle - 3}L{size} {middle}L{middle + 3} {middle + 3}L{middle} {size}" \
          f"L{middle - 3} {middle + 3}L0 {middle}L{middle - 3} {middle - 3}Z"
    return halo(middle, middle, middle * 0.6, "white", 0.6) + f'<path d="{ray}" fill="#ffffff" opacity="0.9"/>'


def lens(size):
    middle = size / 2
    return (halo(middle, middle, middle, "yellow", 0.5)
            + f'<circle cx="{middle}" cy="{middle}" r="{middle * 0.35:g}" fill="none" {stroke("white", 1.2, 0.6)}/>')


def card_back():
    pattern = "".join(f'<path d="M{x} 0L{x + 20} 40" {stroke("cyan", 1, 0.25)}/>' for x in range(-20, 40, 8))
    return rect(0, 0, 28, 40, 3, hex_of("navy")) + pattern + rect(4, 4, 20, 32, 2, extra=stroke("cyan", 0.8, 0.5))


def card_counter():
    return (rect(7, 3, 16, 22, 2.5, shaded("navy"), stroke(width=1))
            + rect(4, 5, 16, 22, 2.5, shaded("blue"), stroke(width=1)))


def build(out):
    out.sprite("chests/box/Box_Back", SIZE, SIZE, box_back())
    out.sprite("chests/box/Box_Front_gry", SIZE, SIZE, box_front("grey"))
    for code, colour in RARITY_COLOURS.items():
        colour = light(colour, 0.2) if code == "blk" else colour
        out.sprite(f"chests/box/Box_Front_{code}", SIZE, SIZE, box_front(colour))
        out.sprite(f"chests/box/Box_Front_{code}_Zierde_hinten", SIZE, SIZE, ornament_back(colour))
        out.sprite(f"chests/box/Box_Front_{code}_Zierde_vorne", SIZE, SIZE, ornament_front(colour))
    for frame in range(LID_FRAMES):
        out.sprite(f"chests/cover/Deckel_{frame:02d}", SIZE, SIZE, lid(frame))
    for frame in range(LOCK_FRAMES):
        out.sprite(f"chests/cover/Schloss_0{frame}", SIZE, SIZE, lock(frame))
    out.sprite("chests/effects/Lichtschein", 60, 60, shine())
    out.sprite("chests/effects/Lichtpartikel", 35, 35, sparkle(35))
    out.sprite("chests/effects/Lichtlinse_klein", 20, 20, lens(20))
    out.sprite("chests/effects/Lichtlinse_groß", 70, 70, lens(70))
    out.sprite("chests/icons/icon_cardcounter", 30, 30, card_counter())
    out.sprite("hud/particles/star", 12, 12, sparkle(12))
    out.sprite("hud/particles/small_star", 8, 8, sparkle(8))
    out.sprite("hud/bkg/mf_hidden_back", 28, 40, card_back(), insets=6)
