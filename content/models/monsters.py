"""The monsters' bodies. tools/content/modelling/creature.py explains the words."""

from math import cos, sin

from cache import cached_map
from modelling.creature import INK, SIDE, Creature
from modelling.monster import make_monster

SIDE_COLOURS = {"p": "#45b6ff", "e": "#c06bff"}
IVORY = "#fff3d6"


def cindercub():
    fur, cream, soot = "#ff7a2e", "#ffe2b0", "#7a2a1c"
    c = Creature(body=(0, 0.45, -0.2), head=(0, 0.75, 0.15), tail=(0, 0.55, -0.55), arm=(0.22, 0.5, 0.2),
                 leg=(0.26, 0.4, -0.35), ear=(0.3, 1.25, 0.2))
    c.blob("body", (0, 0.5, -0.1), (0.3, 0.28, 0.46), fur)
    c.blob("head", (0, 1.0, 0.28), (0.46, 0.38, 0.38), fur)
    c.blob("head", (0, 0.88, 0.58), (0.17, 0.11, 0.12), cream)
    c.limb("arm", (0.2, 0.45, 0.2), (0.23, 0.11, 0.3), 0.1, 0.11, fur)
    c.limb("leg", (0.24, 0.4, -0.36), (0.29, 0.11, -0.36), 0.15, 0.11, fur)
    c.limb("tail", (0, 0.55, -0.55), (0, 0.8, -0.85), 0.05, 0.05, soot)
    c.patch((0, 0.5, 0.35), (0.17, 0.26, 0.25), cream)
    c.patch((0, -0.1, 0), (2, 0.28, 2), soot)
    c.eyes(0.2, 1.05, 0.115, "#2fa86a")
    c.mouth(0.85, 0.1, 0.08, teeth=1)
    c.ball("head", c.front(0, 0.94), (0.055, 0.04, 0.04), INK)
    c.leaf("ear", [(0.26, 1.2, 0.22), (0.56, 1.62, 0.2)], 0.17, fur, soot, thickness=0.45)
    c.leaf("head", [(0.36, 0.92, 0.3), (0.68, 0.84, 0.22)], 0.11, cream)
    c.flame("head", (0, 1.3, 0.3), 0.42)
    c.flame("tail", (0, 0.78, -0.86), 0.7)
    c.gem("body", 0, 0.52)
    return c


def pyrowing():
    scales, belly = "#e8402f", "#ffd27a"
    c = Creature(body=(0, 0.5, 0), head=(0, 1.2, 0.1), tail=(0, 0.45, -0.3), arm=(0.27, 0.95, 0.15),
                 leg=(0.25, 0.45, 0), wing=(0.2, 1.05, -0.2), ear=(0.2, 1.65, 0.05))
    c.blob("body", (0, 0.66, 0), (0.34, 0.42, 0.33), scales)
    c.limb("body", (0, 0.9, 0.02), (0, 1.3, 0.12), 0.17, 0.13, scales)
    c.blob("head", (0, 1.5, 0.18), (0.32, 0.27, 0.3), scales)
    c.blob("head", (0, 1.39, 0.48), (0.19, 0.13, 0.22), scales)
    c.limb("arm", (0.28, 0.92, 0.14), (0.38, 0.78, 0.4), 0.06, 0.06, scales)
    c.limb("leg", (0.27, 0.42, 0), (0.32, 0.12, 0.02), 0.16, 0.09, scales)
    c.blob("leg", (0.33, 0.08, 0.14), (0.12, 0.07, 0.18), scales)
    c.limb("tail", (0, 0.4, -0.3), (0, 0.36, -0.95), 0.16, 0.04, scales)
    c.patch((0, 0.72, 0.32), (0.24, 0.46, 0.26), belly)
    for y in (0.5, 0.64, 0.78):
        c.line([(0, y), (0.1, y), (0.2, y + 0.03)], 0.009, "#d9903a")
    c.eyes(0.17, 1.57, 0.1, "#ffb020", fierce=0.7)
    c.smile(1.35, 0.17, 0.04)
    c.horn("ear", [(0.17, 1.66, 0.1), (0.3, 1.8, -0.05), (0.27, 2.02, -0.2)], 0.08, IVORY)
    c.horn("wing", [(0.2, 1.05, -0.2), (0.55, 1.8, -0.3), (1.2, 1.85, -0.4)], 0.07, scales)
    for tip in ((1.32, 1.62), (1.3, 1.25), (1.08, 0.92), (0.72, 0.72)):
        c.leaf("wing", [(0.3, 1.2, -0.26), (0.62, 1.5, -0.34), (*tip, -0.42)], 0.2, "#ff5a22", "#ffd23a", glows=True, thickness=0.1)
    c.flame("tail", (0, 0.34, -0.98), 0.55)
    c.gem("body", 0, 0.98)
    return c


