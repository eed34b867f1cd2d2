"""The pictures of the intro story: the little world, its creatures, the rift in its sky, the professor's call, the
landing and the first friend, and the road to the rift."""

import math
import random

from style import at, circle, dark, halo, hex_of, light, mix, rect, shaded, shape, stroke

WIDTH, HEIGHT = 480, 270
# A picture covers the screen and loses what overflows: its sides at 4:3, its top and bottom at 20:9. The creatures
# stand inside what every shape shows, with a little air.
SAFE = (WIDTH / 2 - HEIGHT * 2 / 3 + 6, HEIGHT / 2 - WIDTH * 9 / 40 + 6, WIDTH / 2 + HEIGHT * 2 / 3 - 6,
        HEIGHT / 2 + WIDTH * 9 / 40 - 6)
# How far a creature reaches from its centre at scale 1, by its ears: left, top, right, bottom.
REACH = {"fox": (-14, -28, 28, 14), "sprout": (-18, -24, 18, 14), "pointed": (-14, -22, 14, 14),
         "flame": (-14, -30, 14, 14), "leaf": (-14, -26, 14, 14), "round": (-14, -16, 14, 14)}


def sky(top, bottom, stars=120, seed=1, glow=None):
    gradient = (f'<linearGradient id="sky" x2="0" y2="1"><stop offset="0" stop-color="{hex_of(top)}"/>'
                f'<stop offset="1" stop-color="{hex_of(bottom)}"/></linearGradient>')
    chance = random.Random(seed)
    dots = "".join(circle(chance.uniform(0, WIDTH), chance.uniform(0, HEIGHT * 0.75), chance.choice((0.4, 0.6, 0.9)),
                          "#fff", f'opacity="{chance.uniform(0.25, 0.9):.2f}"') for _ in range(stars))
    body = f'<defs>{gradient}</defs>' + rect(0, 0, WIDTH, HEIGHT, 0, "url(#sky)") + dots
    if glow:
        body += halo(*glow)
    return body


def hills(base, layers, colour, seed=2, far="navy"):
    """Rolling hills from the horizon `base` to the front, each nearer layer darker and greener."""
    chance = random.Random(seed)
    body = ""
    for layer in range(layers):
        share = layer / max(layers - 1, 1)
        y = base + layer * (HEIGHT - base) / (layers + 0.5)
        points = [(x, y - chance.uniform(4, 22) * (1 - share * 0.5)) for x in range(-40, WIDTH + 81, 80)]
        path = f"M-40 {HEIGHT} L{points[0][0]} {points[0][1]:.1f}"
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            path += f" Q{x0 + 40} {min(y0, y1) - 8:.1f} {x1} {y1:.1f}"
        path += f" L{WIDTH + 40} {HEIGHT}Z"
        fill = mix(mix(colour, far, 0.55 * (1 - share)), "#000000", 0.15 * share)
        body += f'<path d="{path}" fill="{fill}" {stroke(width=1)}/>'
    return body


def path_along(points, width=7):
    """The light path that leads through the hills."""
    d = "M" + " L".join(f"{x} {y}" for x, y in points)
    return (f'<path d="{d}" fill="none" stroke="{dark("brown", 0.3)}" stroke-width="{width + 2.4}"/>'
            f'<path d="{d}" fill="none" stroke="{light("brown", 0.35)}" stroke-width="{width}"/>')


