"""The common widgets: currency icons, the reflection of secondary buttons, the cycle of the elements."""

import math

from style import ELEMENTS, at, badge, circle, hex_of, rect, stroke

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


def build(out):
    out.sprite("hud/icons/icon_gold", 14, 14, badge(14, "gold", "gem"))
    out.sprite("hud/icons/icon_coins", 14, 14, badge(14, "yellow", "coin"))
    out.sprite("hud/icons/icon_pvp", 14, 14, badge(14, "red", "sword"))
    out.sprite("hud/frg/upgrade_reflection", 10, 16, reflection())
    out.sprite("hud/frg/elements_cycle_big", 100, 100, elements_cycle(100))
    assert set(CYCLE) | {"neutral"} == set(ELEMENTS)
