"""The look of the 2D art: a dark space-blue interface with glowing edges, and the pieces that it is built from.

Every function returns SVG elements; sizes are points. A `colour` is a name of PALETTE or "#rrggbb". Any drawing may use
url(#NAME) for a top-lit gradient of a palette colour, url(#NAME-orb) for a ball and url(#NAME-halo) for a soft light,
with six hex digits in place of NAME too, and the filters url(#glow), url(#shadow) and url(#blur).
"""

import re

from symbols import SYMBOLS

OUTLINE = "#0a1028"
OUTLINE_WIDTH = 0.8

PALETTE = {
    "night": "#0d1738", "navy": "#182a5c", "steel": "#41598f", "cyan": "#4fd8ff", "white": "#eef5ff",
    "blue": "#2f8cf0", "purple": "#a14df0",  # The two sides.
    "green": "#4cc93f", "yellow": "#ffd23a", "gold": "#f5ab28", "orange": "#ff8a2b", "red": "#ee4545",
    "pink": "#ff5fb4", "grey": "#8893a8", "black": "#3b4054", "brown": "#9a6236",
    "fire": "#ff6a2e", "water": "#2fa8ff", "earth": "#62c23c", "air": "#ffd84a", "neutral": "#c3b5e6",
}

ELEMENTS = ["fire", "water", "earth", "air", "neutral"]  # Each is both a colour and a symbol.
RARITY_COLOURS = {"gre": "green", "blu": "blue", "prp": "purple", "yel": "yellow", "ora": "orange", "blk": "black"}

_FILTER_BOX = 'x="-50%" y="-50%" width="200%" height="200%" color-interpolation-filters="sRGB"'
_FILTERS = {
    "glow": '<feGaussianBlur stdDeviation="1.2"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>',
    "shadow": '<feDropShadow dx="0" dy="0.7" stdDeviation="0.5" flood-color="#000" flood-opacity="0.55"/>',
    "blur": '<feGaussianBlur stdDeviation="2"/>',
}


def hex_of(colour):
    return PALETTE.get(colour, colour)


def mix(colour, other, share):
    """`colour` with a share of `other` in it."""
    pairs = zip(bytes.fromhex(hex_of(colour)[1:]), bytes.fromhex(hex_of(other)[1:]))
    return "#" + bytes(round(a + (b - a) * share) for a, b in pairs).hex()


def light(colour, amount=0.45):
    return mix(colour, "#ffffff", amount)


def dark(colour, amount=0.45):
    return mix(colour, OUTLINE, amount)


def shaded(colour, kind=""):
    """The paint of a colour's gradient; `kind` is "", "-orb" or "-halo"."""
    return f"url(#{colour.lstrip('#')}{kind})"


def _stops(*stops):
    return "".join(f'<stop offset="{at}" stop-color="{colour}" stop-opacity="{alpha}"/>' for at, colour, alpha in stops)


def _definition(key):
    if key in _FILTERS:
        return f'<filter id="{key}" {_FILTER_BOX}>{_FILTERS[key]}</filter>'
    name, _, kind = key.partition("-")
    base = PALETTE.get(name, f"#{name}")
    if not re.fullmatch("#[0-9a-fA-F]{6}", base):
        raise ValueError(f"url(#{key}) is not defined")
    if kind == "halo":
        return f'<radialGradient id="{key}">{_stops((0, base, 1), (0.45, base, 0.45), (1, base, 0))}</radialGradient>'
    if kind == "orb":
        stops = _stops((0, light(base, 0.6), 1), (0.45, base, 1), (1, dark(base), 1))
        return f'<radialGradient id="{key}" cx="0.38" cy="0.3" r="0.8">{stops}</radialGradient>'
    stops = _stops((0, light(base, 0.3), 1), (0.5, base, 1), (1, dark(base, 0.3), 1))
    return f'<linearGradient id="{key}" x2="0" y2="1">{stops}</linearGradient>'


def document(width, height, body):
    """A whole SVG, with the shared gradients and filters that the body uses."""
    used = set(re.findall(r"url\(#([\w-]+)\)", body)) - set(re.findall(r'id="([\w-]+)"', body))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {height}" preserveAspectRatio="none" '
            f'stroke-linejoin="round" stroke-linecap="round"><defs>{"".join(map(_definition, sorted(used)))}</defs>'
            f'{body}</svg>')