def magmaul():
    rock, dark = "#6b4a4a", "#453238"
    c = Creature(body=(0, 0.55, 0), head=(0, 1.3, 0.25), arm=(0.6, 1.35, 0), leg=(0.28, 0.5, -0.1))
    c.blob("body", (0, 1.12, -0.02), (0.55, 0.48, 0.42), rock)
    c.blob("body", (0, 0.62, -0.08), (0.34, 0.28, 0.3), rock)
    c.blob("head", (0, 1.42, 0.38), (0.3, 0.27, 0.28), dark)
    c.blob("arm", (0.66, 1.38, 0), 0.27, dark)
    c.limb("arm", (0.74, 1.25, 0), (0.9, 0.7, 0.2), 0.15, 0.19, rock)
    c.blob("arm", (0.9, 0.4, 0.32), (0.29, 0.3, 0.3), dark)
    c.limb("leg", (0.26, 0.5, -0.1), (0.34, 0.15, -0.05), 0.15, 0.17, dark)
    c.cracks("#ff9a24", 3.2)
    c.patch((0, 1.42, 0.55), (0.3, 0.27, 0.25), dark)
    c.eyes(0.135, 1.49, 0.085, "#ff7a1a", fierce=1, white="#ffe95a")
    c.mouth(1.33, 0.17, 0.1, teeth=2)
    c.horn("head", [(0.22, 1.56, 0.36), (0.52, 1.62, 0.46), (0.46, 1.95, 0.5)], 0.09, IVORY)
    c.horn("arm", [(0.74, 1.52, 0), (1.0, 1.88, -0.06)], 0.14, dark, "#ff7a2e")
    for x in (0.76, 0.9, 1.04):
        c.horn("arm", [(x, 0.4, 0.56), (x, 0.38, 0.78)], 0.07, "#ff7a2e", "#ffe95a", glows=True)
    c.flame("body", (0, 1.52, -0.15), 0.7)
    c.gem("body", 0, 0.98, 0.1)
    return c


def puddlefin():
    blue, fin, pale = "#35b4ff", "#2a78e8", "#d9f6ff"
    c = Creature(hovers=True, body=(0, 0.8, 0), head=(0, 0.8, 0), tail=(0, 0.8, -0.45), wing=(0.5, 0.72, 0.05))
    c.blob("body", (0, 0.8, 0.05), (0.56, 0.52, 0.56), blue)
    c.limb("tail", (0, 0.8, -0.35), (0, 0.86, -0.72), 0.22, 0.08, blue)
    c.mottle("#6fd0ff", 6, 0.45, lowest=0.95)
    c.patch((0, 0.3, 0.25), (0.62, 0.42, 0.7), pale)
    c.patch((0.4, 0.74, 0.45), 0.085, "#ff9ec4")
    c.eyes(0.25, 0.93, 0.155, "#1c4fb8")
    c.mouth(0.72, 0.12, 0.13)
    for rise in (0.16, -0.08, -0.3):
        c.leaf("wing", [(0.48, 0.72, 0.05), (1.02 - abs(rise) * 0.3, 0.72 + rise, -0.1)], 0.12, fin, pale)
    for rise in (0.55, 0.05, -0.42):
        c.leaf("tail", [(0, 0.86, -0.7), (0, 0.86 + rise, -1.25)], 0.19, fin, pale, facing=(1, 0, 0))
    for z, height in ((0.22, 0.44), (0, 0.5), (-0.22, 0.38)):
        c.leaf("body", [(0, 1.2, z), (0, 1.2 + height, z - 0.25)], 0.16, fin, pale, facing=(1, 0, 0), thickness=0.35)
    for centre, size in (((0.55, 1.42, 0.25), 0.1), ((0.7, 1.64, 0.2), 0.065), ((-0.62, 1.36, 0.1), 0.075)):
        c.ball("head", centre, size, pale, mirror=False)
    c.gem("body", 0, 1.14)
    return c