def creature(colour, mood="happy", ears="round"):
    """A round little creature centred on (0, 0) with a radius of about 14: body, ears, belly, eyes and mouth."""
    body = ""
    if ears == "fox":  # Cindercub: pointed ears with burning tips, and a burning tail.
        body += (shape("M10 4C20 2 22 -6 20 -14C26 -8 28 2 20 8C16 10 12 9 10 8Z", "orange")
                 + shape("M19 -13C17 -19 21 -22 22 -26C24 -21 26 -18 23 -12Z", "yellow"))
        body += shape("M-12 -5L-11 -21L-3 -12Z", colour) + shape("M12 -5L11 -21L3 -12Z", colour)
        body += (shape("M-11.5 -17C-13 -22 -11 -25 -10 -28C-9 -25 -7 -22 -9.5 -17Z", "yellow")
                 + shape("M11.5 -17C13 -22 11 -25 10 -28C9 -25 7 -22 9.5 -17Z", "yellow"))
    elif ears == "sprout":  # Sproutle: two leaves and a flower on top.
        body += (shape("M0 -12C-4 -22 -14 -24 -18 -20C-14 -14 -6 -12 0 -12Z", "green")
                 + shape("M0 -12C4 -22 14 -24 18 -20C14 -14 6 -12 0 -12Z", "green")
                 + circle(0, -16, 3.2, shaded("pink", "-orb"), stroke(width=0.8)))
    if ears == "round":
        body += circle(-9, -11, 5, shaded(colour), stroke()) + circle(9, -11, 5, shaded(colour), stroke())
    elif ears == "pointed":
        body += shape("M-11 -6L-8 -22L-2 -11Z", colour) + shape("M11 -6L8 -22L2 -11Z", colour)
    elif ears == "flame":
        body += shape("M-3 -12C-6 -20 0 -24 2 -30C4 -22 9 -20 4 -12Z", "orange")
    elif ears == "leaf":
        body += shape("M0 -12C-2 -22 6 -26 12 -26C10 -18 6 -14 0 -12Z", "green")
    body += circle(0, 0, 14, shaded(colour, "-orb"), stroke())
    body += f'<ellipse cx="0" cy="5" rx="8" ry="6" fill="{light(colour, 0.45)}" opacity="0.8"/>'
    if mood == "wild":
        eyes = "".join(f'<path d="M{x - 3.5} -5L{x + 3.5} {-2 if x < 0 else -8}" stroke="{hex_of("black")}" '
                       f'stroke-width="1.6"/>' + circle(x, -1.5, 2.4, hex_of("pink"), stroke(width=0.8))
                       + circle(x, -1.5, 0.9, "#fff") for x in (-5, 5))
        mouth = f'<path d="M-5 5L-2.5 3.5L0 5L2.5 3.5L5 5" fill="none" {stroke(width=1.2)}/>'
    else:
        iris = hex_of("cyan") if ears == "fox" else hex_of("black")
        eyes = "".join(circle(x, -3, 2.8, "#fff", stroke(width=0.8)) + circle(x + 0.5, -2.5, 1.6, iris)
                       + circle(x + 1.1, -3.3, 0.6, "#fff") for x in (-5, 5))
        mouth = f'<path d="M-3 3.5Q0 6.5 3 3.5" fill="none" {stroke(width=1.1)}/>'
    return body + eyes + mouth


def placed(x, y, colour, mood, ears, scale):
    """A creature at (x, y), which must lie whole inside what every screen shape shows."""
    left, top, right, bottom = REACH[ears]
    box = (x + left * scale, y + top * scale, x + right * scale, y + bottom * scale)
    if box[0] < SAFE[0] or box[1] < SAFE[1] or box[2] > SAFE[2] or box[3] > SAFE[3]:
        raise ValueError(f"a {ears} creature at ({x}, {y}) reaches {box}, outside the part that all shapes show {SAFE}")
    return creature(colour, mood, ears)


FOUR = (("fire", "fox"), ("water", "round"), ("#eef3d6", "sprout"), ("air", "pointed"))


