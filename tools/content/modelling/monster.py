"""Makes everything that shows a creature: its skinned scene, its skin textures and its portraits."""

import json
import math

import numpy
from PIL import Image, ImageFilter

from modelling import gltf, movements, shapes
from modelling.creature import PARENTS
from modelling.surface import CELL, build_surface, spread
from raster import Picture
from style import OUTLINE

PORTRAIT_PIXELS = 270
_SUPERSAMPLING = 2
_PORTRAIT_YAW, _PORTRAIT_PITCH = math.radians(24), math.radians(9)

# The game measures a monster in a space where z is height, so the mesh is stored turned and its node turns it back.
_STORED_TO_MODEL = numpy.array([[-1, 0, 0], [0, 0, -1], [0, -1, 0]])
_STORED_ROTATION = [0, math.sqrt(0.5), -math.sqrt(0.5), 0]


def _image(colours):
    return Image.fromarray(numpy.round(colours * 255).astype(numpy.uint8))


def _cells_per_row(quad_count):
    return math.isqrt(quad_count - 1) + 1


def _skin_texture(cells):
    side = _cells_per_row(len(cells))
    padded = numpy.concatenate([cells, numpy.zeros((side * side - len(cells), CELL, CELL, 3))])
    return Picture(_image(padded.reshape(side, side, CELL, CELL, 3).swapaxes(1, 2).reshape(side * CELL, -1, 3)))


def _texture_coordinates(quad_count):
    side = _cells_per_row(quad_count)
    origins = numpy.stack(numpy.divmod(numpy.arange(quad_count), side)[::-1], -1) * CELL
    corners = numpy.array([[0, 0], [0, 1], [1, 1], [1, 0]]) * (CELL - 1) + 0.5
    return ((origins[:, None] + corners) / (side * CELL)).reshape(-1, 2)


def _add_skeleton(scene, creature, times, channel):
    """Adds the joints and their animation, and returns the skin."""
    joints, samplers, channels, inverse_binds = {}, [], [], []
    clock = scene.accessor(times)
    for bone, pivot in creature.pivots.items():
        kind, _, side = bone.partition(".")
        parent = PARENTS.get(kind)
        rest = pivot - creature.pivots[parent] if parent else pivot
        joints[bone] = scene.node(bone, joints.get(parent), translation=rest.tolist())

        mirror = -1 if side == "right" else 1
        pitch, yaw, roll = (channel(f"{kind} {name}") for name in ("pitch", "yaw", "roll"))
        tracks = {"rotation": gltf.quaternion(pitch, yaw * mirror, roll * mirror)}
        if not parent:
            stretch = 1 + channel("root stretch")
            tracks["translation"] = numpy.stack([channel(f"root {name}") for name in ("slide", "lift", "push")], -1)
            tracks["scale"] = numpy.stack([stretch ** -0.5, stretch, stretch ** -0.5], -1)
        for path, values in tracks.items():
            channels.append({"sampler": len(samplers), "target": {"node": joints[bone], "path": path}})
            samplers.append({"input": clock, "output": scene.accessor(values), "interpolation": "LINEAR"})

        inverse_bind = numpy.eye(4)
        inverse_bind[:3, :3], inverse_bind[:3, 3] = _STORED_TO_MODEL, -pivot
        inverse_binds.append(inverse_bind.T)
    scene.add("animations", {"samplers": samplers, "channels": channels})
    return scene.add("skins", {"joints": list(joints.values()), "inverseBindMatrices": scene.accessor(inverse_binds)})


def _add_body(scene, surface, skin):
    weights = surface.weights.reshape(-1, surface.weights.shape[-1])
    bones = numpy.argsort(-weights, axis=1, kind="stable")[:, :4]
    strongest = numpy.take_along_axis(weights, bones, 1)
    mesh = scene.mesh(shapes.triangles_of_quads(len(surface.corners)), {"diffuseColor": [1, 1, 1, 1]},
                      POSITION=scene.accessor(surface.corners.reshape(-1, 3) @ _STORED_TO_MODEL),
                      TEXCOORD_0=scene.accessor(_texture_coordinates(len(surface.corners))),
                      JOINTS_0=scene.accessor(bones, "uint8"),
                      WEIGHTS_0=scene.accessor(strongest / strongest.sum(1, keepdims=True)))
    scene.node("geom-body-skin1", mesh=mesh, skin=skin, rotation=_STORED_ROTATION)