def shellsurge():
    crab, shell, pale = "#2f7fe0", "#27c2b4", "#e2f6ff"
    c = Creature(body=(0, 0.45, 0), head=(0, 0.55, 0.2), arm=(0.48, 0.58, 0.25), leg=(0.45, 0.45, -0.1))
    c.blob("head", (0, 0.62, 0.22), (0.52, 0.34, 0.4), crab)
    c.blob("body", (0, 0.92, -0.25), (0.6, 0.42, 0.52), shell)
    c.blob("body", (0, 1.3, -0.34), (0.38, 0.24, 0.34), shell)
    c.limb("arm", (0.5, 0.55, 0.25), (0.82, 0.6, 0.42), 0.07, 0.08, crab)
    c.blob("arm", (0.9, 0.76, 0.52), (0.22, 0.24, 0.22), crab)
    c.patch((0, 0.25, 0.4), (0.5, 0.24, 0.5), pale)
    for y in (1.12, 1.42):
        c.patch((0, y, -0.3), (2, 0.045, 2), IVORY)
    c.eyes(0.21, 0.73, 0.12, "#ff9a24", fierce=0.6)
    c.smile(0.54, 0.17)
    c.horn("body", [(0, 1.45, -0.36), (0, 1.7, -0.4), (0, 1.95, -0.55)], 0.22, shell, IVORY)
    for angle in (0.5, 1.4, 2.4):
        x, z = sin(angle), cos(angle)
        c.horn("body", [(0.46 * x, 1.1, 0.4 * z - 0.27), (0.8 * x, 1.42, 0.7 * z - 0.27)], 0.11, IVORY, "#ff9ec4")
    c.horn("arm", [(0.98, 0.84, 0.54), (1.18, 1.2, 0.66), (0.9, 1.42, 0.74)], 0.17, crab, pale)
    c.horn("arm", [(0.8, 0.86, 0.58), (0.66, 1.08, 0.7), (0.8, 1.26, 0.74)], 0.11, crab, pale)
    for z in (0.1, -0.18, -0.46):
        c.horn("leg", [(0.36, 0.5, z), (0.86, 0.6, z), (0.8, 0, z - 0.05)], 0.1, crab, "#173f8f")
    c.gem("body", 0, 1.26, 0.08)
    return c


def tidewyrm():
    sea, fin, pale = "#2468d8", "#3fe0e0", "#d2f4ff"
    c = Creature(body=(0, 0.3, 0), head=(0, 1.4, 0), tail=(0, 0.2, -0.3), wing=(0.2, 0.9, 0.1), ear=(0.25, 1.68, 0.1))
    coil = [(0.55 * sin(i * 0.75), 0.2, 0.5 * cos(i * 0.75) - 0.25) for i in range(8)]
    for i, (start, end) in enumerate(zip(coil, coil[1:])):
        c.limb("root", start, end, 0.19 - i * 0.016, 0.174 - i * 0.016, sea, mirror=False)
    c.limb("body", (0, 0.25, 0.25), (0, 0.75, 0.2), 0.2, 0.2, sea)
    c.limb("body", (0, 0.75, 0.2), (0, 1.25, -0.08), 0.19, 0.15, sea)
    c.limb("head", (0, 1.25, -0.08), (0, 1.58, 0.08), 0.14, 0.15, sea)
    c.blob("head", (0, 1.68, 0.2), (0.3, 0.24, 0.3), sea)
    c.blob("head", (0, 1.58, 0.52), (0.18, 0.12, 0.25), sea)
    c.patch((0, 0.75, 0.4), (0.16, 0.72, 0.36), pale)
    for y in (0.35, 0.5, 0.65, 0.8):
        c.line([(0, y), (0.12, y + 0.02)], 0.009, "#7fb4e0")
    c.eyes(0.165, 1.75, 0.09, "#ffd23a", fierce=0.8)
    c.mouth(1.56, 0.13, 0.07, teeth=1)
    for tip in ((0.62, 2.08, -0.1), (0.78, 1.8, -0.1), (0.68, 1.5, -0.08)):
        c.leaf("ear", [(0.22, 1.68, 0.1), tip], 0.11, sea, fin)
    for y, z in ((1.86, 0.15), (1.7, -0.08), (1.3, -0.2), (0.95, -0.1)):
        c.leaf("head" if y > 1.5 else "body", [(0, y, z), (0, y + 0.34, z - 0.36)], 0.13, fin, pale, facing=(1, 0, 0))
    c.leaf("wing", [(0.16, 0.85, 0.15), (0.55, 0.95, 0.1), (0.82, 0.62, 0.05)], 0.16, sea, fin)
    c.horn("head", [(0.14, 1.58, 0.62), (0.5, 1.6, 0.66), (0.48, 1.2, 0.55)], 0.025, pale)
    for tip in ((-0.95, 0.75, 0.1), (-0.62, 0.82, 0.2)):
        c.leaf("root", [coil[-1], tip], 0.14, fin, pale, mirror=False)
    c.gem("head", 0, 1.86, 0.06)
    return c


