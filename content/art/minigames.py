"""The four mini-games: the whack-a-mole symbols and marks, the timing dial, the aura bubble that grows with taps, the
fifteen drawing patterns with the reference pictures that measure them, and the tick box of their tutorials."""

import math

from style import at, badge, circle, dark, halo, hex_of, light, rect, shaded, stroke, symbol

# The sides' colours: prime is blue, evolution purple.
SIDES = {"p": ("blue", "shield"), "e": ("purple", "paw")}

DIAL = 110  # The dial's box; the pivot is its centre.
RADIUS = 50

# A pattern is a stroke of this width, in a box of PATTERN_W x PATTERN_H points.
PATTERN_W, PATTERN_H = 150, 96
PATTERN_STROKE = 13
PATTERNS = {
    "arc": "M22 76Q75 -6 128 76",
    "wave": "M14 48C34 14 54 14 75 48S116 82 136 48",
    "life_arc": "M12 52H46L56 24L70 78L82 36L92 52H138",
    "drop": "M75 10C96 40 104 52 104 62A29 22 0 0 1 46 62C46 52 54 40 75 10Z",
    "fish": "M18 48C42 16 88 16 112 48C88 80 42 80 18 48ZM112 48L136 26M112 48L136 70",
    "comma": "M58 26A22 22 0 1 1 92 48C92 68 78 82 56 88",
    "hills": "M12 76Q36 20 60 60Q84 16 108 56Q124 30 138 70",
    "smile": "M30 34H31M119 34H120M26 58Q75 108 124 58",
    "bull": "M26 18Q34 46 58 44H92Q116 46 124 18M58 44Q52 70 75 82Q98 70 92 44",
    "horn": "M24 80Q30 40 70 34Q112 30 130 12",
    "questionmark": "M52 32A23 21 0 1 1 86 52Q75 58 75 68M75 84V85",
    "infinity": "M75 48C60 22 22 22 22 48C22 74 60 74 75 48C90 22 128 22 128 48C128 74 90 74 75 48Z",
    "Sshape": "M106 20C86 8 44 12 46 34C48 56 104 42 104 64C104 86 62 90 42 76",
    "octopus": "M42 52A33 30 0 0 1 108 52M42 52Q38 78 24 84M58 56Q58 80 50 88M75 56V88M92 56Q92 80 100 88M108 52Q112 78 126 84",
    "star": "M75 10L86 38L118 38L92 56L102 86L75 68L48 86L58 56L32 38L64 38Z",
}

# Each clip lies at (-140, -190) in the bubble's group, whose place is the anchor of what the bubble belongs to. The
# bubble is drawn a little above that point: over the fighting monster it stays near the monster's middle and rises a
# little as it grows, and in the tutorial, whose anchor lies low in the demonstration, it stays clear of the
# description below. The frames are trimmed to what they draw, so that their empty top, which reaches above the
# screen as the bubble grows, is neither stored nor drawn.
AURA_W, AURA_H = 280, 290
AURA_X, AURA_Y = 140, 160


def side_symbol(letter):
    """The disc fills the sprite but for a thin glow: the game shows it as wide as a finger, the box that takes its
    tap, and a disc much smaller than that box looked too small to hit."""
    colour, pictogram = SIDES[letter]
    size, disc = 54, 52
    inset = (size - disc) / 2
    return (halo(size / 2, size / 2, size / 2, colour, 0.55)
            + at(inset, inset, badge(disc, colour, pictogram), 1))


def mark(name, colour):
    return halo(15, 15, 15, colour, 0.5) + symbol(name, 15, 15, 24, colour)


def polar(angle, radius):
    """A point of the dial: angle 0 points up, 90 right (clockwise, in degrees)."""
    rad = math.radians(angle)
    return DIAL / 2 + radius * math.sin(rad), DIAL / 2 - radius * math.cos(rad)


def wedge(start, end, inner, outer, colour, opacity=1):
    x1, y1 = polar(start, outer)
    x2, y2 = polar(end, outer)
    x3, y3 = polar(end, inner)
    x4, y4 = polar(start, inner)
    large = 1 if end - start > 180 else 0
    return (f'<path d="M{x1:.2f} {y1:.2f}A{outer} {outer} 0 {large} 1 {x2:.2f} {y2:.2f}L{x3:.2f} {y3:.2f}'
            f'A{inner} {inner} 0 {large} 0 {x4:.2f} {y4:.2f}Z" fill="{shaded(colour)}" opacity="{opacity:g}"/>')


def zones(best_from, best_to, good_from, good_to):
    """Yellow where the score is fair, green where it is best."""
    return (wedge(good_from, good_to, 14, RADIUS - 3, "yellow", 0.75)
            + wedge(best_from, best_to, 14, RADIUS - 3, "green"))


def main_circle():
    return (wedge(0, 180, 8, RADIUS + 3, "night", 0.95) + wedge(0, 180, RADIUS, RADIUS + 3, "cyan")
            + wedge(0, 180, 8, 10, "steel"))


def deko():
    ticks = ""
    for angle in range(0, 181, 15):
        x1, y1 = polar(angle, RADIUS - 6)
        x2, y2 = polar(angle, RADIUS - 1)
        ticks += f'<line x1="{x1:.2f}" y1="{y1:.2f}" x2="{x2:.2f}" y2="{y2:.2f}" {stroke("white", 1.2, 0.8)}/>'
    return ticks