def _add_shadow(scene, radius):
    disc = shapes.quads(shapes.tube([(0, 0.03, 0), (0, 0.02, 0)], [0, radius * 0.6, radius], columns=14))
    colours = numpy.zeros((disc.size // 3, 4))
    colours[:, 3] = 0.4 * (shapes.length(disc[..., ::2]).ravel() < radius * 0.8)
    material = {"diffuseColor": [1, 1, 1, 1], "blending": "alpha", "depthWriteEnabled": False, "triangleCulling": 0}
    scene.node("shadow", mesh=scene.mesh(shapes.triangles_of_quads(len(disc)), material,
                                         POSITION=scene.accessor(disc.reshape(-1, 3)), COLOR_0=scene.colours(colours)))


def _project(corners, size):
    """To pixels and nearness, with the creature centred and standing on the lower edge."""
    (cy, cp), (sy, sp) = ([f(angle) for angle in (_PORTRAIT_YAW, _PORTRAIT_PITCH)] for f in (math.cos, math.sin))
    view = corners @ numpy.array([[cy, 0, sy], [-sp * sy, -cp, sp * cy], [-cp * sy, sp, cp * cy]]).T
    low, high = view.min((0, 1)), view.max((0, 1))
    scale = 0.95 * size / (high - low)[:2].max()
    return (view - [(low[0] + high[0]) / 2, high[1], 0]) * scale + [size / 2, size * 0.975, 0]


def _render(corners, cells, size):
    """Returns colours and nearness by pixel. Each quad is scattered densely enough to leave no holes."""
    corners = _project(corners, size)
    extents = shapes.length((corners - numpy.roll(corners, 1, 1))[..., :2]).max(1)
    densities = numpy.ceil(extents * 1.6 / CELL).clip(1).astype(int) * CELL
    points, colours = [], []
    for samples in numpy.unique(densities):
        stretch = numpy.maximum(0, 1 - abs(numpy.linspace(0, CELL - 1, samples)[:, None] - numpy.arange(CELL)))
        chosen = densities == samples
        points.append(spread(corners[chosen], samples).reshape(-1, 3))
        colours.append(numpy.einsum("ua,vb,qabc->quvc", stretch, stretch, cells[chosen], optimize=True).reshape(-1, 3))
    points, colours = numpy.concatenate(points), numpy.concatenate(colours)

    far_to_near = numpy.argsort(points[:, 2], kind="stable")
    pixels = tuple(points[far_to_near, 1::-1].astype(int).T)
    picture, nearness = numpy.zeros((size, size, 3)), numpy.full((size, size), -10.0 * size)
    picture[pixels], nearness[pixels] = colours[far_to_near], points[far_to_near, 2]
    return picture, nearness


def _portrait(corners, cells):
    size = PORTRAIT_PIXELS * _SUPERSAMPLING
    colours, nearness = _render(corners, cells, size)
    nearest_around = numpy.max([numpy.roll(nearness, step, axis) for step in (-2, 2) for axis in (0, 1)], 0)
    colours[nearest_around - nearness > size / 16] *= 0.45
    covered = _image((nearness > -size).astype(float))
    portrait = Image.composite(_image(colours.clip(0, 1)), Image.new("RGB", covered.size, OUTLINE), covered)
    portrait.putalpha(covered.filter(ImageFilter.GaussianBlur(2.4)).point(lambda value: min(255, value * 12)))
    return portrait.resize((PORTRAIT_PIXELS,) * 2, Image.LANCZOS)


def make_monster(creature, side_colours):
    """Returns the scene, its labels, a silhouette, and by side letter a (skin, portrait)."""
    surface = build_surface(creature, list(side_colours.values()))
    labels, times, channel = movements.timeline(creature.hovers)
    scene = gltf.Scene()
    _add_body(scene, surface, _add_skeleton(scene, creature, times, channel))
    _add_shadow(scene, min(1.1, 0.45 + 0.4 * surface.corners[..., 0].max()))

    portraits = {letter: _portrait(surface.corners, surface.cells[colour]) for letter, colour in side_colours.items()}
    silhouette = Image.new("RGBA", (PORTRAIT_PIXELS,) * 2, OUTLINE)
    silhouette.putalpha(next(iter(portraits.values())).getchannel("A"))
    looks = {letter: (_skin_texture(surface.cells[colour]), Picture(portraits[letter]))
             for letter, colour in side_colours.items()}
    return scene.to_bytes(), json.dumps(labels), Picture(silhouette), looks
