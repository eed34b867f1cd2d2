"""What the fight lays into the arena: the element circle under each monster, particles and their emitters, sprite
sheets, and the projectiles that fly between the monsters."""

import json
import math

import numpy

from modelling import gltf, shapes
from style import circle, symbol

CIRCLE_PIXELS = 256
PARTICLE_PIXELS = 64
SHEET_PIXELS = 128
SHEET_FRAMES = 8
ELEMENTS = {"fire": "#ff7a2e", "earth": "#93c94a", "water": "#3aa8ff", "air": "#bfeaff", "neutral": "#e4dccb"}
CATCH_COLOUR = "#ffd54a"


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


def hit_frame(frame):
    """A star that bursts open and fades."""
    share = frame / SHEET_FRAMES
    middle, reach = SHEET_PIXELS / 2, 8 + 52 * share
    points = []
    for corner in range(16):
        radius = reach if corner % 2 == 0 else reach * 0.42
        angle = corner * math.pi / 8 + share * 0.6
        points.append(f"{middle + radius * math.sin(angle):.1f},{middle - radius * math.cos(angle):.1f}")
    fade = f'{max(0.0, 1.1 - share):.2f}'
    return (circle(middle, middle, reach * 0.8, "#fff6c8", f'opacity="{float(fade) * 0.35:.2f}"')
            + f'<polygon points="{" ".join(points)}" fill="#fffbe8" stroke="#ffcf4a" stroke-width="3" '
              f'opacity="{fade}"/>')


def sparkle_frame(frame):
    """Little stars that rise and twinkle."""
    share = frame / SHEET_FRAMES
    parts = []
    for index, (x, lift) in enumerate(((0.3, 0.2), (0.55, 0.45), (0.72, 0.1), (0.42, 0.65))):
        y = SHEET_PIXELS * (0.9 - 0.7 * ((share + lift) % 1))
        size = 10 + 8 * abs(math.sin((share + index * 0.3) * math.pi))
        parts.append(symbol("star", SHEET_PIXELS * x, y, size, "#fff3a0"))
    return "".join(parts)


def colour_number(colour):
    """0xRRGGBB00, as the emitter library writes colours."""
    return int(colour.lstrip("#"), 16) << 8


def emitter(rate, lifetime, shape, direction, speed, colours, size):
    return {"r": {"rate": rate}, "l": {"id": 7, "minValue": lifetime[0], "maxValue": lifetime[1]},
            "es": shape, "ed": {"id": direction}, "ev": {"id": 7, "minValue": speed[0], "maxValue": speed[1]},
            "cot": {"id": 0, "minColor": colour_number(colours[0]), "maxColor": colour_number(colours[1])},
            "sot": {"id": 0, "minValue": size[0], "maxValue": size[1]}}


def emitter_library():
    sphere = {"id": 3, "radius": 0.35, "innerRadius": 0}
    ring = {"id": 1, "height": 0.1, "radius": 0.9, "innerRadius": 0.7}
    library = {}
    for element, colour in ELEMENTS.items():
        library[f"hit_{element}"] = emitter(90, (0.25, 0.5), sphere, 4, (2, 4), (colour, "#000000"), (0.35, -0.25))
        library[f"charge_{element}"] = emitter(60, (0.5, 0.9), ring, 3, (1, 2), (colour, "#000000"), (0.25, -0.1))
    library["heal"] = emitter(50, (0.6, 1.0), ring, 3, (1, 2), ("#7dff8a", "#003300"), (0.3, -0.15))
    library["buff"] = emitter(50, (0.6, 1.0), ring, 3, (1, 3), ("#ffe066", "#332200"), (0.3, -0.15))
    library["debuff"] = emitter(50, (0.6, 1.0), ring, 3, (-2, -1), ("#c17bff", "#150022"), (0.3, -0.15))
    library["catch"] = emitter(80, (0.3, 0.6), sphere, 4, (1, 3), (CATCH_COLOUR, "#000000"), (0.3, -0.2))
    return json.dumps({"emitter": library}, indent=1).encode()


# The core's colour, and how much of it the halo adds over the core and the scene behind it. A halo that adds much
# washes the core out to white, and the orbs of all elements look alike.
CORE_WHITENING = 0.25
HALO_STRENGTH = 0.3


def orb(scene, name, colour, radius):
    """A glowing ball of its element's colour, lighter where the light falls, in a soft, additive halo."""
    group = scene.node(name)
    plain = {"diffuseColor": [1, 1, 1, 1], "triangleCulling": 0}
    for share, material in ((1, plain), (1.8, plain | {"blending": "additive", "depthWriteEnabled": False})):
        grid = shapes.ellipsoid((0, 0, 0), radius * share, 8, 12)
        points = grid.reshape(-1, 3)
        light = numpy.clip(0.55 + 0.45 * (points[:, 1] / (radius * share)), 0, 1)[:, None]
        if share == 1:
            shade = shapes.blend(shapes.rgb(colour), numpy.ones(3), CORE_WHITENING * light[:, 0]) * (0.8 + 0.2 * light)
        else:
            shade = shapes.rgb(colour) * HALO_STRENGTH * (0.6 + 0.4 * light)
        colours = numpy.concatenate([shade, numpy.ones((len(points), 1))], 1)
        cells = shapes.quads(numpy.arange(len(points)).reshape(grid.shape[:2]))
        mesh = scene.mesh(cells[:, [0, 1, 2, 0, 2, 3]], material, POSITION=scene.accessor(points),
                          COLOR_0=scene.colours(colours))
        scene.node(f"{name}_{'core' if share == 1 else 'halo'}", group, mesh=mesh)


def projectiles():
    scene = gltf.Scene()
    for element, colour in ELEMENTS.items():
        orb(scene, f"orb_{element}", colour, 0.18)
    orb(scene, "capsule", CATCH_COLOUR, 0.14)
    return scene.to_bytes()


def build(out):
    for element, colour in ELEMENTS.items():
        out.texture3d("3d", f"3d/element_circles/{element}", size=(CIRCLE_PIXELS,) * 2,
                      body=element_circle(element, colour), page="element_circles")
    out.texture3d("3d-particles", "3d-particles/circle", size=(PARTICLE_PIXELS,) * 2, body=particle())
    for frame in range(1, SHEET_FRAMES + 1):
        out.texture3d("3d-particles", f"3d-particles/hit/{frame}", size=(SHEET_PIXELS,) * 2, body=hit_frame(frame))
        out.texture3d("3d-particles", f"3d-particles/sparkle/{frame}", size=(SHEET_PIXELS,) * 2,
                      body=sparkle_frame(frame))
    out.file("mk/library/emitter_library.json", emitter_library())
    out.file("mk/library/projectiles.mk", projectiles())
