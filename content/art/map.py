"""The world map: the painted continents, the plates, rings and stars of the locations, their pictures, and the
markers of the player and the resource spots."""

import math
import random
from collections import Counter

from game.config import checked_tables, unknown_names
from mistakes import FOUND
from style import (at, badge, circle, dark, halo, hex_of, light, mix, rect, shaded, shape, stroke, symbol)


# The continent pictures are this many points; the positions file stretches them to the continent's map units.
PLAN = (680, 397)
# The location artwork is authored at this size and drawn at 0.35 on the map.
PLATE = (114, 119)
DISC = (57, 37, 31)  # Centre and radius of a location's picture on its plate.
RING_PIVOT = (57, 0)
RING_RADII = (69.5, 79.5)
START_ANGLE, DELTA_ANGLE = 0.635, 1.28

ARENA_LOOKS = {  # Sky, ground, accent, and the symbols that the locations of a continent on that arena take in turn.
    "meadow": ("#7fd0ff", "#4cc93f", "#ffd23a", ("clover", "earth", "flag")),
    "lagoon": ("#8fe3ff", "#2fa8ff", "#f4e2a1", ("water", "wave", "tornado")),
    "canyon": ("#ffb36b", "#c4622d", "#ffd23a", ("fire", "volcano", "rock")),
    "cavern": ("#3b2a6b", "#6a4cc0", "#4fd8ff", ("gem", "moon", "eye")),
}


def arc_path(cx, cy, inner, outer, start, end, steps=24):
    """A ring segment about (cx, cy); angles are radians from straight down, turning towards the left."""
    def point(radius, angle):
        return cx - radius * math.sin(angle), cy + radius * math.cos(angle)
    angles = [start + (end - start) * i / steps for i in range(steps + 1)]
    outer_points = [point(outer, a) for a in angles]
    inner_points = [point(inner, a) for a in reversed(angles)]
    return "M" + "L".join(f"{x:.2f} {y:.2f}" for x, y in outer_points + inner_points) + "Z"


def plate(colour, locked):
    cx, cy, r = DISC
    face = "grey" if locked else colour
    # The rings stay within the plate's top edge, which lies only r + 6 above the centre.
    body = (circle(cx, cy, r + 5, dark(face, 0.55), stroke(width=1.6))
            + circle(cx, cy, r + 3.6, shaded(face), stroke(width=1))
            + circle(cx, cy, r + 1, hex_of("night"), stroke(dark(face, 0.3), 1.2)))
    if not locked:
        body += circle(cx, cy, r + 4.4, extra=stroke("cyan", 1, 0.8) + ' filter="url(#glow)"')
    # A gleam along the upper part of the ring.
    gleam, spread = r + 2.3, math.radians(20)
    left, right, top = cx - gleam * math.cos(spread), cx + gleam * math.cos(spread), cy - gleam * math.sin(spread)
    return body + f'<path d="M{left:.2f} {top:.2f}A{gleam} {gleam} 0 0 1 {right:.2f} {top:.2f}" fill="none" ' \
                  f'{stroke("#ffffff", 1.2, 0.25)}/>'


def dungeon_plate(locked):
    cx, cy, r = DISC
    face = "grey" if locked else "purple"
    # Flat at the top and bottom, so that no corner reaches past the plate's top edge.
    points = " ".join(f"{cx + (r + 9) * math.cos(i * math.pi / 3):.2f},"
                      f"{cy + (r + 9) * math.sin(i * math.pi / 3):.2f}" for i in range(6))
    inner = " ".join(f"{cx + (r + 3) * math.cos(i * math.pi / 3):.2f},"
                     f"{cy + (r + 3) * math.sin(i * math.pi / 3):.2f}" for i in range(6))
    glow = "" if locked else f'<polygon points="{points}" fill="none" {stroke("pink", 1.2, 0.8)} filter="url(#glow)"/>'
    return (f'<polygon points="{points}" fill="{shaded(face)}" {stroke(width=1.6)}/>'
            + f'<polygon points="{inner}" fill="{hex_of("night")}" {stroke(dark(face, 0.3), 1.2)}/>' + glow)


