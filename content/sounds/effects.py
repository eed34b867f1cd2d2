"""Sound effects. A sound's id is its path below sounds/, with "-" for "/"."""

from cache import cached_map
from synth import bell, mix, mp3, pluck, run, rush, thump, voice

RARITY_COLOURS = ("gre", "blu", "prp", "yel", "ora", "blk")
LOCATION_KINDS = ("stage", "dungeon", "boss", "spot", "feature", "decoration")
BUTTON_PITCHES = {"def": 72, "pri": 79, "sec": 76, "close": 67, "back": 69, "menu": 74} | {f"loc_{kind}": 64 for kind in LOCATION_KINDS}
RESOURCE_PITCHES = {"currency_premium": 88, "currency_free": 84, "currency_pvp": 81, "trainingBook": 76, "xp": 79,
                    "functionalItem": 74, "monster": 72, "chest": 69, "level": 77}
VOICE_PITCHES = {"Cindercub": 70, "Pyrowing": 62, "Magmaul": 42, "Puddlefin": 76, "Shellsurge": 56, "Tidewyrm": 52,
                 "Sproutle": 79, "Thornback": 48, "Mossgolem": 44, "Zapkit": 82, "Stormowl": 64, "Gloomoth": 73, "BossVoidmaw": 37}
LOUD, MEDIUM, SOFT = 0.6, 0.4, 0.22


def fanfare(root):
    return mix(run([root, root + 4, root + 7], 0.09), (0.3, run([root + 7, root + 12, root + 16], 0.01, seconds=1.1), 0.7))


def swish(pitch, to):
    return mix(rush(0.25, 0.3, attack=0.1), (0, pluck(pitch, 0.2, to), 0.3))


def interface():
    for name, pitch in BUTTON_PITCHES.items():
        yield f"btn_{name}_down", pluck(pitch - 5, 0.06), SOFT
        yield f"btn_{name}_up", pluck(pitch, 0.1, pitch + 3), SOFT
    for name, pitch in {"screen": 60, "popup": 70, "callout": 80, "grouping_screen": 57, "splash_screen": 64}.items():
        yield f"{name}_creation", swish(pitch, pitch + 9), SOFT / 2
        yield f"{name}_destruction", swish(pitch + 7, pitch - 2), SOFT / 2
    yield "btn_lock", run([62, 57], 0.06, pluck, 0.1), SOFT
    yield "btn_unlock", run([69, 76], 0.06, pluck, 0.15), SOFT
    yield "fx_app_start", fanfare(67), MEDIUM
    yield "map_locator_jump", pluck(62, 0.2, 79), SOFT
    for kind in LOCATION_KINDS:
        yield f"map_unlock_{kind}", fanfare(62 if kind == "boss" else 74), MEDIUM


def rewards():
    for name, pitch in RESOURCE_PITCHES.items():
        yield f"resource_gained_{name}", run([pitch, pitch + 7, pitch + 12], 0.06), MEDIUM
        yield f"resource_invested_{name}", run([pitch + 5, pitch], 0.06), SOFT
    for rank, colour in enumerate(RARITY_COLOURS):
        yield f"chest_screen_creation_{colour}", mix(thump(), (0.05, bell(60 + 2 * rank), 0.4)), MEDIUM
        yield f"chest_open_{colour}", mix(rush(0.4, 0.2, attack=0.2), (0.25, fanfare(67 + 2 * rank))), LOUD
    yield "chest_screen_card_reward", mix(rush(0.12, 0.7), (0.05, run([84, 91], 0.07))), MEDIUM
    yield "combat_over_stage_xp_gain", run(range(72, 88, 2), 0.06, pluck, 0.12), SOFT
    yield "combat_over_stage_star_gain", fanfare(79), MEDIUM
    yield "monster_heal", run([72, 76, 79, 83, 86], 0.08), MEDIUM
    yield "monster_upgrade", fanfare(72), LOUD
    yield "harvest_spot", run([84, 88, 86, 91, 96], 0.05), MEDIUM


def element_tone(element):
    return {
        "fire": lambda: rush(0.6, 0.12, attack=0.08),
        "water": lambda: mix(*((i * 0.07, pluck(64 + 5 * (i % 3), 0.1, 80)) for i in range(5)), (0, rush(0.5, 0.6), 0.3)),
        "earth": lambda: mix(thump(), (0.1, rush(0.4, 0.06))),
        "air": lambda: mix((0, voice(96, 70, 0.3, growl=6), 0.5), (0, rush(0.35, 0.9), 0.6)),
        "neutral": lambda: mix((0, voice(60, 72, 0.4, growl=1), 0.4), (0.1, bell(84), 0.4)),
    }[element]()


def fights():
    for screen in ("grouping", "combat"):
        yield f"{screen}_screen_swap_monster", swish(64, 76), MEDIUM
        yield f"{screen}_screen_start_combat", mix(thump(), (0.14, thump()), (0.28, run([57, 64, 69], 0.01, seconds=0.9), 0.5)), LOUD
    yield "combat_screen_monster_emerge", mix(swish(55, 79), (0.15, bell(84), 0.4)), MEDIUM
    for element in ("fire", "water", "earth", "air", "neutral"):
        for move, delay in {"strike": 0.3, "slam": 0.55, "bolt": 0.4, "burst": 0.45}.items():
            yield f"animations-{move}_{element}", mix((delay - 0.2, swish(60, 66), 0.4), (delay, element_tone(element))), LOUD
    phrases = {"heal": [72, 76, 79, 84], "medipack": [76, 79, 84, 88], "buff": [60, 67, 72, 79], "debuff": [72, 68, 63, 56],
               "drain": [75, 69, 63, 72], "tick": [55], "catch": [67, 74, 67, 74, 86], "swap": [64, 71]}
    for name, pitches in phrases.items():
        yield f"animations-{name}", run(pitches, 0.1), MEDIUM


def calls(pitch):
    growl = 2 if pitch < 58 else 0.3

    def call(start, end, seconds):
        return voice(pitch + start, pitch + end, seconds, growl)
    return {
        "action_0": call(0, 5, 0.22), "action_1": mix((0.25, call(-2, 7, 0.3))), "charge_0": call(-5, 7, 0.6),
        "action_2": mix(call(-3, 4, 0.35), (0.6, thump(0.4), 1.5)), "jump_0": pluck(pitch, 0.15, pitch + 12),
        "hurt_0": mix(thump(), rush(0.12, 0.4), (0.04, call(8, -2, 0.24), 0.7)), "idle_0": call(0, 2, 0.12), "idle_1": call(0, 2, 0.15),
        "stun_0": mix(call(4, 0, 0.3), (0.3, call(2, -2, 0.3))), "lose_0": mix(call(3, -9, 0.8), (0.85, thump())),
        "win_0": mix(call(0, 4, 0.15), (0.2, call(4, 7, 0.15)), (0.4, call(7, 12, 0.35))),
    }


def monsters():
    for sku, pitch in VOICE_PITCHES.items():
        for label, sound in calls(pitch).items():
            yield f"animations-bone-{sku}-?-{label}", sound, SOFT if label.startswith("idle") else MEDIUM


def encoded(family):
    return {name: mp3(sound, peak) for name, sound, peak in FAMILIES[family]()}


FAMILIES = {family.__name__: family for family in (interface, rewards, fights, monsters)}


def build(out):
    for sounds in cached_map(encoded, [(family,) for family in FAMILIES]):
        for name, data in sounds.items():
            for sound_id in {name.replace("?", side) for side in "pe"}:  # A monster sounds the same on either side.
                out.file(f"sounds/{sound_id.replace('-', '/')}.mp3", data)
