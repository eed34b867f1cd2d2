"""The four arenas, with their ground and sky, and a copy of the right one for every location of the world."""

import io
import math
import random

import numpy
from PIL import Image

from cache import cached_map
from game.config import checked_tables, unknown_names
from mistakes import FOUND
from modelling.arena import FLAT_RADIUS, FLAT_SHARE, OUTER_RADIUS, Arena, check_fight_nodes
from modelling.shapes import blend, ellipsoid, length, rgb, smoothstep, tube
from style import at, circle, dark, halo, light, mix, rect, stroke

GROUND_PIXELS = 1020
# The lagoon's moving water: a clip of looping ripples on a ring beyond the shore.
WATER_CLIP = "assets/android/x/clips/lagoon_water"
WATER_PIXELS = 256
WATER_FRAMES = 8
WATER_FPS = 6
WATER_SHORE = 7.3
SKY_SIZE = (2040, 676)


def rock(arena, place, size, colour):
    arena.add(ellipsoid(place, (size, size * 0.8, size * 0.9), 5, 6), dark(colour, 0.3), light(colour, 0.2), size * 0.3)


def tuft(arena, place, colour, tip):
    for lean in (-0.14, 0.02, 0.16):
        arena.add(tube([place, place + (lean, 0.36 - abs(lean), 0)], [0.05, 0], 3), colour, tip, glows=True)


def tree(arena, place, size, leaves):
    arena.add(tube([place - (0, 0.3, 0), place + (0.1, size * 1.3, 0)], [size * 0.2, size * 0.13, size * 0.11], 5), "#6e4526")
    for x, y, share in ((0, 1.75, 0.8), (-0.55, 1.3, 0.56), (0.6, 1.35, 0.6)):
        crown = ellipsoid(place + (x * size, y * size, 0.1), size * share, 5, 7)
        arena.add(crown, dark(leaves, 0.25), mix(leaves, "#f4ff9a", 0.4), size * 0.16)


def palm(arena, place, size):
    top = place + (arena.chance.uniform(-0.8, 0.8), size, 0)
    arena.add(tube([place - (0, 0.3, 0), place + (0, size * 0.6, 0), top], [0.2, 0.15, 0.13, 0.11, 0.1], 5), "#8a6238", "#c79a5a")
    for frond in range(7):
        x, z = math.sin(frond * 0.9), math.cos(frond * 0.9)
        curve = [top, top + (x * 0.9, 0.7, z * 0.9), top + (x * 1.6, -0.45, z * 1.6)]
        arena.add(tube(curve, [0.05, 0.24, 0.28, 0.2, 0], 4, 0.2, (0, 1, 0)), "#1f8a4a", "#86e04c", glows=True)


def mesa(arena, place, width, height):
    for layer, colour in enumerate(("#a8482e", "#d97a44", "#b9573a", "#eda060")):
        radius = width * (1 - 0.13 * layer)
        foot = place + (0, height * layer / 4 - 0.4, 0)
        grid = tube([foot, foot + (0, height / 4 * 1.5, 0)], [radius, radius * 0.94, radius * 0.88, 0], 7)
        grid[-1, :, 1] = grid[-2, :, 1].mean()
        arena.add(grid, colour, light(colour, 0.12), width * 0.1)


def cactus(arena, place):
    arena.add(tube([place, place + (0, 1.4, 0)], [0.16, 0.19, 0.2, 0.2, 0.17, 0], 6), "#2f7d46", "#6cc45a")
    for side, y in ((-1, 0.5), (1, 0.7)):
        curve = [place + (0, y, 0), place + (side * 0.55, y - 0.1, 0), place + (side * 0.48, y + 0.6, 0)]
        arena.add(tube(curve, [0.1, 0.11, 0.11, 0.11, 0], 5), "#2f7d46", "#6cc45a")