def scene(arena, number, turn, boss=False):
    """A location's picture: a little landscape in a disc, in the colours of its arena, with the symbol of its turn
    among the continent's locations on that arena."""
    cx, cy, r = DISC
    sky, ground, accent, signs = ARENA_LOOKS[arena]
    sign = signs[turn % len(signs)]
    rng = random.Random(f"{arena}{number}{boss}")
    clip = f'<clipPath id="disc"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>'
    hills = "".join(f'<ellipse cx="{cx - 30 + i * 22 + rng.uniform(-5, 5):.1f}" cy="{cy + 14 + rng.uniform(-4, 4):.1f}" '
                    f'rx="{rng.uniform(16, 24):.1f}" ry="{rng.uniform(9, 14):.1f}" fill="{mix(ground, "#000000", 0.1 * i)}"/>'
                    for i in range(4))
    body = (rect(cx - r, cy - r, 2 * r, 2 * r, 0, f'url(#{sky.lstrip("#")})')
            + halo(cx + 12, cy - 14, 12, "#fff4c0", 0.8) + hills
            + rect(cx - r, cy + 16, 2 * r, r, 0, dark(ground, 0.2)))
    body += symbol("neutral" if boss else sign, cx, cy - 2, 30 if boss else 24, "red" if boss else accent)
    return clip + f'<g clip-path="url(#disc)">{body}</g>' + circle(cx, cy, r, extra=stroke(width=1.2))


def location_shadow():
    cx, cy, r = DISC
    return f'<ellipse cx="{cx}" cy="{cy + r + 8}" rx="{r + 8}" ry="9" fill="#000" opacity="0.45" filter="url(#blur)"/>'


def star(colour, locked):
    face = "grey" if locked else colour
    return symbol("star", 19, 19, 36, face) + ("" if locked else halo(19, 19, 17, "yellow", 0.35))


def environment(out):
    width, height = PLATE
    out.sprite("map/environment/stage_icon_circle", width, height, plate("blue", False))
    out.sprite("map/environment/stage_icon_circle_locked", width, height, plate("blue", True))
    out.sprite("map/environment/dungeon_icon_circle", width, height, dungeon_plate(False))
    out.sprite("map/environment/dungeon_icon_circle_locked", width, height, dungeon_plate(True))
    out.sprite("map/environment/stage_icon_shadow", width + 24, height,
               f'<ellipse cx="{DISC[0] + 12}" cy="{DISC[1] + DISC[2] + 4}" rx="{DISC[2] + 12}" ry="10" fill="#000" '
               'opacity="0.5" filter="url(#blur)"/>')
    # The ring's track lies under the plate in a box at (10, 55); its pivot is 55 above that box.
    track = arc_path(47, -55, RING_RADII[0] - 1, RING_RADII[1] + 1, -(START_ANGLE - DELTA_ANGLE) + 0.05,
                     -START_ANGLE - 0.05)
    out.sprite("map/environment/stage_icon_circle_progress_bar_back", 94, 30,
               f'<path d="{track}" fill="{hex_of("night")}" {stroke(width=1.2)}/>')
    # One segment: its right edge is the pivot's vertical, its top lies 69.5 below the pivot.
    segment = arc_path(11, -RING_RADII[0], RING_RADII[0] + 1, RING_RADII[1] - 1, 0.0, DELTA_ANGLE / 10 + 0.01, 4)
    out.sprite("map/environment/stage_icon_circle_progress_bar", 11, 10,
               f'<path d="{segment}" fill="{shaded("yellow")}" {stroke("gold", 0.5)}/>')
    for name in ("NE", "N", "NW"):
        out.sprite(f"map/environment/stage_icon_star_{name}", 38, 38, star("yellow", False))
        out.sprite(f"map/environment/stage_icon_star_{name}_locked", 38, 38, star("yellow", True))
    out.sprite("map/environment/stage_info_circle", 16, 16, badge(16, "navy"))
    out.sprite("map/environment/new_stick", 4, 16, rect(1, 0, 2, 16, 1, shaded("brown"), stroke(width=0.5)))
    out.sprite("map/environment/new_sign", 16, 10, rect(0.5, 0.5, 15, 9, 2.5, shaded("red"), stroke(width=0.7)),
               insets=4)
    # Drawn at the map's scale around the plate, which it overhangs by 1.5 on each side.
    ring_w, ring_h = PLATE[0] * 0.35 + 3, DISC[1] * 0.7 + 12
    out.sprite("map/environment/glow_circle", ring_w, ring_h,
               circle(ring_w / 2, ring_h / 2, ring_h / 2 - 2, extra=stroke("cyan", 2.4) + ' filter="url(#glow)"')
               + circle(ring_w / 2, ring_h / 2, ring_h / 2 - 2, shaded("cyan", "-halo"), 'opacity="0.35"'))