def arrow():
    # Points right; the pivot is at its left end, in the middle.
    return (f'<path d="M2 4L40 1.5L48 4L40 6.5Z" fill="{shaded("white")}" {stroke()}/>'
            + circle(4, 4, 3, shaded("red"), stroke()))


def aura(frame, frames, kind):
    phase = frame / frames
    if kind == "bubble":
        radius = 62 + 4 * math.sin(phase * 2 * math.pi)
        return (circle(AURA_X, AURA_Y, radius, shaded("cyan", "-halo"), 'opacity="0.5"')
                + circle(AURA_X, AURA_Y, radius, extra=stroke("cyan", 3, 0.9))
                + circle(AURA_X - radius * 0.35, AURA_Y - radius * 0.4, radius * 0.18, "#ffffff", 'opacity="0.35"'))
    if kind == "particle":
        body = ""
        for index in range(10):
            angle = index * 36 + phase * 36
            distance = 70 + 10 * math.sin((index + frame) * 1.7)
            x = AURA_X + distance * math.cos(math.radians(angle))
            y = AURA_Y + distance * math.sin(math.radians(angle)) * 0.9
            body += circle(x, y, 3.5, shaded("yellow", "-halo"), 'opacity="0.85"')
        return body
    # The burst: a ring that flies apart.
    radius = 60 + phase * 32
    return (circle(AURA_X, AURA_Y, radius, extra=stroke("white", 6 * (1 - phase) + 1, 1 - phase * 0.6))
            + circle(AURA_X, AURA_Y, radius * 0.8, shaded("cyan", "-halo"), f'opacity="{0.6 * (1 - phase):g}"'))


def pattern_empty(path):
    return (f'<path d="{path}" fill="none" {stroke("night", PATTERN_STROKE + 2, 0.85)}/>'
            + f'<path d="{path}" fill="none" {stroke("steel", PATTERN_STROKE - 2, 0.9)}/>'
            + f'<path d="{path}" fill="none" stroke="{hex_of("white")}" stroke-width="1.6" stroke-dasharray="4 5" '
              'stroke-opacity="0.9"/>')


def pattern_filled(path):
    return (f'<path d="{path}" fill="none" {stroke(OUTLINE_COLOUR, PATTERN_STROKE, 1)}/>'
            + f'<path d="{path}" fill="none" {stroke("yellow", PATTERN_STROKE - 3, 1)}/>'
            + f'<path d="{path}" fill="none" {stroke(light("yellow", 0.6), 3, 0.9)}/>')


OUTLINE_COLOUR = dark("orange", 0.3)


def reference(path, factor):
    # Every opaque pixel is one to cover. The box keeps its last row and column free, and a pattern never reaches them.
    return at(0, 0, f'<path d="{path}" fill="none" {stroke("#000000", PATTERN_STROKE, 1)}/>', factor)


def build(out):
    for letter in SIDES:
        out.sprite(f"minigames/whackamole/{letter}", 54, 54, side_symbol(letter))
    out.sprite("minigames/whackamole/tick", 30, 30, mark("check", "green"))
    out.sprite("minigames/whackamole/cross", 30, 30, mark("cross", "red"))

    out.sprite("minigames/timing/main_circle", DIAL, DIAL, main_circle())
    out.sprite("minigames/timing/deko", DIAL, DIAL, deko())
    out.sprite("minigames/timing/middle_green", DIAL, DIAL, zones(68, 112, 40, 140))
    out.sprite("minigames/timing/middle_up", DIAL, DIAL, zones(0, 18, 0, 70))
    out.sprite("minigames/timing/middle_down", DIAL, DIAL, zones(162, 180, 110, 180))
    out.sprite("minigames/timing/middle_circle", DIAL, DIAL, circle(DIAL / 2, DIAL / 2, 8, shaded("steel"), stroke()))
    out.sprite("minigames/timing/arrow", 50, 8, arrow())

    for kind, prefix, frames in (("particle", "skill_based_aura_particle000", 3), ("bubble", "skill_based_aura_0000", 3),
                                 ("pop", "skill_based_aura_start_effect0000", 4)):
        for frame in range(frames):
            out.sprite(f"minigames/rapidclicking/{prefix}{frame + 1}", AURA_W, AURA_H, aura(frame, frames, kind),
                       trim=True)

    for name, path in PATTERNS.items():
        out.sprite(f"minigames/drawing/{name}_empty", PATTERN_W, PATTERN_H, pattern_empty(path))
        out.sprite(f"minigames/drawing/{name}_filled", PATTERN_W, PATTERN_H, pattern_filled(path))
        for factor in (1, 2, 3):
            out.png(f"assets/{factor}x/{name}.png", PATTERN_W * factor, PATTERN_H * factor, reference(path, factor))

    # The tick box of the tutorial popups.
    out.sprite("monsterdetails/frg/outlined_frame", 10, 10,
               rect(0.8, 0.8, 8.4, 8.4, 1.5, hex_of("night"), stroke("white", 1)), insets=3)
    out.sprite("monsterdetails/icons/checkmark_white", 10, 10, symbol("check", 5, 5, 9.6, "white"))