def world_in_space():
    planet = (halo(240, 140, 120, "cyan", 0.35) + circle(240, 140, 72, shaded("water", "-orb"), stroke(width=2))
              + f'<path d="M190 110C205 92 232 96 240 110S270 128 262 146S226 162 206 150S178 124 190 110Z" '
                f'fill="{shaded("earth")}" {stroke(width=1.2)}/>'
              + f'<path d="M262 176C276 166 294 170 298 160C304 176 290 196 272 194Z" fill="{shaded("earth")}" '
                f'{stroke(width=1.2)}/>'
              + f'<path d="M196 178C212 186 240 190 262 184" fill="none" stroke="#fff" stroke-width="3" opacity="0.5"/>'
              + circle(240, 140, 72, extra=stroke("white", 1.2, 0.5) + ' filter="url(#glow)"'))
    moon = circle(352, 66, 13, shaded("neutral", "-orb"), stroke()) + circle(92, 206, 7, shaded("fire", "-orb"),
                                                                            stroke())
    orbit = (f'<ellipse cx="240" cy="140" rx="150" ry="34" fill="none" {stroke("cyan", 1.4, 0.6)} '
             'transform="rotate(-12 240 140)"/>')
    return sky("night", "navy", 200, 3) + orbit + planet + moon


def meadow_of_four():
    sun = halo(400, 60, 70, "yellow", 0.7) + circle(400, 60, 20, shaded("yellow", "-orb"), stroke())
    land = hills(120, 4, "earth", 4, far="#7fd0ff")
    friends = "".join(at(110 + index * 88, 168 - (index % 2) * 14,
                         placed(110 + index * 88, 168 - (index % 2) * 14, colour, "happy", ears, 1.7), 1.7)
                      for index, (colour, ears) in enumerate(FOUR))
    shadows = "".join(f'<ellipse cx="{110 + index * 88}" cy="{194 - (index % 2) * 14}" rx="22" ry="5" '
                      'fill="#000" opacity="0.25"/>' for index in range(4))
    return sky("#5fb6f5", "#c8ecff", 0, 5) + sun + land + shadows + friends


def rift_sky():
    tear = ("M252 18L238 48L258 62L232 96L250 108L226 150L262 104L244 92L270 60L250 46Z")
    rift = (halo(246, 84, 110, "purple", 0.8)
            + f'<path d="{tear}" fill="{hex_of("night")}" {stroke("pink", 2.4)} filter="url(#glow)"/>'
            + f'<ellipse cx="250" cy="74" rx="11" ry="6" fill="{shaded("pink", "-orb")}" {stroke(width=1)}/>'
            + circle(250, 74, 3, hex_of("black")))
    land = hills(190, 3, "steel", 6, far="night")
    houses = "".join(at(x, y, rect(-8, -10, 16, 12, 1, shaded("brown"), stroke(width=1))
                        + shape("M-10 -9L0 -18L10 -9Z", "red") + rect(-2.5, -6, 5, 5, 0.5, hex_of("yellow")), 1.2)
                     for x, y in ((120, 214), (152, 220), (352, 222)))
    return sky("night", mix("purple", "night", 0.6), 140, 7) + rift + land + houses


def wild_land():
    shadow = f'<rect x="0" y="0" width="{WIDTH}" height="{HEIGHT}" fill="{hex_of("purple")}" opacity="0.22"/>'
    land = hills(120, 4, mix("earth", "purple", 0.45), 8, far="night")
    rift = (halo(400, 40, 80, "purple", 0.9)
            + f'<path d="M404 6L392 30L410 38L396 64L420 34L402 28Z" fill="{hex_of("night")}" '
              f'{stroke("pink", 2)} filter="url(#glow)"/>')
    wild = "".join(at(x, y, placed(x, y, colour, "wild", ears, scale), scale, turn)
                   for (colour, ears), (x, y, scale, turn) in
                   zip(FOUR, ((112, 150, 1.5, -8), (196, 136, 1.25, 6), (284, 152, 1.65, -4), (372, 140, 1.35, 10))))
    return sky(mix("night", "purple", 0.3), mix("navy", "purple", 0.4), 80, 9) + rift + land + shadow + wild