def sproutle():
    bulb, leaf, lime = "#f3e7a8", "#3aa63a", "#a6ec52"
    c = Creature(body=(0, 0.3, 0), head=(0, 0.5, 0), arm=(0.42, 0.52, 0.1), leg=(0.2, 0.25, 0), ear=(0.02, 1.12, 0))
    c.blob("head", (0, 0.64, 0), (0.5, 0.46, 0.46), bulb)
    c.limb("head", (0, 0.95, 0), (0, 1.18, 0), 0.14, 0.04, lime)
    c.limb("arm", (0.45, 0.5, 0.1), (0.66, 0.42, 0.22), 0.06, 0.07, bulb)
    c.blob("leg", (0.23, 0.1, 0.08), (0.14, 0.1, 0.19), "#9a6236")
    c.patch((0, 1.25, -0.1), (0.72, 0.4, 0.75), "#7fd348")
    c.patch((0.33, 0.54, 0.36), 0.08, "#ffab8e")
    c.eyes(0.2, 0.7, 0.125, "#7a4a1c")
    c.mouth(0.52, 0.09, 0.09)
    c.leaf("ear", [(0.02, 1.14, 0), (0.25, 1.65, 0), (0.85, 1.5, 0.05)], 0.22, leaf, lime, facing=(-0.2, 0.5, 1))
    c.horn("head", [(0, 1.15, 0), (0, 1.62, -0.04)], 0.05, leaf)
    for petal in range(5):
        x, y = sin(petal * 1.257), cos(petal * 1.257)
        c.leaf("head", [(0, 1.6, 0), (0.24 * x, 1.6 + 0.24 * y, 0.04)], 0.08, "#ff6fb0", "#ffd9ea", mirror=False)
    c.ball("head", (0, 1.6, 0.04), 0.065, SIDE, glows=True)
    return c


def thornback():
    hide, moss, snout = "#a4713f", "#3f9a3a", "#f0b79a"
    c = Creature(body=(0, 0.55, -0.3), head=(0, 0.7, 0.25), tail=(0, 0.7, -0.75), arm=(0.32, 0.5, 0.2),
                 leg=(0.34, 0.5, -0.5), ear=(0.3, 1.0, 0.4))
    c.blob("body", (0, 0.75, -0.2), (0.54, 0.48, 0.64), hide)
    c.blob("head", (0, 0.72, 0.42), (0.4, 0.36, 0.34), hide)
    c.limb("head", (0, 0.6, 0.6), (0, 0.58, 0.76), 0.14, 0.13, snout)
    c.limb("arm", (0.32, 0.45, 0.18), (0.35, 0.12, 0.22), 0.13, 0.11, hide)
    c.limb("leg", (0.34, 0.45, -0.52), (0.37, 0.12, -0.54), 0.15, 0.11, hide)
    c.patch((0, 1.2, -0.3), (0.8, 0.52, 0.85), moss)
    c.patch((0, -0.1, 0), (2, 0.25, 2), "#4a3020")
    c.patch((0.06, 0.6, 0.9), (0.03, 0.045, 0.1), INK)
    c.eyes(0.21, 0.84, 0.095, "#c0392b", fierce=0.7)
    c.horn("head", [(0.17, 0.5, 0.66), (0.4, 0.48, 0.82), (0.38, 0.82, 0.88)], 0.065, IVORY)
    c.leaf("ear", [(0.28, 0.95, 0.42), (0.62, 1.2, 0.42)], 0.11, hide, snout, thickness=0.4)
    for row, z in enumerate((0.15, -0.12, -0.4, -0.64)):
        for angle in ((0, 0.7, 1.3), (0.35, 1.0))[row % 2]:
            x, y, reach = sin(angle), cos(angle), 1 - abs(z + 0.15) * 0.35
            c.horn("body", [(0.42 * x * reach, 0.75 + 0.38 * y * reach, z), (x * reach, 0.8 + 0.95 * y * reach, z * 1.5 - 0.2)],
                   0.13, moss, "#e4ff7a")
    c.leaf("tail", [(0, 0.7, -0.8), (0, 1.0, -1.2)], 0.12, moss, facing=(1, 0, 0))
    c.gem("head", 0, 0.98, 0.06)
    return c


