"""The grouping screen: the net of lines between the teams, the places of the team, the labels beside the cards, the
banner and the footer's pieces, and the functional items of the two drop-downs."""

from style import RARITY_COLOURS, badge, circle, dark, halo, hex_of, icon, light, mix, panel, rect, shaded, shape, stroke, symbol

SIDES = {"e": "purple", "p": "blue"}
LINE = 12  # The box of every piece of the net; the band runs through its middle.
BAND = 6
DIRECTIONS = {"t": (0, -1), "r": (1, 0), "b": (0, 1), "l": (-1, 0)}
JOINTS = {"vertical": "tb", "horizontal": "rl", "round_ur": "tr", "round_br": "rb", "round_ul": "tl", "round_lb": "bl",
          "t_right": "trb", "t_bottom": "rbl", "t_up": "trl", "t_left": "tbl", "cross": "trbl"}
ITEMS = {"Convert": ("cyan", "target"), "MediPack": ("red", "heart")}
ITEM_SIZES = {"Small": 0.78, "Medium": 0.9, "Large": 1.0, "Tutorial": 0.9, "group": 0.95}


def band(key, colour, lit):
    """The arms of a joint, or a straight run, towards the edges that the key names."""
    middle, half = LINE / 2, BAND / 2
    fill = shaded(colour) if lit else hex_of(dark("night", 0.2))
    edge = stroke(light(colour, 0.3) if lit else "steel", 0.7, 0.9 if lit else 0.5)
    pieces = []
    for letter in key:
        dx, dy = DIRECTIONS[letter]
        if dx:
            x = middle if dx > 0 else 0
            pieces.append(rect(x, middle - half, middle, BAND, 0, fill))
        else:
            y = middle if dy > 0 else 0
            pieces.append(rect(middle - half, y, BAND, middle, 0, fill))
    pieces.append(circle(middle, middle, half, fill))
    outline = "".join(f'<path d="M{middle - half} {y}H{middle + half}" {edge}/>' for y in ())
    glow = halo(middle, middle, BAND, colour, 0.35) if lit else ""
    rim = "".join(rect(0, middle - half - 0.4, LINE, 0.8, 0, hex_of(dark(colour if lit else "steel", 0.3)), 'opacity="0.6"')
                  for letter in key if letter in "rl" and key in ("rl", "r", "l"))
    return glow + "".join(pieces) + outline + rim + circle(middle, middle, half * 0.45, "#fff", f'opacity="{0.35 if lit else 0.08}"')


def lines(out):
    for name, key in JOINTS.items():
        out.sprite(f"monstercards/lines/{name}", LINE, LINE, band(key, "steel", False), insets=(5, 5, 5, 5))
        for side, colour in SIDES.items():
            out.sprite(f"monstercards/lines/{name}_filled_{side}", LINE, LINE, band(key, colour, True), insets=(5, 5, 5, 5))


def places(out):
    dashed = (rect(1.5, 1.5, 45, 65, 6, hex_of("night"), 'fill-opacity="0.55" ' + stroke("cyan", 1.2, 0.55)
                   + ' stroke-dasharray="4 3"')
              + rect(3.5, 3.5, 41, 61, 4.5, extra=stroke("cyan", 0.6, 0.18)))
    out.sprite("monstercards/bkg/empty_slot", 48, 68, dashed, insets=10)
    for direction, corner in (("left", "M0.5 0.5H17.5L21.5 7L17.5 13.5H0.5Z"), ("right", "M4.5 0.5H21.5V13.5H4.5L0.5 7Z")):
        label = f'<path d="{corner}" fill="{hex_of("night")}" fill-opacity="0.9" {stroke("cyan", 0.8)}/>'
        out.sprite(f"hud/frg/range_label_{direction}", 22, 14, label, insets=(6, 0, 6, 0))