def crystals(arena, place, size, colour):
    for lean, share in ((0, 1), (-0.45, 0.65), (0.5, 0.55)):
        tip = place + (lean * size, size * share * 1.6, arena.chance.uniform(-0.2, 0.3))
        radius = size * share * 0.24
        arena.add(tube([place - (0, 0.1, 0), tip], [radius * 0.7, radius * 0.9, radius, 0], 5), dark(colour, 0.2),
                  light(colour, 0.65), glows=True)


def meadow():
    arena = Arena("meadow", "#bfe6f2", 0.7)
    for place in arena.places(26, 8.5, 16, shadow=2):
        tree(arena, place, arena.chance.uniform(0.9, 1.3), arena.chance.choice(["#3fa63c", "#58b83a", "#2e9450", "#f08cb8"]))
    for place in arena.places(11, 5.6, 8.5, shadow=1):
        rock(arena, place, arena.chance.uniform(0.25, 0.6), arena.chance.choice(["#9aa2b0", "#3f9e44"]))
    for place in arena.places(45, 4.8, 8.5):
        tuft(arena, place, "#3f9e36", "#b6ea5c")
    for place in arena.places(30, 4.9, 8):
        arena.add(tube([place, place + (0, 0.3, 0)], [0.02, 0.015], 3), "#3f9e36")
        arena.add(ellipsoid(place + (0, 0.32, 0), (0.1, 0.06, 0.1), 3, 5), arena.chance.choice(["#ffffff", "#ffd23a", "#ff7fb8"]), glows=True)
    return arena


def canyon():
    arena = Arena("canyon", "#ffcf9a", 0.4)
    for place in arena.places(15, 10.5, 17, shadow=3):
        mesa(arena, place, arena.chance.uniform(1, 2.1), arena.chance.uniform(1.4, 4))
    for place in arena.places(8, 6, 9.5, shadow=1):
        cactus(arena, place)
    for place in arena.places(22, 5.2, 10, shadow=0.8):
        rock(arena, place, arena.chance.uniform(0.15, 0.6), "#c46a42")
    for place in arena.places(20, 5, 9):
        tuft(arena, place, "#9a7a36", "#ecd47a")
    return arena


def lagoon():
    arena = Arena("lagoon", "#c4f2f6", 0)
    for place in arena.places(9, 5.6, 6.4, shadow=1.2):
        palm(arena, place, arena.chance.uniform(2, 2.8))
    for place in arena.places(10, 8, 17):
        size = arena.chance.uniform(0.5, 1.3)
        rock(arena, place, size, "#8797a8")
        rock(arena, place + (0, size * 0.55, 0), size * 0.6, "#4cae4a")
    for place in arena.places(12, 5, 6.4):
        crystals(arena, place, 0.25, arena.chance.choice(["#ff7f8e", "#ffb04a"]))
    for place in arena.places(18, 5, 6.2):
        tuft(arena, place, "#3f9e56", "#b6ea7c")
    arena.add_surface("water", WATER_SHORE, OUTER_RADIUS, 0.02, {
        "animatedTexture": "assets/{D}x/clips/lagoon_water.clip", "width": WATER_PIXELS, "height": WATER_PIXELS,
        "animatedTextureBlending": "alpha"})
    return arena


def cavern():
    arena = Arena("cavern", "#2a1c58", 1.2)
    for place in arena.places(24, 8.5, 16, shadow=2):
        width = arena.chance.uniform(0.6, 1.4)
        spire = tube([place - (0, 0.5, 0), place + (0, width * 4.5, 0)], [width, width * 0.6, width * 0.42, width * 0.25, 0], 6)
        arena.add(spire, "#33295e", "#7460b4", 0.22)
    for place in arena.places(17, 5.6, 10):
        crystals(arena, place, arena.chance.uniform(0.45, 1.25), arena.chance.choice(["#3fd8ff", "#c45cff", "#ff5fc4"]))
    for place in arena.places(16, 5.2, 8.5, shadow=0.8):
        rock(arena, place, arena.chance.uniform(0.2, 0.55), "#5c4e96")
    return arena


ARENAS = {arena.__name__: arena for arena in (meadow, canyon, lagoon, cavern)}