def locators(out):
    out.sprite("map/locator/back", 42, 60,
               shape("M21 59C14 46 3 38 3 22A18 18 0 0 1 39 22C39 38 28 46 21 59Z", "navy")
               + '<path d="M21 57C15 46 5 38 5 22A16 16 0 0 1 37 22" fill="none" '
               f'{stroke("cyan", 1, 0.8)} filter="url(#glow)"/>')
    out.sprite("map/locator/back_shadow", 30, 12, '<ellipse cx="15" cy="6" rx="13" ry="4.5" fill="#000" opacity="0.5" '
                                               'filter="url(#blur)"/>')
    out.sprite("map/locator/reflection_ring", 40, 40,
               circle(20, 20, 17, extra=stroke("#ffffff", 1.4, 0.5))
               + '<path d="M7 14A15 15 0 0 1 26 5" fill="none" ' + stroke("#ffffff", 2.2, 0.7) + "/>")
    out.sprite("map/locator/level_bar", 20, 10, rect(0.5, 0.5, 19, 9, 4.5, shaded("navy"), stroke(width=0.6)),
               insets=5)
    for side, colour in (("p", "blue"), ("e", "purple")):
        out.sprite(f"map/locator/level_icon_{side}", 11, 11, symbol("star", 5.5, 5.5, 10.5, colour))
    out.sprite("map/locator/spot_locator", 27, 40,
               shape("M13.5 39C9 31 1.5 26 1.5 14A12 12 0 0 1 25.5 14C25.5 26 18 31 13.5 39Z", "white"))
    out.sprite("map/locator/spot_locator_shadow", 26, 10,
               '<ellipse cx="13" cy="5" rx="11" ry="3.5" fill="#000" opacity="0.5" filter="url(#blur)"/>')
    out.sprite("map/locator/locator_spot_gold", 22, 20, rect(0.5, 0.5, 21, 19, 9, shaded("gold"), stroke(width=0.6)))
    out.sprite("map/locator/locator_spot_quorbide", 22, 20, rect(0.5, 0.5, 21, 19, 9, shaded("cyan"), stroke(width=0.6)))


def spot_picture(colour):
    crystals = "".join(at(x, y, shape("M0 -12L5 -2L0 8L-5 -2Z", colour), turn=turn)
                       for x, y, turn in ((15, 18, -18), (24, 15, 6), (31, 21, 24)))
    return ('<ellipse cx="23" cy="29" rx="17" ry="5.5" fill="#000" opacity="0.4" filter="url(#blur)"/>'
            + halo(23, 18, 18, colour, 0.6) + crystals)


def resources(out):
    out.sprite("map/resources/spot_free", 46, 36, spot_picture("cyan"))
    out.sprite("map/resources/spot_premium", 46, 36, spot_picture("gold"))


def observatory():
    return ('<ellipse cx="28" cy="50" rx="24" ry="6" fill="#000" opacity="0.35" filter="url(#blur)"/>'
            + shape("M12 50V24H44V50Z", "steel") + shape("M8 26A20 20 0 0 1 48 26Z", "white")
            + shape("M30 12L44 4L46 8L33 15Z", "gold") + rect(25, 36, 7, 14, 2, shaded("night"), stroke(width=0.6))
            + circle(20, 32, 2.5, hex_of("yellow")) + circle(37, 32, 2.5, hex_of("yellow")))