def mossgolem():
    stone, moss, bark = "#98a0a6", "#58b43c", "#7a5230"
    c = Creature(body=(0, 0.6, 0), head=(0, 1.4, 0.05), arm=(0.52, 1.3, 0), leg=(0.26, 0.6, 0), ear=(0.18, 1.82, 0))
    c.blob("body", (0, 1.0, 0), (0.48, 0.46, 0.38), stone)
    c.blob("head", (0, 1.6, 0.12), (0.33, 0.28, 0.3), stone)
    c.blob("arm", (0.62, 1.3, 0), (0.24, 0.2, 0.24), moss)
    c.limb("arm", (0.7, 1.15, 0), (0.84, 0.62, 0.14), 0.11, 0.21, stone)
    c.limb("leg", (0.25, 0.6, 0), (0.32, 0.2, 0.03), 0.14, 0.21, stone)
    c.mottle("#7c858e", 5, 0.25)
    c.mottle(moss, 3, 0.22, lowest=0.5)
    c.patch((0, 1.58, 0.4), (0.28, 0.2, 0.2), "#b4bcc0")
    c.patch((0, 1.98, 0), (0.6, 0.24, 0.6), moss)
    c.eyes(0.14, 1.62, 0.08, "#4cc93f", fierce=0.3, white="#eaffb0")
    c.smile(1.46, 0.12, 0.02)
    c.horn("ear", [(0.16, 1.78, 0.05), (0.45, 1.9, 0), (0.5, 2.2, 0)], 0.06, bark)
    for tip in ((0.78, 2.25, 0.05), (0.32, 2.36, 0.05), (0.76, 1.95, 0.08)):
        c.leaf("ear", [(0.46, 2.05, 0.02), tip], 0.1, moss, "#c4f45a")
    c.horn("arm", [(0.68, 1.42, 0.05), (0.72, 1.68, 0.05)], 0.05, IVORY, mirror=False)
    c.ball("arm", (0.72, 1.62, 0.05), (0.15, 0.075, 0.15), "#ee4545", mirror=False)
    c.gem("body", 0, 1.05, 0.12)
    return c


def zapkit():
    fur, white, tips = "#f2f4ff", "#ffffff", "#3d5ad8"
    spark = "#ffd52e"
    c = Creature(body=(0, 0.3, 0), head=(0, 0.7, 0.05), tail=(0, 0.3, -0.25), arm=(0.16, 0.5, 0.15),
                 leg=(0.22, 0.25, 0), ear=(0.22, 1.2, 0.05))
    c.blob("body", (0, 0.42, 0), (0.25, 0.32, 0.25), fur)
    c.blob("head", (0, 0.96, 0.1), (0.41, 0.32, 0.33), fur)
    c.blob("head", (0, 0.86, 0.38), (0.11, 0.07, 0.12), white)
    c.limb("arm", (0.13, 0.45, 0.18), (0.13, 0.08, 0.28), 0.06, 0.07, fur)
    c.blob("leg", (0.27, 0.17, -0.02), (0.14, 0.17, 0.22), fur)
    c.patch((0, -0.1, 0), (2, 0.25, 2), tips)
    c.line([(0.24, 0.86), (0.36, 0.9)], 0.018, tips)
    c.eyes(0.18, 1.0, 0.11, "#18a8d8")
    c.smile(0.82, 0.08, 0.025)
    c.ball("head", c.front(0, 0.89), (0.04, 0.03, 0.03), INK)
    c.leaf("ear", [(0.2, 1.12, 0.05), (0.36, 1.45, 0), (0.68, 1.78, 0)], 0.2, fur, tips, thickness=0.35)
    c.leaf("ear", [(0.23, 1.18, 0.1), (0.36, 1.42, 0.07), (0.54, 1.6, 0.05)], 0.11, spark)
    for tip in ((0.42, 0.56, 0.22), (0.22, 0.42, 0.36), (0, 0.38, 0.4)):
        c.leaf("body", [(tip[0] * 0.3, 0.7, 0.18), tip], 0.1, spark, "#ff9a24", thickness=0.5)
    c.leaf("head", [(0, 1.2, 0.25), (0, 1.4, 0.3), (0, 1.5, 0.12)], 0.09, spark, thickness=0.7)
    for x, y in ((0, 1.25), (0.45, 1.05), (0.7, 0.65)):
        c.leaf("tail", [(0, 0.28, -0.2), (x * 0.5, 0.35, -0.75), (x, y, -0.7)], 0.17, tips, spark, thickness=0.7)
    c.gem("head", 0, 1.15, 0.05)
    return c