def screen_pieces(out):
    for side, colour in SIDES.items():
        honeycomb = "M0 12H6L12 0H24L30 12H36M6 12L12 24H24L30 12"
        tile = (rect(0, 0, 36, 24, 0, mix("navy", colour, 0.14))
                + f'<path d="{honeycomb}" fill="none" {stroke(light(colour, 0.3), 0.6, 0.1)}/>'
                + circle(18, 12, 0.6, "#fff", 'opacity="0.1"'))
        out.sprite(f"hud/bkg/background_{side}", 36, 24, tile)
    glow = ('<linearGradient id="seam" x1="0" x2="0" y1="0" y2="1"><stop offset="0" stop-color="#4fd8ff" stop-opacity="0"/>'
            '<stop offset="0.5" stop-color="#4fd8ff" stop-opacity="0.8"/><stop offset="1" stop-color="#4fd8ff" '
            'stop-opacity="0"/></linearGradient>')
    out.sprite("hud/frg/grouping_line", 3, 40, glow + rect(0, 0, 3, 40, 1.5, "url(#seam)"), insets=(0, 12, 0, 12))
    out.sprite("hud/frg/sub_header", 40, 18, panel(40, 18, radius=4), insets=(7, 0, 7, 0))
    out.sprite("hud/bkg/xp_Frame", 40, 25, panel(40, 25, edge="yellow", radius=6), insets=(9, 9, 9, 9))
    versus = (halo(24, 20, 20, "orange", 0.7)
              + '<text x="24" y="28" font-family="Open Sans" font-weight="bold" font-style="italic" font-size="22" '
              f'text-anchor="middle" fill="{shaded("yellow")}" paint-order="stroke" {stroke(width=2.4)}>VS</text>')
    out.sprite("hud/icons/icon_vs", 48, 40, versus)
    mark = halo(7.5, 11.5, 9, "cyan", 0.8) + symbol("question", 7.5, 11.5, 14, "white")
    out.sprite("hud/icons/questionmark_glow", 15, 23, mark)
    out.sprite("hud/icons/icon_formula", 34, 34, badge(34, "navy", "book", "cyan"))
    out.sprite("hud/bars/loading_progress_frame", 24, 16, rect(0.5, 0.5, 23, 15, 7.5, hex_of("night"), stroke(width=0.8))
               + rect(1.5, 1.5, 21, 13, 6.5, extra=stroke("cyan", 0.7, 0.7)), insets=(8, 0, 8, 0))
    out.sprite("hud/bars/loading_progress_bar", 12, 11, rect(0.5, 0.5, 11, 10, 5, shaded("cyan"))
               + rect(1.5, 1, 9, 4, 2, "#fff", 'opacity="0.3"'), insets=(5, 0, 5, 0))
    for code, colour in RARITY_COLOURS.items():
        colour = light(colour, 0.2) if code == "blk" else colour
        sticker = (f'<path d="M0.5 3L6 0.5H58L63.5 3L60 16L63.5 29L58 31.5H6L0.5 29L4 16Z" fill="{shaded(dark(colour, 0.35))}" '
                   f'{stroke(width=1)}/>' + rect(6, 3, 52, 8, 3, "#fff", 'opacity="0.14"')
                   + rect(4.5, 2.5, 55, 27, 3, extra=stroke(light(colour, 0.3), 0.8, 0.8)))
        out.sprite(f"chests/banner/sticker_{code}", 64, 32, sticker, insets=(12, 8, 12, 8))


def item_picture(colour, name, share):
    size = 24 * share
    offset = (24 - size) / 2
    return (f'<g transform="translate({offset:g} {offset:g}) scale({share:g})">' + badge(24, colour, name) + "</g>")


def items(out):
    frame = panel(30, 30, edge="cyan", radius=4)
    out.sprite("hud/bkg/fi_frame", 30, 30, frame, insets=7)
    goldbar = rect(0.5, 0.5, 19, 10, 3, shaded("gold"), stroke(width=0.8)) + rect(1.5, 1.2, 17, 3.5, 1.5, "#fff", 'opacity="0.25"')
    out.sprite("hud/bkg/fi_currency_goldbar", 20, 11, goldbar, insets=(4, 0, 4, 0))
    for item, (colour, name) in ITEMS.items():
        for size, share in ITEM_SIZES.items():
            texture = f"{item}_{size}"
            picture = item_picture(colour if size != "Large" else light(colour, 0.2), name, share)
            out.sprite(f"fi/default/{texture}", 24, 24, picture, grey=f"fi/grey/{texture}")


def build(out):
    lines(out)
    places(out)
    screen_pieces(out)
    items(out)
