"""The eleven movements that every monster shares, as curves of its bones over the share t of a movement's time.

A pose maps "BONE CHANNEL" to a value. The channels are pitch, yaw and roll in degrees (positive pitch nods forward,
positive roll raises a left limb; the right one mirrors it), lift and push in units, and stretch (0 is none).
"""

import numpy
from numpy import pi, sin

from modelling.shapes import smoothstep

KEYS_PER_SECOND = 20
REST_MS = 100  # A movement may overrun by a frame, so its last pose is held.


def _keys(t, *points):
    """Eases from 0 through (time, value) points and back to 0."""
    times, values = zip((0, 0), *points, *([] if points[-1][0] == 1 else [(1, 0)]))
    return sum((after - before) * smoothstep(start, end, t)
               for start, end, before, after in zip(times, times[1:], values, values[1:]))


def _wave(t, times):
    return sin(2 * pi * times * t)


def _swell(t):
    return _keys(t, (0.2, 1), (0.8, 1))


def _breathe(t):
    return {"root stretch": 0.025 * _wave(t, 1), "head pitch": 3 * _wave(t, 1), "tail yaw": 14 * _wave(t, 1),
            "arm roll": 5 * _wave(t, 1), "wing yaw": 20 * _wave(t, 2), "ear roll": 6 * _wave(t, 1)}


def _fidget(t):
    return {"head yaw": _keys(t, (0.25, 26), (0.65, -26)), "head roll": 9 * _wave(t, 1), "ear roll": 16 * _wave(t, 3),
            "tail yaw": 26 * _wave(t, 2), "wing yaw": 24 * _wave(t, 2), "body yaw": 6 * _wave(t, 1)}


def _strike(t):
    swing = _keys(t, (0.28, -0.6), (0.44, 1), (0.6, 0.85))
    return {"root push": 0.55 * swing, "body pitch": 22 * swing, "head pitch": 10 * swing, "root stretch": -0.08 * abs(swing),
            "arm pitch": -80 * swing, "wing yaw": -45 * swing, "tail pitch": 30 * swing, "leg pitch": 22 * swing}


def _cast(t):
    thrust = _keys(t, (0.36, -1), (0.5, 1), (0.72, 0.75))
    return {"body pitch": 16 * thrust, "head pitch": 8 * thrust, "root stretch": -0.1 * thrust, "root push": 0.15 * thrust,
            "arm pitch": -65 * _swell(t), "wing yaw": -40 * thrust, "ear pitch": -20 * thrust, "tail pitch": 25 * _swell(t)}


def _slam(t):
    rear = _keys(t, (0.42, 1), (0.58, -0.55), (0.72, -0.4))
    return {"root lift": _keys(t, (0.15, 0), (0.42, 0.75), (0.58, 0)), "body pitch": -30 * rear,
            "root stretch": _keys(t, (0.15, -0.15), (0.4, 0.12), (0.56, 0), (0.62, -0.24), (0.82, 0.04)),
            "arm pitch": _keys(t, (0.42, -135), (0.58, -30)), "wing roll": 35 * rear, "tail pitch": -25 * rear}


def _charge(t):
    burst = _keys(t, (0.45, -1), (0.6, 1), (0.8, 0.8))
    return {"root stretch": 0.15 * burst, "head pitch": -18 * burst, "arm roll": 50 * burst.clip(-0.2), "wing roll": 28 * burst,
            "ear roll": 18 * burst, "body roll": 2.5 * _wave(t, 6) * _swell(t), "tail pitch": 25 * burst}


def _hop(t):
    return {"root lift": 0.55 * sin(pi * t), "root stretch": 0.12 * _wave(t, 1), "leg pitch": 30 * sin(pi * t),
            "arm roll": 35 * sin(pi * t), "wing yaw": 35 * _wave(t, 2), "ear pitch": -25 * _wave(t, 1)}


def _recoil(t):
    blow = _keys(t, (0.21, 1), (0.45, 0.7), (0.78, -0.12))
    return {"root push": -0.35 * blow, "body pitch": -20 * blow, "head pitch": -20 * blow, "root stretch": -0.14 * blow,
            "arm roll": 40 * blow, "wing yaw": -30 * blow, "ear pitch": 30 * blow}


def _wobble(t):
    return {"body roll": 11 * _wave(t, 2) * _swell(t), "body pitch": 8 * _wave(t + 0.125, 2) * _swell(t),
            "head roll": -17 * _wave(t, 2) * _swell(t), "ear roll": -30 * _swell(t), "wing roll": -25 * _swell(t)}


def _cheer(t):
    return {"root lift": 0.4 * abs(_wave(t, 1.5)), "root stretch": 0.08 * _wave(t, 3), "head pitch": -16 * _swell(t),
            "arm roll": (95 + 20 * _wave(t, 3)) * _swell(t), "wing yaw": 35 * _wave(t, 4), "tail yaw": 32 * _wave(t, 4),
            "body yaw": 16 * _wave(t, 1.5) * _swell(t), "ear roll": 15 * _wave(t, 3)}


def _collapse(t):
    """Knocked out, it sinks where it stands: squashed flat on its belly, the legs folded away under it, it lets its
    head, ears and arms hang. It stays upright, so its face still looks out at the player."""
    sag = _keys(t, (0.3, -0.12), (0.68, 1), (0.8, 0.92), (1, 1))
    return {"root stretch": -0.25 * sag, "root lift": -0.15 * sag.clip(0), "root roll": 6 * sag, "body pitch": 8 * sag,
            "head pitch": 24 * sag, "head roll": 16 * sag, "ear roll": -35 * sag, "arm roll": -35 * sag,
            "wing roll": -40 * sag, "wing yaw": 25 * sag, "tail pitch": -20 * sag}


# Label: (movement, length in ms, peak in ms).
MOVEMENTS = {
    "idle_0": (_breathe, 2000, 1000), "idle_1": (_fidget, 1200, 600), "action_0": (_strike, 900, 400),
    "action_1": (_cast, 1100, 550), "action_2": (_slam, 1300, 750), "charge_0": (_charge, 1000, 600),
    "jump_0": (_hop, 600, 300), "hurt_0": (_recoil, 700, 150), "stun_0": (_wobble, 1200, 600),
    "win_0": (_cheer, 1800, 900), "lose_0": (_collapse, 1400, 950),
}


def timeline(hovers):
    """Returns the labels, the key times in seconds, and a function from "BONE CHANNEL" to its values at those times."""
    labels, times, poses, start = {}, [], [], 0
    for label, (movement, duration, peak) in MOVEMENTS.items():
        labels |= {label: start, f"{label}_peak": start + peak, f"{label}_stop": start + duration}
        shares = numpy.linspace(0, 1, duration * KEYS_PER_SECOND // 1000 + 1)
        times.append(numpy.append(start + shares * duration, start + duration + REST_MS) / 1000)
        shares = numpy.append(shares, 1)
        poses.append(movement(shares) | ({"root lift": 0.07 * _wave(shares, 1)} if hovers and label == "idle_0" else {}))
        start += duration + 2 * REST_MS

    def channel(name):
        return numpy.concatenate([pose.get(name, numpy.zeros(len(keys))) for pose, keys in zip(poses, times)])
    return labels, numpy.concatenate(times), channel