def stormowl():
    slate, cloud, spark = "#5563b8", "#eef2ff", "#ffd52e"
    c = Creature(body=(0, 0.4, 0), head=(0, 1.0, 0), tail=(0, 0.4, -0.3), wing=(0.4, 1.0, -0.05), leg=(0.2, 0.3, 0),
                 ear=(0.3, 1.55, 0.1))
    c.blob("body", (0, 0.7, 0), (0.44, 0.5, 0.4), slate)
    c.blob("head", (0, 1.3, 0.06), (0.48, 0.36, 0.4), slate)
    c.limb("leg", (0.2, 0.3, 0.03), (0.22, 0.08, 0.06), 0.09, 0.05, spark)
    c.patch((0, 0.62, 0.35), (0.32, 0.38, 0.3), cloud)
    c.patch((0.2, 1.3, 0.42), (0.24, 0.23, 0.25), cloud)
    for y in (0.45, 0.6):
        c.line([(0, y), (0.17, y + 0.09)], 0.018, slate)
    c.eyes(0.2, 1.31, 0.135, "#ffb81e", fierce=0.6)
    c.horn("head", [(0, 1.22, 0.42), (0, 1.22, 0.66), (0, 1.02, 0.6)], 0.08, "#ff9a24")
    c.leaf("ear", [(0.05, 1.42, 0.46), (0.4, 1.52, 0.36), (0.68, 1.95, 0.1)], 0.1, slate, spark, thickness=0.5)
    for tip in ((1.3, 1.5), (1.36, 1.14), (1.22, 0.8), (0.98, 0.54), (0.68, 0.38)):
        c.leaf("wing", [(0.36, 0.98, -0.05), (0.75, 1.1, -0.1), (*tip, -0.15)], 0.15, slate, cloud if tip[1] < 1.4 else spark)
    for x in (0, 0.28):
        c.leaf("tail", [(0, 0.45, -0.3), (x, 0.2, -0.9)], 0.14, slate, spark, facing=(0, 1, 0))
    for x in (0.1, 0.22, 0.34):
        c.horn("leg", [(0.22, 0.08, 0.06), (x, 0.02, 0.34)], 0.055, spark, INK)
    c.gem("body", 0, 0.84)
    return c


def gloomoth():
    dusk, fluff, wing, glow = "#54408f", "#e6dcff", "#7a4fd0", "#7dffe0"
    c = Creature(hovers=True, body=(0, 0.9, 0), head=(0, 1.1, 0.1), tail=(0, 0.75, -0.05), arm=(0.15, 0.85, 0.2),
                 wing=(0.12, 1.0, -0.15), ear=(0.12, 1.5, 0.2))
    c.blob("head", (0, 1.3, 0.16), (0.34, 0.28, 0.28), dusk)
    for angle in (0, 0.9, 1.8, 2.7):
        c.blob("body", (0.2 * sin(angle), 0.96, 0.18 * cos(angle) + 0.05), 0.11, fluff)
    c.limb("tail", (0, 0.7, 0), (0, 0.36, -0.2), 0.21, 0.08, dusk)
    for y in (0.62, 0.44):
        c.patch((0, y, 0), (1, 0.03, 1), glow, glows=True)
    c.eyes(0.16, 1.33, 0.115, "#e0409a")
    c.smile(1.17, 0.06, 0.02)
    c.leaf("ear", [(0.1, 1.5, 0.2), (0.14, 1.9, 0.25), (0.52, 1.98, 0.25)], 0.075, dusk, fluff)
    c.leaf("wing", [(0.1, 1.0, -0.15), (0.6, 1.4, -0.2), (1.3, 1.8, -0.3)], 0.4, wing, "#ff8fd8", thickness=0.06)
    c.leaf("wing", [(0.1, 0.95, -0.18), (0.65, 0.8, -0.24), (0.98, 0.22, -0.3)], 0.28, dusk, wing, thickness=0.08)
    for (x, y), size in (((0.72, 1.43), 0.17), ((0.6, 0.7), 0.1)):
        c.ball("wing", (x, y, -0.22), (size, size, 0.05), glow, glows=True)
        c.ball("wing", (x, y, -0.22), (size / 2, size / 2, 0.065), INK)
    c.horn("arm", [(0.14, 0.82, 0.15), (0.32, 0.74, 0.3), (0.16, 0.66, 0.42)], 0.045, dusk)
    c.gem("body", 0, 0.95, 0.06)
    return c


