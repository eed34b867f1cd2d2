"""Quiet loops of music: eight bars each, of chords, an arpeggio, a bass and a tune."""

from cache import cached_map
from models.arenas import locations
from synth import bell, looped, mix, mp3, pad, pluck, rush, thump

MAJOR, MINOR = (0, 2, 4, 5, 7, 9, 11), (0, 2, 3, 5, 7, 8, 10)
PEAK = 0.3

# Name: (key, scale, beats a minute, the degree of each bar's chord, the tune in half beats as degrees, drums).
PIECES = {
    "calm": (60, MAJOR, 84, "04530344", "4.2.4.7.6...4...5.4.2.0.3...2...4.2.4.7.8.7.5...4.6.8...7.......", False),
    "wonder": (57, MINOR, 70, "05260534", "4...7...7.6.4...4...2.4.3.......4...7...9.8.7...5...4.3.4.......", False),
    "battle": (57, MINOR, 132, "00560564", "0.04.4324.2.0...5.57.7546.4.3...7.76.4.45.54.2.23.4.6.8.7...4...", True),
    "danger": (50, MINOR, 120, "00550344", "0..0.1.04...3.1.0..0.2.05...4.2.7..6.4.23...5.3.4.1.4.6.4.......", True),
}

USES = {"screen": "calm", "splash_screen": "wonder", "ambient_app_loading": "wonder", "loading_screen": "calm",
        "story_Intro": "wonder", "grouping_screen": "wonder", "combat_over_screen": "calm", "chest_open": "wonder",
        # What plays under a dialog or a callout, such as the leaderboard or a place's description on the map.
        "popup": "calm", "callout": "calm"}


def compose(name):
    key, scale, tempo, chords, tune, drums = PIECES[name]
    half_beat = 30 / tempo

    def pitch(degree):
        return key + 12 * (degree // 7) + scale[degree % 7]

    notes = [(i * half_beat, bell(pitch(int(degree)) + 12, 1), 0.45) for i, degree in enumerate(tune) if degree != "."]
    for bar, root in enumerate(map(int, chords)):
        start = bar * 8 * half_beat
        notes += [(start, pad(pitch(root + step) - 12, 9 * half_beat), 0.25) for step in (0, 2, 4)]
        for i, step in enumerate((0, 4, 7, 4, 2, 4, 7, 4)):
            time = start + i * half_beat
            notes.append((time, pluck(pitch(root + step)), 0.16))
            if i % (1 if drums else 4) == 0:
                notes.append((time, pluck(pitch(root) - 24, 0.3 if drums else 1.2), 0.4))
            if drums:
                notes.append((time, thump(), 0.6) if i % 4 == 0 else (time, rush(0.12 if i % 2 == 0 else 0.04, 0.8), 0.15))
    return mp3(looped(mix(*notes), len(chords) * 8 * half_beat), PEAK)


def build(out):
    music = dict(zip(PIECES, cached_map(compose, [(name,) for name in PIECES])))
    for sound_id, piece in USES.items():
        out.file(f"sounds/{sound_id}.mp3", music[piece])
    for name, arena in locations():
        out.file(f"sounds/worlds/{name}.mp3", music["danger" if arena == "cavern" else "battle"])