# Arena: (ground, fighting ring, the ring's markings, water around or None).
GROUNDS = {
    "meadow": ("#6cc046", "#d9bd84", "#fff6d8", None), "canyon": ("#dc9458", "#c07848", "#ffe2b0", None),
    "lagoon": ("#f4e2aa", "#e6c88a", "#ffffff", "#2cc4dc"), "cavern": ("#4a3e80", "#6a5ca8", "#7fe8ff", None),
}

# Arena: (zenith, horizon, far hills, clouds or None for a starry vault).
SKIES = {
    "meadow": ("#3f9cf0", "#d4f2ff", "#7fb8d8", "#ffffff"), "canyon": ("#7a6ad0", "#ffcf8e", "#d98a78", "#ffe6d0"),
    "lagoon": ("#2aa8f4", "#dcfaff", "#6cc4d4", "#ffffff"), "cavern": ("#0d0a2c", "#4a2c8a", "#281c58", None),
}


def ground(name):
    """Drawn in units of the scene, around the origin."""
    soil, ring, marking, water = GROUNDS[name]
    chance, edge = random.Random(name), FLAT_RADIUS / FLAT_SHARE

    def speckles(count, radius, largest, colour):
        for _ in range(count):
            angle, distance = chance.uniform(0, math.tau), radius * math.sqrt(chance.random())
            yield circle(distance * math.sin(angle), distance * math.cos(angle), chance.uniform(0.3, 1) * largest,
                         chance.choice([light(colour, 0.2), dark(colour, 0.13)]), 'opacity="0.5"')

    def shore(radius, fill):
        points = (f"{(radius + 0.13 * math.sin(i * 0.61)) * math.sin(i * math.tau / 144):.2f},"
                  f"{(radius + 0.13 * math.sin(i * 0.61)) * math.cos(i * math.tau / 144):.2f}" for i in range(144))
        return f'<path d="M-9-9H9V9H-9ZM{" ".join(points)}Z" fill="{fill}" fill-rule="evenodd"/>'

    parts = [rect(-9, -9, 18, 18, fill=soil), *speckles(260, edge, 0.6, soil), *speckles(1500, edge, 0.07, soil),
             circle(0, 0, 4.25, dark(ring, 0.22)), circle(0, 0, 3.85, ring), *speckles(260, 3.6, 0.16, ring),
             circle(0, 0, 4.05, extra=f'{stroke(light(ring, 0.25), 0.3)} stroke-linecap="butt" stroke-dasharray="0.72 0.075"'),
             circle(0, 0, 3.55, extra=stroke(marking, 0.05, 0.7)), circle(0, 0, 0.85, extra=stroke(marking, 0.06, 0.7)),
             f'<path d="M0-.62Q.08-.08 .62 0Q.08 .08 0 .62Q-.08 .08-.62 0Q-.08-.08 0-.62" fill="{marking}" opacity="0.7"/>']
    if water:
        parts += [shore(6.45, dark(soil, 0.1)), shore(6.65, "#ffffff"), shore(6.76, light(water)), shore(7.05, light(water, 0.2)),
                  shore(7.3, water), shore(7.65, mix(water, "blue", 0.5))]
    return at(GROUND_PIXELS / 2, GROUND_PIXELS / 2, "".join(parts), GROUND_PIXELS / 2 / edge)