def cloud():
    return "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#ffffff" opacity="0.85"/>'
                   for x, y, rx, ry in ((20, 22, 16, 10), (36, 16, 16, 12), (50, 23, 14, 9), (34, 26, 22, 8)))


def lighthouse():
    return ('<ellipse cx="20" cy="56" rx="18" ry="5" fill="#000" opacity="0.35" filter="url(#blur)"/>'
            + shape("M12 56L15 16H25L28 56Z", "white") + rect(13.5, 30, 13, 5, 0, hex_of("red"))
            + rect(13, 44, 14, 5, 0, hex_of("red")) + shape("M13 16H27L24 8H16Z", "red")
            + halo(20, 12, 14, "yellow", 0.9))


DECORATIONS = {"Nova's Observatory": (56, 56, observatory), "Drifting Cloud": (70, 36, cloud),
               "Old Lighthouse": (40, 60, lighthouse)}


def tree(x, y, rng):
    size = rng.uniform(6, 10)
    canopy = rng.choice(["#2d7a2a", "#36902f", "#276b25"])
    return (f'<ellipse cx="{x:.1f}" cy="{y + size * 0.9:.1f}" rx="{size:.1f}" ry="{size * 0.35:.1f}" fill="#000" '
            'opacity="0.25"/>'
            + rect(x - 1.2, y, 2.4, size * 0.9, 0.8, hex_of("brown"))
            + circle(x, y - size * 0.2, size, shaded(canopy.lstrip("#")), stroke(width=0.7))
            + circle(x - size * 0.35, y - size * 0.55, size * 0.35, "#ffffff", 'opacity="0.16"'))


def rock(x, y, rng):
    size = rng.uniform(5, 10)
    points = [(x + size * math.cos(a) * rng.uniform(0.7, 1.1), y + size * 0.7 * math.sin(a) * rng.uniform(0.7, 1.1))
              for a in [i * math.pi / 3 for i in range(6)]]
    path = "M" + "L".join(f"{px:.1f} {py:.1f}" for px, py in points) + "Z"
    return (f'<ellipse cx="{x:.1f}" cy="{y + size * 0.6:.1f}" rx="{size:.1f}" ry="{size * 0.3:.1f}" fill="#000" '
            'opacity="0.3"/>' + shape(path, "#4a3a34")
            + f'<path d="M{x - size * 0.5:.1f} {y - size * 0.3:.1f}L{x:.1f} {y - size * 0.6:.1f}" fill="none" '
              f'{stroke("#ffffff", 0.8, 0.25)}/>')


