"""Turns a creature into quads, and paints each quad's own little cell of the skin texture, light included."""

import itertools
from dataclasses import dataclass

import numpy

from modelling import shapes
from modelling.creature import SIDE
from modelling.shapes import blend, rgb, smoothstep, unit

SOFT_QUADS = 1700
CELL = 8  # Texels along a quad's edge. The outer ones lie on the edge, so that neighbours match.
_BOUNDS = numpy.array([[-1.7, -0.2, -1.7], [1.7, 2.9, 1.5]])
_LIGHT = unit([0, 0.8, 0.6])  # Without a side, because a monster is seen from the left and from the right.
_SHADOW_TINT = numpy.array([0.43, 0.38, 0.58])


@dataclass
class Surface:
    corners: numpy.ndarray  # (quads, 4, 3)
    weights: numpy.ndarray  # (quads, 4, bones)
    cells: dict  # By side colour: (quads, CELL, CELL, 3)


def spread(corners, samples):
    """Interpolates values at the corners of quads to (quads, samples, samples, ...)."""
    u, v = numpy.meshgrid(*[numpy.linspace(0, 1, samples)] * 2, indexing="ij")
    shares = numpy.stack([(1 - u) * (1 - v), u * (1 - v), u * v, (1 - u) * v], -1)
    return numpy.einsum("uvc,qc...->quv...", shares, corners, optimize=True)


def _net(creature, step):
    """One quad for each edge of a lattice that crosses the body's surface, its corners pulled onto the surface."""
    lattice = numpy.stack(numpy.meshgrid(*[numpy.arange(*ends, step) for ends in _BOUNDS.T], indexing="ij"), -1)
    inside = creature.distance(lattice) < 0
    found = []
    for axis, (along, first, second) in enumerate(numpy.roll(numpy.eye(3), -i, 0) * step / 2 for i in range(3)):
        ring = numpy.array([-first - second, first - second, first + second, second - first]) + along
        beyond = numpy.roll(inside, -1, axis)
        found += [lattice[inside & ~beyond][:, None] + ring, lattice[~inside & beyond][:, None] + ring[::-1]]
    corners = numpy.concatenate(found)
    for _ in range(3):
        corners = corners - creature.normal(corners) * creature.distance(corners)[..., None]
    return corners


def _nearness(creature, points, reach):
    distances = creature.distances(points)
    shares = numpy.exp((distances.min(-1, keepdims=True) - distances) / reach)
    return shares / shares.sum(-1, keepdims=True)


def _lit(creature, points, normals, colours, glow):
    clearance = sum(numpy.clip(creature.distance(points + normals * far) / far, 0, 1) for far in (0.1, 0.25)) / 2
    facing = normals @ _LIGHT
    light = (0.6 * smoothstep(-0.7, 0.9, facing) + 0.4 * smoothstep(-0.1, 0.25, facing)) * (0.45 + 0.55 * clearance)
    shade = blend(_SHADOW_TINT, numpy.full(3, 1.06), numpy.maximum(light + 0.12, glow * 0.93))
    return colours * shade + 0.13 * smoothstep(0.9, 0.98, facing)[..., None]


def _soft_cells(creature, corners, palettes):
    points = spread(corners, CELL)
    normals = unit(spread(creature.normal(corners), CELL))
    nearness = _nearness(creature, points, 0.012)
    covers = [paint.cover(points) for paint in creature.paints]
    for palette in palettes:
        colours = nearness @ numpy.array([palette(mass.colour) for mass in creature.masses])
        glow = numpy.zeros(points.shape[:-1])
        for paint, cover in zip(creature.paints, covers):
            colours = blend(colours, palette(paint.colour), cover)
            glow += (paint.glows - glow) * cover
        yield _lit(creature, points, normals, colours * (1 + 0.035 * shapes.noise(points, 9)[..., None]), glow)


def _part_cells(creature, part, palettes):
    along = numpy.broadcast_to(numpy.linspace(0, 1, len(part.grid))[:, None], part.grid.shape[:2])
    points, normals, along = (spread(shapes.quads(grid), CELL) for grid in (part.grid, shapes.normals(part.grid), along))
    for palette in palettes:
        colours = blend(palette(part.colour), palette(part.tip), smoothstep(0.25, 0.85, along))
        yield _lit(creature, points, unit(normals), colours, 1 if part.glows else 0.3)


def build_surface(creature, side_colours):
    trial_step = 0.1
    soft = _net(creature, trial_step * (len(_net(creature, trial_step)) / SOFT_QUADS) ** 0.5)
    bone_column = dict(zip(creature.pivots, numpy.eye(len(creature.pivots))))
    palettes = [lambda colour, side=side: rgb(side if colour == SIDE else colour) for side in side_colours]

    corners = [soft] + [shapes.quads(part.grid) for part in creature.parts]
    weights = [_nearness(creature, soft, 0.05) @ numpy.array([bone_column[mass.bone] for mass in creature.masses])]
    weights += [numpy.tile(bone_column[part.bone], (len(quads), 4, 1)) for part, quads in zip(creature.parts, corners[1:])]
    cells = itertools.chain([_soft_cells(creature, soft, palettes)],
                            (_part_cells(creature, part, palettes) for part in creature.parts))
    by_side = {side: numpy.clip(numpy.concatenate(pieces), 0, 1) for side, pieces in zip(side_colours, zip(*cells))}
    return Surface(numpy.concatenate(corners), numpy.concatenate(weights), by_side)
