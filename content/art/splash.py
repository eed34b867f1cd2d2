"""The start: the splash picture, the game's logo, the splash's progress bar and the loading animation."""

import math
import random

from style import at, circle, dark, hex_of, light, lettering, mix, rect, shaded, stroke

BACKGROUND_WIDTH, BACKGROUND_HEIGHT = 480, 270
LOGO_WIDTH, LOGO_HEIGHT = 240, 80
LOADING_SIZE = 26
LOADING_FRAMES = 12


def sky():
    gradient = ('<radialGradient id="sky" cx="0.5" cy="0.35" r="0.8">'
                f'<stop offset="0" stop-color="{mix("navy", "purple", 0.35)}"/>'
                f'<stop offset="0.55" stop-color="{hex_of("navy")}"/>'
                f'<stop offset="1" stop-color="{hex_of("night")}"/></radialGradient>')
    chance = random.Random(7)
    stars = "".join(circle(chance.uniform(0, BACKGROUND_WIDTH), chance.uniform(0, BACKGROUND_HEIGHT),
                           chance.choice((0.35, 0.5, 0.8)), "#fff", f'opacity="{chance.uniform(0.3, 0.95):.2f}"')
                    for _ in range(170))
    return f'<defs>{gradient}</defs>' + rect(0, 0, BACKGROUND_WIDTH, BACKGROUND_HEIGHT, 0, "url(#sky)") + stars


def planet(x, y, radius, colour, ring=None):
    body = circle(x, y, radius, shaded(colour, "-orb"), stroke(width=1.2))
    if not ring:
        return body
    back = f'<ellipse cx="{x}" cy="{y}" rx="{radius * 1.9}" ry="{radius * 0.45}" fill="none" ' \
           f'{stroke(ring, 2.2, 0.8)} transform="rotate(-14 {x} {y})"/>'
    front = f'<path d="M{x - radius * 1.84} {y + radius * 0.42} A{radius * 1.9} {radius * 0.45} 0 0 0 ' \
            f'{x + radius * 1.84} {y - radius * 0.42}" fill="none" {stroke(ring, 2.2)} ' \
            f'transform="rotate(-14 {x} {y})"/>'
    return back + body + front


def background():
    glow = circle(240, 300, 190, shaded("cyan", "-halo"), 'opacity="0.28"')
    ground = (f'<path d="M0 230 Q120 200 240 214 T480 222 V270 H0Z" fill="{dark("navy", 0.3)}" {stroke(width=1)}/>'
              + f'<path d="M0 246 Q150 226 300 240 T480 238 V270 H0Z" fill="{hex_of("night")}"/>')
    return (sky() + glow + planet(78, 70, 26, "purple", "cyan") + planet(405, 52, 14, "water")
            + planet(352, 150, 8, "fire") + planet(130, 172, 5, "earth") + ground)


def logo():
    """The name alone: a picture is the same in every language, so it carries no words to translate."""
    orbit = (f'<ellipse cx="120" cy="44" rx="112" ry="26" fill="none" {stroke("cyan", 2.2, 0.9)} '
             'filter="url(#glow)" transform="rotate(-6 120 44)"/>')
    moons = circle(22, 60, 6, shaded("fire", "-orb"), stroke()) + circle(214, 24, 4.5, shaded("air", "-orb"), stroke())
    return orbit + lettering("QUORBITS", 120, 58, 40, "yellow") + moons


def bar_frame():
    return (rect(0.6, 0.6, 22.8, 14.8, 5, hex_of("night"), f'fill-opacity="0.85" {stroke(width=1.1)}')
            + rect(1.6, 1.6, 20.8, 12.8, 4, extra=stroke("cyan", 0.6, 0.4)))


def bar_fill():
    """A piece of the glowing fill, which repeats along the bar."""
    return rect(0, 0, 8, 11.5, 0, shaded("cyan")) + rect(0, 1.2, 8, 3, 0, "#fff", 'opacity="0.3"')


def loading_frame(index):
    dots = []
    for dot in range(8):
        angle = 2 * math.pi * dot / 8
        age = (dot - index * 8 / LOADING_FRAMES) % 8
        size = 1.2 + 1.6 * (1 - age / 8)
        colour = light("cyan", 0.5 * (1 - age / 8))
        dots.append(circle(13 + 9 * math.cos(angle), 13 + 9 * math.sin(angle), size, colour,
                           f'opacity="{0.35 + 0.65 * (1 - age / 8):.2f}" {stroke(width=0.5)}'))
    return "".join(dots)


def wireless_frame(index):
    """The notice that the network is missing: its arcs light up one after the other."""
    plate = rect(2, 2, 68, 62, 10, hex_of("night"), f'fill-opacity="0.85" {stroke(width=1.6)}')
    arcs = ""
    for arc in range(3):
        radius, lit = 12 + arc * 10, arc < index
        reach = radius * 0.7
        glow = ' filter="url(#glow)"' if lit else ""
        arcs += (f'<path d="M{36 - reach:g} {46 - reach:g} A{radius} {radius} 0 0 1 {36 + reach:g} {46 - reach:g}" '
                 f'fill="none" stroke="{hex_of("cyan" if lit else "steel")}" stroke-width="4.5"{glow}/>')
    return plate + arcs + circle(36, 48, 4, shaded("cyan" if index else "steel", "-orb"), stroke())


def maker_logo():
    """The maker's emblem, shown while the client looks for a GPU profile. It is a file of its own: no atlas is loaded
    yet when it shows."""
    emblem = (circle(60, 60, 46, shaded("navy", "-orb"), stroke(width=3))
              + circle(60, 60, 38, extra=stroke("cyan", 2.5, 0.9) + ' filter="url(#glow)"')
              + lettering("K", 60, 80, 54, "white"))
    return emblem + lettering("KAVRO", 250, 84, 60, "white")


def build(out):
    out.png("assets/logo.png", 380, 120, maker_logo())
    out.sprite("splash/background", BACKGROUND_WIDTH, BACKGROUND_HEIGHT, background())
    out.sprite("splash/logo_quorbits", LOGO_WIDTH, LOGO_HEIGHT, logo())
    out.sprite("splash/progress_frame", 24, 16, bar_frame(), insets=6)
    out.sprite("splash/progress_bar", 8, 11.5, bar_fill())
    for index in range(LOADING_FRAMES):
        out.sprite(f"hud/movies/Loading_000{index:02d}", LOADING_SIZE, LOADING_SIZE, at(0, 0, loading_frame(index)))
    for index in range(4):
        out.sprite(f"hud/movies/wireless_icon_0{index:02d}", 72, 66, wireless_frame(index))
