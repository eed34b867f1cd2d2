"""The language in which monsters are described: a soft body of blended blobs, hard parts on it, and paint.

A creature stands on y = 0 and faces +z. Whatever is placed at x > 0 is mirrored, unless `mirror=False`. Everything hangs
on one of the bones of `PARENTS`. The colour SIDE is the colour of its owner's side.
"""

from dataclasses import dataclass

import numpy

from modelling import shapes
from modelling.shapes import length, smoothstep, unit

SIDE = "side"
INK = "#1a1230"

PARENTS = {"body": "root", "head": "body", "tail": "body", "arm": "body", "leg": "root", "wing": "body", "ear": "head"}
PAIRED = ("arm", "leg", "wing", "ear")

_SOFTNESS = 0.055
_FLIP = numpy.array([-1, 1, 1])


@dataclass
class Mass:
    bone: str
    colour: str
    distance: callable


@dataclass
class Part:
    bone: str
    grid: numpy.ndarray
    colour: str
    tip: str  # The colour of the last row.
    glows: bool


@dataclass
class Paint:
    colour: str
    cover: callable  # From points to a share between 0 and 1.
    glows: bool = False


def _blob_distance(centre, radii):
    def distance(points):
        scaled = length((points - centre) / radii)
        return scaled * (scaled - 1) / numpy.maximum(length((points - centre) / radii ** 2), 1e-9)
    return distance


def _limb_distance(start, end, start_radius, end_radius):
    def distance(points):
        share = numpy.clip((points - start) @ (end - start) / ((end - start) @ (end - start)), 0, 1)
        return length(points - shapes.blend(start, end, share)) - (start_radius + (end_radius - start_radius) * share)
    return distance


def _crisp(distance):
    return smoothstep(0.006, -0.006, distance)