def signal_to_the_stars():
    land = hills(200, 3, "steel", 10, far="night")
    tower = (rect(226, 118, 28, 92, 3, shaded("steel"), stroke())
             + f'<path d="M214 128A26 26 0 0 1 266 128Z" fill="{shaded("navy")}" {stroke()}/>'
             + rect(234, 150, 12, 14, 2, hex_of("yellow"), stroke(width=1))
             + rect(234, 176, 12, 14, 2, hex_of("yellow"), stroke(width=1))
             + f'<path d="M240 110L262 70" stroke="{hex_of("grey")}" stroke-width="4"/>'
             + circle(262, 70, 5, shaded("cyan", "-orb"), stroke()))
    waves = "".join(f'<path d="M{262 + r * 0.5} {70 - r}A{r} {r} 0 0 1 {262 + r} {70 - r * 0.2}" fill="none" '
                    f'{stroke("cyan", 2.2, 1 - r / 120)} filter="url(#glow)"/>' for r in (16, 34, 54, 78))
    star = halo(420, 34, 28, "yellow", 0.9) + circle(420, 34, 4, "#fff")
    return sky("night", "navy", 180, 11) + star + waves + land + tower


def first_friend():
    land = hills(140, 4, "earth", 12, far="navy")
    pod = (f'<ellipse cx="150" cy="196" rx="44" ry="10" fill="#000" opacity="0.3"/>'
           + f'<path d="M110 190C110 150 190 150 190 190Z" fill="{shaded("grey")}" {stroke(width=1.8)}/>'
           + f'<ellipse cx="150" cy="190" rx="42" ry="9" fill="{shaded("steel")}" {stroke(width=1.5)}/>'
           + circle(150, 170, 10, shaded("cyan", "-orb"), stroke(width=1.2))
           + f'<path d="M188 186L206 196" stroke="{hex_of("steel")}" stroke-width="4"/>')
    smoke = "".join(circle(170 + i * 9, 148 - i * 18, 8 + i * 3, hex_of("grey"), f'opacity="{0.5 - i * 0.1:.2f}"')
                    for i in range(4))
    friend = (f'<ellipse cx="318" cy="192" rx="30" ry="7" fill="#000" opacity="0.3"/>'
              + halo(318, 156, 50, "orange", 0.5)
              + at(318, 160, placed(318, 160, "fire", "happy", "fox", 2.3), 2.3, -6))
    hearts = "".join(at(x, y, shape("M0 3C-6 -2 -5 -7 0 -4C5 -7 6 -2 0 3Z", "pink"), s)
                     for x, y, s in ((352, 102, 1.4), (368, 82, 1)))
    return (sky("#ff9d6b", "#ffd7a0", 0, 13, (240, 230, 200, "gold", 0.5)) + land + at(0, -30, smoke + pod)
            + friend + hearts)


def road_to_the_rift():
    rift = (halo(370, 60, 90, "purple", 0.9)
            + f'<path d="M378 16L362 48L384 58L366 96L396 52L374 42Z" fill="{hex_of("night")}" '
              f'{stroke("pink", 2.4)} filter="url(#glow)"/>')
    land = hills(130, 5, "earth", 14, far="purple")
    road = path_along([(60, 270), (150, 214), (220, 204), (280, 184), (340, 164), (368, 140)], 10)
    hero = at(150, 196, placed(150, 196, "fire", "happy", "fox", 1.8), 1.8)
    coming = "".join(at(x, y, placed(x, y, colour, "wild", ears, scale), scale)
                     for (colour, ears), (x, y, scale) in
                     zip(FOUR[1:], ((300, 170, 0.9), (340, 150, 0.7), (262, 186, 1.05))))
    return sky(mix("navy", "purple", 0.4), mix("orange", "purple", 0.5), 70, 15) + rift + land + road + coming + hero


SLIDES = (world_in_space, meadow_of_four, rift_sky, wild_land, signal_to_the_stars, first_friend, road_to_the_rift)


def build(out):
    for number, slide in enumerate(SLIDES, start=1):
        out.sprite(f"story_Intro/slide_{number}", WIDTH, HEIGHT, slide())
    # The first friend introduces itself in the bubble, with its card's portrait.
    out.copy("story_Intro/Cindercub", "monstercards/default/Cindercub_p")
