"""The 2D particle emitters: sparkles of the chest opening, currency rising from the map's spots, and the sparks of a
monster's element while a reward flies from its card."""

RARITY_SPARKS = {"gre": "7DFF6B", "blu": "5CC8FF", "yel": "FFE45C", "ora": "FF9A3C", "blk": "C9D2E8", "prp": "D678FF"}
CURRENCIES = ["free", "premium", "pvp", "external"]
ELEMENT_SPARKS = {"neutral": "E4DCFF", "fire": "FF8A3C", "earth": "8CFF5C", "water": "5CC8FF", "air": "FFE45C"}


def emitter(count, blend, fade_in, start, end, **ranges):
    """Colours are (RGB, alpha) and ranges (value, variance)."""
    lines = [f'<{name} value="{value}" variance="{variance}"/>' for name, (value, variance) in ranges.items()]
    lines += [f'<{name} value="{rgb}" alpha="{alpha}"/>' for name, (rgb, alpha) in [("startColor", start), ("endColor", end)]]
    body = "".join(f"  {line}\n" for line in lines)
    return f'<emitter maxParticles="{count}" blend="{blend}" fadeIn="{fade_in}">\n{body}</emitter>\n'


def build(out):
    for code, color in RARITY_SPARKS.items():
        out.file(f"assets/particles/rarity/{code}.pex", emitter(
            70, "add", 0.1, (color, 1), (color, 0.2), life=(0.9, 0.3), x=(0, 45), y=(0, 10), speed=(220, 120),
            angle=(-90, 50), gravityY=(200, 0), startSize=(30, 12), endSize=(4, 3), rotation=(0, 180), spin=(0, 240)))

    for currency in CURRENCIES:
        out.file(f"assets/particles/resource/{currency}.pex", emitter(
            4, "normal", 0.2, ("FFFFFF", 1), ("FFFFFF", 0), life=(2, 0.3), x=(0, 25), speed=(40, 10), angle=(-90, 12),
            startSize=(28, 4), endSize=(20, 4), rotation=(0, 15)))
        out.file(f"assets/particles/resource/{currency}_harvest.pex", emitter(
            24, "normal", 0, ("FFFFFF", 1), ("FFFFFF", 0.3), life=(0.8, 0.2), x=(0, 12), speed=(260, 80),
            angle=(-90, 35), gravityY=(520, 0), startSize=(34, 6), endSize=(22, 4), spin=(0, 300)))

    for element, color in ELEMENT_SPARKS.items():
        out.file(f"assets/particles/element/{element}.pex", emitter(
            40, "add", 0.15, (color, 1), (color, 0), life=(1.1, 0.3), x=(0, 70), y=(0, 8), speed=(150, 60),
            angle=(-90, 20), gravityY=(-40, 0), startSize=(26, 8), endSize=(6, 3), spin=(0, 180)))