def terrain(continent):
    """A painted island: sea, coast, meadows, forests, mountains, and the paths between the locations."""
    width, height = PLAN
    rng = random.Random(continent["id"])
    sx, sy = width / continent["size"][0], height / continent["size"][1]
    volcanic = continent["id"] != "1_1"
    sea, land, high = ("#1c5a8f", "#3f9a3a", "#8a6b4a") if not volcanic else ("#173a66", "#6b5a4a", "#3d2c2a")
    body = [f'<radialGradient id="sea" cx="0.5" cy="0.45" r="0.8"><stop offset="0" stop-color="{light(sea, 0.25)}"/>'
            f'<stop offset="1" stop-color="{dark(sea, 0.35)}"/></radialGradient>',
            rect(0, 0, width, height, 0, "url(#sea)")]
    for i in range(60):  # Glints on the water.
        x, y = rng.uniform(0, width), rng.uniform(0, height)
        body.append(f'<path d="M{x:.1f} {y:.1f}q4 -2 8 0" fill="none" {stroke("#ffffff", 0.8, 0.25)}/>')

    def blob(cx, cy, rx, ry, wobble, points=28, source=None):
        coords = []
        for i in range(points):
            angle = 2 * math.pi * i / points
            factor = 1 + (source or rng).uniform(-wobble, wobble)
            coords.append((cx + rx * factor * math.cos(angle), cy + ry * factor * math.sin(angle)))
        path = f"M{coords[0][0]:.1f} {coords[0][1]:.1f}"
        for i in range(points):
            x1, y1 = coords[i]
            x2, y2 = coords[(i + 1) % points]
            path += f"Q{x1:.1f} {y1:.1f} {(x1 + x2) / 2:.1f} {(y1 + y2) / 2:.1f}"
        return path + "Z"

    islands = [(width * 0.5, height * 0.52, width * 0.47, height * 0.44)] if not volcanic else [
        (width * 0.3, height * 0.55, width * 0.27, height * 0.38), (width * 0.72, height * 0.45, width * 0.25,
                                                                     height * 0.36)]
    # A location set out by the coast stands on a cape of its own, drawn first, so that the island's beach joins it.
    # Its shape draws on a generator of its own, so that the rest of the island looks as it did.
    half = (PLATE[0] * 0.35 / 2, PLATE[1] * 0.35 * 0.35)
    for entry in continent["location"]:
        x, y = (entry["at"][0] + half[0]) * sx, (entry["at"][1] + half[1]) * sy
        if any(((x - cx) / (rx * 0.92)) ** 2 + ((y - cy) / (ry * 0.88)) ** 2 < 1 for cx, cy, rx, ry in islands):
            continue
        cape = random.Random(f'{continent["id"]} {entry["kind"]} {entry["number"]}')
        # Reaching from the island's middle out past the location.
        cx, cy = islands[0][0], islands[0][1]
        mx, my = x + (x - cx) * 0.04, y + (y - cy) * 0.04
        shore = blob(mx, my, 44, 34, 0.1, source=cape)
        body.append(f'<path d="{shore}" fill="#f0dc9a" {stroke(dark("#f0dc9a", 0.4), 1)}/>')
        body.append(f'<path d="{blob(mx, my, 36, 27, 0.08, source=cape)}" fill="{shaded(land.lstrip("#"))}"/>')
    for cx, cy, rx, ry in islands:
        coast = blob(cx, cy, rx, ry, 0.08)
        body.append(f'<path d="{coast}" fill="#f0dc9a" {stroke(dark("#f0dc9a", 0.5), 1.2)} '
                    'transform="translate(0 3)" opacity="0.6"/>')
        body.append(f'<path d="{coast}" fill="#f0dc9a" {stroke(dark("#f0dc9a", 0.4), 1)}/>')
        body.append(f'<path d="{blob(cx, cy, rx * 0.92, ry * 0.88, 0.07)}" fill="{shaded(land.lstrip("#"))}"/>')
        body.append(f'<path d="{blob(cx, cy - ry * 0.1, rx * 0.6, ry * 0.5, 0.12)}" fill="{light(land, 0.12)}" '
                    'opacity="0.7"/>')
    # Mountains along the top, forests in between, lava or lakes.
    for i in range(14):
        x = rng.uniform(width * 0.12, width * 0.9)
        y = rng.uniform(height * 0.12, height * 0.4)
        size = rng.uniform(18, 34)
        body.append(shape(f"M{x - size:.1f} {y + size * 0.6:.1f}L{x:.1f} {y - size * 0.6:.1f}"
                          f"L{x + size:.1f} {y + size * 0.6:.1f}Z", high.lstrip("#") if False else high))
        body.append(f'<path d="M{x - size * 0.3:.1f} {y - size * 0.15:.1f}L{x:.1f} {y - size * 0.6:.1f}'
                    f'L{x + size * 0.3:.1f} {y - size * 0.15:.1f}Z" fill="{"#ff7a2e" if volcanic else "#ffffff"}" '
                    'opacity="0.85"/>')
    for i in range(70):
        x = rng.uniform(width * 0.1, width * 0.9)
        y = rng.uniform(height * 0.3, height * 0.88)
        body.append(rock(x, y, rng) if volcanic else tree(x, y, rng))
    if volcanic:
        lava = (f"M{width * 0.75:.1f} {height * 0.3:.1f}Q{width * 0.7:.1f} {height * 0.5:.1f} "
                f"{width * 0.78:.1f} {height * 0.62:.1f}T{width * 0.86:.1f} {height * 0.9:.1f}")
        body.append(f'<path d="{lava}" fill="none" {stroke("red", 7, 0.6)} filter="url(#glow)"/>')
        body.append(f'<path d="{lava}" fill="none" {stroke("orange", 3.5)}/>')
        body.append(f'<path d="{blob(width * 0.75, height * 0.3, 26, 16, 0.15)}" fill="{shaded("orange")}" '
                    f'{stroke("red", 1)} filter="url(#glow)"/>')
        body.append(halo(width * 0.75, height * 0.28, 40, "orange", 0.5))
    else:
        river = (f"M{width * 0.55:.1f} {height * 0.2:.1f}Q{width * 0.5:.1f} {height * 0.45:.1f} "
                 f"{width * 0.45:.1f} {height * 0.72:.1f}T{width * 0.3:.1f} {height * 0.98:.1f}")
        body.append(f'<path d="{river}" fill="none" {stroke(dark("water", 0.2), 9)}/>')
        body.append(f'<path d="{river}" fill="none" {stroke("water", 6)}/>')
        body.append(f'<path d="{river}" fill="none" {stroke("#ffffff", 1, 0.35)} stroke-dasharray="4 9"/>')
        body.append(f'<path d="{blob(width * 0.45, height * 0.72, 34, 16, 0.15)}" fill="{shaded("water")}" '
                    f'{stroke(dark("water"), 1)}/>')
        for i in range(40):  # Flowers in the meadows.
            x, y = rng.uniform(width * 0.15, width * 0.85), rng.uniform(height * 0.45, height * 0.9)
            body.append(circle(x, y, 1.2, rng.choice(["#ffd23a", "#ff5fb4", "#ffffff"]), 'opacity="0.85"'))

    # The road from location to location, through each icon's middle.
    points = [((entry["at"][0] + half[0]) * sx, (entry["at"][1] + half[1]) * sy) for entry in continent["location"]]
    if points:
        road = f"M{points[0][0]:.1f} {points[0][1]:.1f}" + "".join(
            f"Q{(a[0] + b[0]) / 2 + rng.uniform(-20, 20):.1f} {(a[1] + b[1]) / 2 + rng.uniform(-20, 20):.1f} "
            f"{b[0]:.1f} {b[1]:.1f}" for a, b in zip(points, points[1:]))
        body.append(f'<path d="{road}" fill="none" {stroke("#5a3b1e", 7, 0.6)}/>')
        body.append(f'<path d="{road}" fill="none" {stroke("#f4e2b8", 4)} stroke-dasharray="7 5"/>')
    return "".join(body)


