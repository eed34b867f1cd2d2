"""Builds an arena's scene: a round of ground, faceted props with their light baked in, the two slots and the cameras."""

import math
import random

import numpy

from modelling import gltf, shapes
from modelling.shapes import blend, length, rgb, smoothstep, unit

FLAT_RADIUS = 7  # The ground is level within it, and its texture true to scale.
OUTER_RADIUS = 19
FLAT_SHARE = 0.86  # Of the ground texture's radius; the rest is stretched over the distant ground.

_SUN = unit([-0.45, 0.75, 0.5])
_SHADE = numpy.array([0.5, 0.53, 0.7])
_FIELD_OF_VIEW = math.radians(40)
_CAMERAS = {  # Name: (position, what it looks at).
    "DEFAULT": ((0, 2.5, 7.2), (0, 0.9, 0)), "START": ((-4, 6, 11), (0, 1, 0)),
    "player_0": ((-3.2, 2.1, 6), (0, 0.9, 0)), "player_1": ((3.2, 2.1, 6), (0, 0.9, 0)),
    "player_0_victory": ((0.6, 1.7, 5), (-1, 1, 0)),
}

# What a fight looks up by name in every arena: where each side's monster stands, and the views of the camera.
FIGHT_NODES = ("player_0", "player_1", "Camera_DEFAULT", "Camera_START", "Camera_player_0", "Camera_player_1")


def check_fight_nodes(path, scene_bytes):
    """Refuses an arena's scene that lacks a node that a fight looks up, naming the file and the nodes."""
    names = gltf.node_names(scene_bytes)
    missing = [name for name in FIGHT_NODES if name not in names]
    if missing:
        raise ValueError(f"{path} lacks {', '.join(missing)}, which a fight in the arena looks up")