def at(x, y, body, scale=1, turn=0):
    """Moves, turns (degrees) and scales a drawing."""
    return f'<g transform="translate({x:g} {y:g}) rotate({turn:g}) scale({scale:g})">{body}</g>'


def rect(x, y, width, height, radius=0, fill="none", extra=""):
    return f'<rect x="{x:g}" y="{y:g}" width="{width:g}" height="{height:g}" rx="{radius:g}" fill="{fill}" {extra}/>'


def circle(x, y, radius, fill="none", extra=""):
    return f'<circle cx="{x:g}" cy="{y:g}" r="{radius:g}" fill="{fill}" {extra}/>'


def stroke(colour=OUTLINE, width=OUTLINE_WIDTH, opacity=1):
    """Attributes for `extra`."""
    return f'stroke="{hex_of(colour)}" stroke-width="{width:g}" stroke-opacity="{opacity:g}"'


def shape(path, colour, extra=""):
    """A path with the usual gradient and outline."""
    return f'<path d="{path}" fill="{shaded(colour)}" {stroke()} {extra}/>'


def symbol(name, x, y, size, colour="white"):
    """A pictogram of symbols.py, outlined, centred on (x, y)."""
    scale = size / 24
    outline = stroke(width=2 * min(OUTLINE_WIDTH / scale, 1.5))
    path = f'<path d="{SYMBOLS[name]}" fill="{shaded(colour)}" fill-rule="evenodd" paint-order="stroke" {outline}/>'
    return at(x - size / 2, y - size / 2, path, scale)


def icon(name, size, colour="white"):
    """A pictogram that fills a square sprite."""
    return symbol(name, size / 2, size / 2, size * 0.9, colour)


def halo(x, y, radius, colour, opacity=1):
    return circle(x, y, radius, shaded(colour, "-halo"), f'opacity="{opacity:g}"')


def badge(size, colour, name=None, symbol_colour="white"):
    """A glossy disc that fills a square sprite, with a pictogram on it."""
    middle, radius = size / 2, size / 2 - OUTLINE_WIDTH
    return (circle(middle, middle, radius, shaded(colour, "-orb"), stroke())
            + circle(middle, middle, radius - OUTLINE_WIDTH, extra=stroke(light(colour), 0.6, 0.7))
            + (symbol(name, middle, middle, size * 0.62, symbol_colour) if name else ""))


def panel(width, height, edge="cyan", fill="night", radius=5, opacity=0.94):
    """A dark plate with a glowing edge. As a nine-slice it needs insets of radius + 3."""
    box = (2, 2, width - 4, height - 4, radius)
    return (rect(*box, hex_of(fill), f'fill-opacity="{opacity:g}" {stroke(width=2.2)}')
            + rect(3.2, 3.2, width - 6.4, height - 6.4, max(radius - 1.2, 0), extra=stroke(edge, 2, 0.16))
            + rect(*box, extra=stroke(edge, 0.9) + ' filter="url(#glow)"'))


def button(width, height, colour, pressed=False, radius=4):
    """A glossy raised button. As a nine-slice it needs insets of radius + 2."""
    face = dark(colour, 0.25) if pressed else colour
    lip = 0.4 if pressed else 1.6
    return (rect(0.5, 0.5, width - 1, height - 1, radius, dark(colour, 0.6), stroke())
            + rect(1, 1, width - 2, height - 2 - lip, radius - 0.5, shaded(face))
            + rect(1.4, 1.4, width - 2.8, height - 2.8 - lip, radius - 0.9, extra=stroke(light(face), 0.6, 0.75))
            + rect(2.4, 2, width - 4.8, (height - 4) * 0.4, radius - 1.5, "#fff", f'opacity="{0.06 if pressed else 0.18}"'))


def lettering(text, x, y, size, colour="white"):
    """Outlined letters centred on x, with their base line at y. Only for logos and digits: words come from bundles."""
    return (f'<text x="{x:g}" y="{y:g}" font-family="Open Sans" font-weight="bold" font-style="italic" '
            f'font-size="{size:g}" text-anchor="middle" fill="{shaded(colour)}" paint-order="stroke" '
            f'{stroke(width=max(2 * OUTLINE_WIDTH, size / 8))}>{text}</text>')
