"""Vector arithmetic and parametric surfaces. A surface is a grid of points, of shape (rows, columns, 3)."""

import numpy
from numpy import cos, pi, sin

from style import hex_of


def rgb(colour):
    return numpy.frombuffer(bytes.fromhex(hex_of(colour)[1:]), numpy.uint8) / 255


def length(vectors):
    return numpy.linalg.norm(vectors, axis=-1)


def unit(vectors):
    return numpy.asarray(vectors) / numpy.maximum(length(vectors), 1e-9)[..., None]


def blend(start, end, share):
    return start + (end - start) * numpy.asarray(share)[..., None]


def smoothstep(low, high, value):
    share = numpy.clip((value - low) / (high - low), 0, 1)
    return share * share * (3 - 2 * share)


def noise(points, frequency):
    """Smooth, repeatable blotches between about -1 and 1."""
    waves = numpy.random.RandomState(7).normal(size=(3, 9)) * frequency
    return sin(points @ waves + 1.7 * sin(points @ waves[::-1, ::-1] + numpy.arange(9))).sum(-1) / 4.5


def ellipsoid(centre, radii, rows=7, columns=10):
    down, around = numpy.meshgrid(numpy.linspace(0, pi, rows), numpy.linspace(0, 2 * pi, columns + 1), indexing="ij")
    return numpy.stack([sin(down) * sin(around), cos(down), sin(down) * cos(around)], -1) * radii + centre


def bezier(controls, samples):
    points = numpy.tile(numpy.asarray(controls, float), (samples, 1, 1))
    share = numpy.linspace(0, 1, samples)[:, None]
    while points.shape[1] > 1:
        points = blend(points[:, :-1], points[:, 1:], share)
    return points[:, 0]


def tube(controls, radii, columns=7, flatness=1, facing=(0.13, 0.21, 1)):
    """A tube along a curve, with one ring for each radius. A flatness below 1 thins it in the direction `facing`."""
    spine = bezier(controls, len(radii))
    along = unit(numpy.gradient(spine, axis=0))
    side = unit(numpy.cross(along, facing))
    front = numpy.cross(along, side) * flatness
    around = numpy.linspace(0, 2 * pi, columns + 1)[None, :, None]
    return spine[:, None] + numpy.asarray(radii)[:, None, None] * (side[:, None] * sin(around) + front[:, None] * cos(around))


def quads(grid):
    """The cells of a grid, as (count, 4, ...) with their corners counter-clockwise."""
    corners = numpy.stack([grid[:-1, :-1], grid[1:, :-1], grid[1:, 1:], grid[:-1, 1:]], axis=2)
    return corners.reshape(-1, 4, *grid.shape[2:])


def normals(grid):
    """Of a surface that is closed around its columns."""
    ring = grid[:, :-1]
    around = numpy.roll(ring, -1, 1) - numpy.roll(ring, 1, 1)
    around[0], around[-1] = around[1], around[-2]  # A ring at a tip has no extent.
    result = unit(numpy.cross(numpy.gradient(ring, axis=0), around))
    return numpy.concatenate([result, result[:, :1]], 1)


def triangles_of_quads(count):
    return (numpy.arange(count)[:, None] * 4 + [0, 1, 2, 0, 2, 3]).reshape(-1, 3)