def build(out, mistakes=FOUND):
    tables = checked_tables()
    # A table with a mistake makes nothing; nor does a world whose arenas or decorations have no drawing.
    if tables is None or unknown_names(mistakes, tables["world"], {"location": ("arena", ARENA_LOOKS),
                                                                    "decoration": ("name", DECORATIONS)}):
        return
    environment(out)
    locators(out)
    resources(out)
    for continent in tables["world"]["continent"]:
        cid = continent["id"]
        out.sprite(f"map_{cid}/plan", *PLAN, terrain(continent))
        atlas = f"locations_{cid}"
        turns = Counter()
        for location in continent["location"]:
            kind = location["kind"]
            name = f"{kind}_{cid}_{location['number']}"
            picture = scene(location["arena"], location["number"], turns[location["arena"]], boss=kind == "boss")
            turns[location["arena"]] += 1
            out.sprite(f"{atlas}/default/{name}", *PLATE, picture)
            out.copy(f"{atlas}/icon/{name}", f"{atlas}/default/{name}", grey=True)
            out.sprite(f"{atlas}/shadow/{name}", *PLATE, location_shadow())
        for number, decoration in enumerate(continent["decoration"], 1):
            width, height, draw = DECORATIONS[decoration["name"]]
            out.sprite(f"{atlas}/default/decoration_{cid}_{number}", width, height, draw())
            out.copy(f"{atlas}/icon/decoration_{cid}_{number}", f"{atlas}/default/decoration_{cid}_{number}")