def boss_voidmaw():
    void, flesh, glow = "#3a2a6e", "#5a3fa0", "#ff4fd0"
    c = Creature(body=(0, 0.7, 0), head=(0, 1.0, 0), tail=(0, 0.7, -0.6), arm=(0.75, 1.15, 0.05), leg=(0.42, 0.6, 0),
                 ear=(0.5, 1.8, 0))
    c.blob("head", (0, 1.25, 0), (0.8, 0.74, 0.68), void)
    c.blob("body", (0, 0.78, 0.1), (0.66, 0.32, 0.6), flesh)
    c.limb("arm", (0.8, 1.15, 0.05), (1.14, 0.82, 0.3), 0.14, 0.19, flesh)
    c.limb("leg", (0.42, 0.55, 0), (0.52, 0.19, 0.05), 0.19, 0.2, void)
    c.limb("tail", (0, 0.65, -0.55), (0, 0.45, -1.2), 0.22, 0.06, void)
    c.mottle(flesh, 4, 0.35, lowest=1.2)
    c.eyes(0, 1.68, 0.17, glow, white="#fff0a8")
    c.eyes(0.4, 1.52, 0.13, glow, fierce=1, white="#fff0a8")
    c.mouth(1.25, 0.56, 0.46, teeth=3)
    for x, y in ((0.16, 0.8), (0.4, 0.9)):
        root = c.front(x, y)
        c.horn("body", [root, root + (0.02, 0.22, 0.06)], 0.07, "#ffffff")
    c.horn("ear", [(0.5, 1.72, 0), (1.15, 1.9, 0), (0.82, 2.55, 0.15)], 0.19, "#20163f", glow)
    for y, z in ((1.95, -0.05), (1.8, -0.42), (1.4, -0.62)):
        c.horn("head", [(0, y - 0.05, z), (0, y + 0.4, z * 1.5 - 0.1)], 0.14, "#20163f", glow)
    for x in (1.02, 1.16, 1.3):
        c.horn("arm", [(x * 0.5 + 0.57, 0.78, 0.4), (x, 0.74, 0.66), (x, 0.48, 0.68)], 0.065, IVORY)
    c.ball("arm", (1.02, 1.16, 0.16), 0.1, SIDE, glows=True)
    return c


BODIES = {body.__name__.title().replace("_", ""): body for body in (
    cindercub, pyrowing, magmaul, puddlefin, shellsurge, tidewyrm, sproutle, thornback, mossgolem, zapkit, stormowl,
    gloomoth, boss_voidmaw)}


def model(sku):
    return make_monster(BODIES[sku](), SIDE_COLOURS)


def build(out):
    for sku, (scene, labels, silhouette, looks) in zip(BODIES, cached_map(model, [(sku,) for sku in BODIES])):
        out.file(f"mk/monsters_new/{sku}.mk", scene)
        out.file(f"assets/properties/monsters/{sku}.properties", labels)
        for letter, (skin, portrait) in looks.items():
            name = f"{sku}_{letter}"
            # A fight shows a few skins of many, so each has a page of its own.
            out.texture3d("3d-monsters", f"3d-monsters/{name}", skin, page=name)
            # A monster's cards lie on a page of their own, so that a fight puts only its monsters' on the GPU.
            out.picture(f"monstercards/default/{name}", portrait, grey=f"monstercards/grey/{name}", page=sku)
            out.picture(f"monstercards/black/{name}", silhouette, page=sku)