def sky(name, horizon_share):
    zenith, glow, hills, clouds = SKIES[name]
    (width, height), chance = SKY_SIZE, random.Random(name)
    horizon = height * horizon_share
    parts = [f'<linearGradient id="air" x2="0" y2="1"><stop offset="{horizon_share - 0.24}" stop-color="{zenith}"/>'
             f'<stop offset="{horizon_share - 0.02}" stop-color="{glow}"/></linearGradient>', rect(0, 0, width, height, fill="url(#air)")]
    for i in range(18 if clouds else 260):
        x, y = 60 + (width - 120) * (i * 0.618 % 1), horizon - chance.uniform(50, 150)
        if clouds:
            puffs = "".join(f'<ellipse cx="{dx}" cy="{-rise}" rx="{20 + rise}" ry="{6 + rise}"/>'
                            for dx, rise in ((-30, 2), (-6, 9), (20, 5), (38, 0)))
            parts.append(at(x, y, f'<g fill="{clouds}" opacity="0.85">{puffs}</g>', chance.uniform(0.6, 1.1)))
        else:
            parts.append(halo(x, y + 50, chance.uniform(2, 6), chance.choice(["cyan", "pink", "white"])))
    for rise, waves, colour in ((32, 9, mix(hills, glow, 0.5)), (17, 14, hills)):
        turns = [(x, x * math.tau / width) for x in range(0, width + 1, 6)]
        ridge = " ".join(f"{x},{horizon - rise * (1.3 - abs(math.sin(turn * waves)) * 0.6 + 0.35 * math.sin(turn * 7)):.1f}" for x, turn in turns)
        parts.append(f'<path d="M0,{height} {ridge} {width},{height}Z" fill="{colour}"/>')
    return "".join(parts)


def water_strip():
    """The frames of the lagoon's water side by side, as a PNG. The last frame leads back into the first."""
    across = (numpy.arange(WATER_PIXELS) + 0.5) / WATER_PIXELS * 2 * OUTER_RADIUS - OUTER_RADIUS
    x, z = numpy.meshgrid(across, across)
    radius = length(numpy.stack([x, z], -1))
    shallow, deep, foam = rgb(GROUNDS["lagoon"][3]), rgb("#1a6fc0"), numpy.ones(3)
    frames = []
    for frame in range(WATER_FRAMES):
        phase = math.tau * frame / WATER_FRAMES
        swell = 0.5 + 0.25 * numpy.sin(radius * 2.1 - phase) + 0.25 * numpy.sin((x * 0.8 + z * 1.3) * 1.1 + phase)
        colour = blend(shallow, deep, smoothstep(WATER_SHORE, 13, radius) * 0.7)
        colour = blend(colour, foam, smoothstep(0.78, 0.95, swell) * 0.55)
        alpha = smoothstep(WATER_SHORE, WATER_SHORE + 0.6, radius) * (0.55 + 0.3 * swell)
        frames.append(numpy.concatenate([colour, alpha[..., None]], -1))
    pixels = numpy.round(numpy.concatenate(frames, 1) * 255).astype(numpy.uint8)
    png = io.BytesIO()
    Image.fromarray(pixels, "RGBA").save(png, "PNG", optimize=True)
    return png.getvalue()


def scene(name):
    return ARENAS[name]().to_bytes()


def locations():
    """[(kind and id such as "stage_1_1_1", arena)] of the whole world; none while the tables have mistakes."""
    tables = checked_tables()
    return [(f"{location['kind']}_{continent['id']}_{location['number']}", location["arena"])
            for continent in (tables["world"]["continent"] if tables else []) for location in continent["location"]]


def build(out, mistakes=FOUND):
    tables = checked_tables()
    if tables and unknown_names(mistakes, tables["world"], {"location": ("arena", ARENAS)}):
        return
    for name in ARENAS:
        # A fight draws one ground and one sky, so each has a page of its own.
        out.texture3d("3d-stages/shared", f"shared/{name}", size=(GROUND_PIXELS,) * 2, body=ground(name), page=name)
        out.texture3d("3d-skybox", f"3d-skybox/{name}", size=SKY_SIZE, body=sky(name, 25 / 40), page=name)
    out.texture3d("3d-skybox", "3d-skybox/sky01", size=SKY_SIZE, body=sky("meadow", 30 / 40), page="sky01")

    out.file(f"{WATER_CLIP}.png", water_strip())
    out.file(f"{WATER_CLIP}.clip", f'<clip picture="lagoon_water.png" frames="{WATER_FRAMES}" fps="{WATER_FPS}"/>')

    scenes = dict(zip(ARENAS, cached_map(scene, [(name,) for name in ARENAS])))
    for name, arena in locations():
        check_fight_nodes(f"mk/worlds/{name}.mk", scenes[arena])
        out.file(f"mk/worlds/{name}.mk", scenes[arena])