class Creature:
    def __init__(self, hovers=False, **pivots):
        """`pivots` gives the point about which each bone turns; for a pair, that of the one at x > 0."""
        self.hovers = hovers
        self.pivots = {"root": numpy.zeros(3)}
        for bone, pivot in pivots.items():
            for name, flip in self._sides(bone, [pivot], bone in PAIRED):
                self.pivots[name] = pivot * flip
        self.masses, self.parts, self.paints = [], [], []

    @staticmethod
    def _sides(bone, points, mirror):
        twins = mirror and any(point[0] for point in points)
        names = (f"{bone}.left", f"{bone}.right") if bone in PAIRED else (bone, bone)
        return [(names[0], numpy.ones(3)), (names[1], _FLIP)][:2 if twins else 1]

    # The soft body.

    def blob(self, bone, centre, radii, colour, mirror=True):
        for name, flip in self._sides(bone, [centre], mirror):
            self.masses.append(Mass(name, colour, _blob_distance(centre * flip, numpy.ones(3) * radii)))

    def limb(self, bone, start, end, start_radius, end_radius, colour, mirror=True):
        for name, flip in self._sides(bone, [start, end], mirror):
            self.masses.append(Mass(name, colour, _limb_distance(start * flip, end * flip, start_radius, end_radius)))

    def distances(self, points):
        return numpy.stack([mass.distance(points) for mass in self.masses], -1)

    def distance(self, points):
        return -_SOFTNESS * numpy.log(numpy.exp(-self.distances(points) / _SOFTNESS).sum(-1) + 1e-300)

    def normal(self, points):
        return unit(numpy.stack([self.distance(points + step) - self.distance(points - step)
                                 for step in numpy.eye(3) * 0.01], -1))

    def front(self, x, y):
        """The foremost point of the soft body at (x, y)."""
        ray = numpy.stack(numpy.broadcast_arrays(x, y, numpy.linspace(1.5, -1, 1000)), -1)
        return ray[numpy.argmax(self.distance(ray) < 0)]

    # Hard parts. A curve starts at its first point, bends towards those between, and ends at its last.

    def _tube(self, bone, curve, radii, colour, tip, glows, mirror, facing=(0.13, 0.21, 1), **shape):
        for name, flip in self._sides(bone, curve, mirror):
            grid = shapes.tube(numpy.array(curve) * flip, radii, facing=facing * flip, **shape)
            self.parts.append(Part(name, grid, colour, tip or colour, glows))

    def horn(self, bone, curve, radius, colour, tip=None, glows=False, mirror=True):
        taper = numpy.linspace(1, 0, 2 * len(curve)) ** 0.7
        self._tube(bone, curve, radius * taper, colour, tip, glows, mirror, columns=6 if radius < 0.1 else 8)

    def leaf(self, bone, curve, width, colour, tip=None, facing=(0, 0.1, 1), glows=False, mirror=True, thickness=0.22):
        """A flat, pointed blade: a leaf, a fin, a feather, an ear or a flame."""
        outline = numpy.array([0.25, 0.72, 0.97, 1, 0.86, 0.6, 0.3, 0])
        self._tube(bone, curve, width * outline, colour, tip, glows, mirror, facing, columns=6, flatness=thickness)

    def flame(self, bone, base, height, lean=(0, 0, -0.15), mirror=True):
        base, lean = numpy.array(base), numpy.array(lean)
        for spread, share in ((0, 1), (0.3, 0.66), (-0.3, 0.66)):
            top = base + numpy.array([0, share, spread]) * height + lean
            self.leaf(bone, [base, (base + top) / 2 + (0, 0, spread * height * 0.6 + 0.08), top], height * 0.25 * share,
                      "#ff4a1c", "#ffe95a", facing=(1, 0, 0), glows=True, mirror=mirror, thickness=0.9)

    def ball(self, bone, centre, radii, colour, glows=False, mirror=True):
        for name, flip in self._sides(bone, [centre], mirror):
            self.parts.append(Part(name, shapes.ellipsoid(centre * flip, radii), colour, colour, glows))

    def gem(self, bone, x, y, size=0.07):
        """The stone in its side's colour that every monster carries."""
        self.ball(bone, self.front(x, y), (size, size * 1.3, size * 0.6), SIDE, glows=True)

    # Paint on the soft body, later coats over earlier ones.

    def patch(self, centre, radii, colour, glows=False):
        inside = _blob_distance(numpy.array(centre), numpy.ones(3) * radii)
        self.paints.append(Paint(colour, lambda points: _crisp(inside(_folded(points))), glows))

    def mottle(self, colour, frequency, above=0.3, lowest=0):
        self.paints.append(Paint(colour, lambda points: smoothstep(above, above + 0.06, shapes.noise(points, frequency))
                                 * smoothstep(lowest - 0.1, lowest, points[..., 1])))

    def cracks(self, colour, frequency):
        self.paints.append(Paint(colour, lambda points: smoothstep(0.09, 0.03, abs(shapes.noise(points, frequency))), True))

    def line(self, curve, width, colour=INK):
        """A mirrored stroke on the front, along a curve of (x, y) points."""
        dots = [self.front(x, y) for x, y in shapes.bezier(curve, 7)]
        pieces = [_limb_distance(start, end, width, width) for start, end in zip(dots, dots[1:])]
        self.paints.append(Paint(colour, lambda points: _crisp(numpy.min([d(_folded(points)) for d in pieces], 0))))

    def _oval(self, centre, offset, radii, colour, below=None):
        outward = self.normal(centre)
        across = unit(numpy.cross((0, 1, 0), outward))
        axes = numpy.stack([across, numpy.cross(outward, across), outward], -1)

        def cover(points):
            local = (_folded(points) - centre) @ axes
            distance = (length((local[..., :2] - offset) / radii) - 1) * min(radii)
            if below:
                distance = numpy.maximum(distance, local[..., 1] - below[0] - below[1] * local[..., 0])
            return _crisp(distance) * (abs(local[..., 2]) < max(radii) + 0.06)
        self.paints.append(Paint(colour, cover, glows=True))

    def eyes(self, x, y, size, iris, fierce=0, white="#ffffff"):
        """`fierce` lowers the lids towards the nose."""
        centre, radii = self.front(x, y), numpy.array([size * 0.86, size])
        lid = (size * (1 - 0.62 * fierce), 0.55 * fierce if x else 0) if fierce else None
        look = numpy.array([-0.14 * size if x else 0, -0.04 * size])
        self._oval(centre, (0, 0), radii + 0.018, INK, lid and (lid[0] + 0.03, lid[1]))
        self._oval(centre, (0, 0), radii, white, lid)
        self._oval(centre, look, radii * 0.76, iris, lid)
        self._oval(centre, look, radii * 0.47, INK, lid)
        self._oval(centre, look + size * numpy.array([0.24, 0.3 - 0.25 * fierce]), radii * 0.24, "#ffffff")

    def smile(self, y, width, rise=0.05):
        self.line([(0, y), (width * 0.6, y - 0.01), (width, y + rise)], 0.016)

    def mouth(self, y, width, height, teeth=0, bone="head"):
        """An open mouth that hangs from y, with a row of teeth on each side."""
        centre, radii = self.front(0, y), numpy.array([width, height])
        self._oval(centre, (0, 0), radii + 0.015, INK, (0.015, 0))
        self._oval(centre, (0, 0), radii, "#5c1030", (0, 0))
        self._oval(centre, (0, -height * 0.68), radii * (0.5, 0.3), "#ff6f8e")
        for x in numpy.linspace(0, width * 0.85, 2 * teeth + 1)[1::2] if teeth > 1 else [width * 0.6] * teeth:
            root = self.front(x, y + 0.01)
            self.horn(bone, [root, root + (0, -height * 0.5, 0.02)], min(height * 0.2, 0.075), "#ffffff")


def _folded(points):
    return numpy.concatenate([abs(points[..., :1]), points[..., 1:]], -1)
