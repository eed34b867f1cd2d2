"""The textures that the fight lays into the arena: the element circle under each monster and the particles."""

from style import circle, symbol

CIRCLE_PIXELS = 256
PARTICLE_PIXELS = 64
ELEMENTS = {"fire": "#ff7a2e", "earth": "#93c94a", "water": "#3aa8ff", "air": "#bfeaff", "neutral": "#e4dccb"}


def element_circle(element, colour):
    middle = CIRCLE_PIXELS / 2
    rings = "".join(circle(middle, middle, radius, extra=f'stroke="{colour}" stroke-width="{width}" '
                                                        f'stroke-opacity="{opacity}"')
                    for radius, width, opacity in ((118, 10, 0.95), (104, 3, 0.8), (92, 18, 0.25)))
    glow = circle(middle, middle, 88, colour, 'opacity="0.18"')
    marks = "".join(circle(middle + 111 * dx, middle + 111 * dy, 7, colour)
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    return glow + rings + marks + f'<g opacity="0.55">{symbol(element, middle, middle, 96, colour)}</g>'


def particle():
    middle = PARTICLE_PIXELS / 2
    return "".join(circle(middle, middle, radius, "white", f'opacity="{opacity}"')
                   for radius, opacity in ((30, 0.15), (22, 0.3), (14, 0.55), (7, 1)))


def build(out):
    for element, colour in ELEMENTS.items():
        out.texture3d("3d", f"3d/element_circles/{element}", size=(CIRCLE_PIXELS,) * 2,
                      body=element_circle(element, colour))
    out.texture3d("3d-particles", "3d-particles/circle", size=(PARTICLE_PIXELS,) * 2, body=particle())