class Arena:
    """`relief` is the height of the hills at the rim (below 0, a basin); distant things fade into `haze`."""

    def __init__(self, ground_texture, haze, relief):
        self.chance = random.Random(ground_texture)
        self._texture, self._haze, self._relief = ground_texture, rgb(haze), relief
        self._triangles, self._colours, self._shadows = [], [], []
        self._surfaces = []

    def height(self, points):
        rise = smoothstep(FLAT_RADIUS, FLAT_RADIUS + 7, length(points[..., ::2]))
        return self._relief * rise * (1 + 0.6 * shapes.noise(points * (1, 0, 1), 0.3))

    def places(self, count, nearest, farthest, shadow=0):
        """Points on the ground, spread around the back and the sides, where they never hide the fight."""
        for i in range(count):
            angle = math.radians(-105 + 210 * (i + self.chance.random()) / count)
            point = numpy.array([math.sin(angle), 0, -math.cos(angle)]) * self.chance.uniform(nearest, farthest)
            point[1] = self.height(point)
            if shadow:
                self._shadows.append((point + (0.3, 0, -0.2), shadow))
            yield point

    def add(self, grid, colour, top=None, roughness=0, glows=False):
        """A faceted prop, coloured from `colour` at its foot to `top`."""
        if roughness:
            grid = grid + roughness * numpy.stack([shapes.noise(grid + shift, 2.5) for shift in (0, 3, 7)], -1)
        triangles = shapes.quads(grid).reshape(-1, 3)[shapes.triangles_of_quads(grid[1:, 1:, 0].size)]
        triangles = triangles[length(_face_normals(triangles)) > 0.5]
        heights = triangles[..., 1] - triangles[..., 1].min()
        colours = blend(rgb(colour), rgb(top or colour), heights / max(heights.max(), 1e-6))
        light = smoothstep(-0.5, 1, _face_normals(triangles) @ _SUN)[:, None]
        self._triangles.append(triangles)
        self._colours.append(colours * blend(_SHADE, numpy.full(3, 1.08), 0.55 + 0.45 * light if glows else light))

    def add_surface(self, name, inner, outer, height, user_data):
        """A flat ring over the ground from radius `inner` to `outer`, whose texture spans the whole ground square, as
        the ground's does; `user_data` says what the game shows on it (docs/scene-format.md)."""
        self._surfaces.append((name, inner, outer, height, user_data))

    def _add_surfaces(self, scene):
        angles = numpy.linspace(0, 2 * math.pi, 97)
        directions = numpy.stack([numpy.sin(angles), 0 * angles, numpy.cos(angles)], -1)
        for name, inner, outer, height, user_data in self._surfaces:
            grid = numpy.linspace(inner, outer, 6)[:, None, None] * directions
            grid[..., 1] = height
            points = grid.reshape(-1, 3)
            cells = shapes.quads(numpy.arange(len(points)).reshape(grid.shape[:2]))
            scene.node(name, extras={"userData": user_data}, mesh=scene.mesh(
                cells[:, [0, 1, 2, 0, 2, 3]], {"diffuseColor": [1, 1, 1, 1]}, POSITION=scene.accessor(points),
                NORMAL=scene.accessor(numpy.tile([0.0, 1.0, 0.0], (len(points), 1))),
                TEXCOORD_0=scene.accessor(0.5 + 0.5 * points[:, ::2] / OUTER_RADIUS)))

    def _hazy(self, scene, points, colours):
        faded = blend(colours, self._haze, 0.5 * smoothstep(7, 22, length(points)))
        return scene.colours(numpy.concatenate([faded, numpy.ones((len(points), 1))], 1))

    def _add_props(self, scene):
        triangles = numpy.concatenate(self._triangles)
        points = triangles.reshape(-1, 3)
        scene.node("props", mesh=scene.mesh(
            numpy.arange(len(points)), {"diffuseColor": [1, 1, 1, 1]}, POSITION=scene.accessor(points),
            NORMAL=scene.accessor(_face_normals(triangles).repeat(3, 0)),
            COLOR_0=self._hazy(scene, points, numpy.concatenate(self._colours).reshape(-1, 3))))

    def _add_ground(self, scene):
        radii = numpy.concatenate([[0, 2, 4], numpy.linspace(5, 12, 11), [13.5, 15, 17, OUTER_RADIUS]])
        angles = numpy.linspace(0, 2 * math.pi, 65)
        directions = numpy.stack([numpy.sin(angles), 0 * angles, numpy.cos(angles)], -1)
        grid = radii[:, None, None] * directions
        grid[..., 1] = self.height(grid)
        reach = numpy.interp(radii, [0, FLAT_RADIUS, OUTER_RADIUS], [0, FLAT_SHARE, 1])
        points, normals = grid.reshape(-1, 3), shapes.normals(grid).reshape(-1, 3)

        light = numpy.clip(1 + 1.3 * (normals @ _SUN - _SUN[1]), 0.4, 1)
        for centre, radius in self._shadows:
            light *= 0.45 + 0.55 * smoothstep(0, radius, length(points - centre))
        colours = numpy.concatenate([blend(_SHADE, numpy.ones(3), light), numpy.ones((len(points), 1))], 1)
        cells = shapes.quads(numpy.arange(len(points)).reshape(grid.shape[:2]))
        scene.node("ground", mesh=scene.mesh(
            cells[:, [0, 1, 2, 0, 2, 3]], {"diffuseMap": f"shared-{self._texture}"}, POSITION=scene.accessor(points),
            NORMAL=scene.accessor(normals), COLOR_0=scene.colours(colours),
            TEXCOORD_0=scene.accessor((0.5 + 0.5 * reach[:, None, None] * directions[:, ::2]).reshape(-1, 2))))

    def to_bytes(self):
        scene = gltf.Scene()
        self._add_ground(scene)
        self._add_props(scene)
        self._add_surfaces(scene)
        _add_slots_and_cameras(scene)
        _add_lights(scene)
        return scene.to_bytes()


def _face_normals(triangles):
    return unit(numpy.cross(triangles[:, 1] - triangles[:, 0], triangles[:, 2] - triangles[:, 0]))


def _looking(position, target):
    x, y, z = unit(numpy.subtract(target, position))
    rotation = gltf.quaternion(math.degrees(math.asin(y)), math.degrees(math.atan2(-x, -z)), 0)
    return {"translation": position, "rotation": rotation.tolist()}


def _add_slots_and_cameras(scene):
    for slot, side in enumerate((-1, 1)):
        scene.node(f"player_{slot}", translation=(2.1 * side, 0, 0), rotation=gltf.quaternion(0, -62 * side, 0).tolist())
    lens = scene.add("cameras", {"type": "perspective", "perspective": {"yfov": _FIELD_OF_VIEW, "znear": 0.1}})
    for name, view in _CAMERAS.items():
        scene.node(f"Camera_{name}", camera=lens, **_looking(*view))


def _add_lights(scene):
    """They shine only where the game lights an arena, as in dungeons."""
    scene.node("ambient", extras={"light": {"type": "ambient", "color": [0.85, 0.85, 1], "ambient": 0.65}})
    for name, x, colour in (("blue", -3, [0.55, 0.85, 1]), ("pink", 3, [1, 0.6, 0.9])):
        scene.node(f"{name}_light", translation=(x, 3, 0), extras={
            "light": {"type": "point", "color": colour, "diffuse": 0.55, "attenuationDistance": 4.5}})
