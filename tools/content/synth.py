"""A small synthesiser. A sound is an array of samples; pitches are MIDI note numbers and times are seconds."""

import subprocess

import numpy
from numpy import exp, pi, sin

RATE = 22050


def _times(seconds):
    return numpy.arange(int(seconds * RATE)) / RATE


def _phase(seconds, pitch, to=None, vibrato=0):
    t = _times(seconds)
    pitches = numpy.linspace(pitch, to or pitch, len(t)) + vibrato * sin(2 * pi * 11 * t)
    return 2 * pi * numpy.cumsum(440 * 2 ** ((pitches - 69) / 12)) / RATE


def _shaped(wave, attack, decay):
    """Fades in over `attack` seconds, dies away by `decay` (0 holds), and never ends with a click."""
    share = numpy.linspace(0, 1, len(wave))
    return wave * numpy.minimum(numpy.arange(len(wave)) / (attack * RATE), 1) * exp(-decay * share) * numpy.minimum((1 - share) * 6, 1)


def bell(pitch, seconds=0.5):
    phase = _phase(seconds, pitch)
    return _shaped(sin(phase + 1.2 * exp(-9 * _times(seconds)) * sin(3 * phase)), 0.002, 5)


def pluck(pitch, seconds=0.4, to=None):
    phase = _phase(seconds, pitch, to)
    return _shaped(sin(phase) + 0.4 * exp(-12 * _times(seconds)) * sin(2 * phase), 0.003, 4.5)


def pad(pitch, seconds):
    phase = _phase(seconds, pitch, vibrato=0.03)
    return _shaped(sin(phase) + 0.6 * sin(1.004 * phase) + 0.25 * sin(2 * phase), seconds / 4, 0.6) / 2


def voice(pitch, to, seconds, growl=0):
    """A creature's call."""
    phase = _phase(seconds, pitch, to, vibrato=0.7)
    return _shaped(sin(phase + 1.3 * sin(phase) + growl * sin(phase / 3)), 0.025, 1.2)


def rush(seconds, brightness, attack=0.005):
    """Noise: 0.05 is a rumble, 0.9 a hiss."""
    noise = numpy.random.RandomState(1).uniform(-1, 1, int(seconds * RATE))
    smooth = numpy.convolve(noise, (1 - brightness) ** numpy.arange(80), "same")
    return _shaped(smooth / abs(smooth).max(), attack, 3.5)


def thump(seconds=0.25):
    return pluck(52, seconds, to=26)


def mix(*entries):
    """Each entry is a sound, or (start, sound), or (start, sound, volume)."""
    entries = [(*entry, 1)[:3] if isinstance(entry, tuple) else (0, entry, 1) for entry in entries]
    result = numpy.zeros(max(int(start * RATE) + len(sound) for start, sound, _ in entries))
    for start, sound, volume in entries:
        result[int(start * RATE):][:len(sound)] += sound * volume
    return result


def run(pitches, step, instrument=bell, seconds=0.5):
    """One note after the other."""
    return mix(*((i * step, instrument(pitch, seconds)) for i, pitch in enumerate(pitches)))


def looped(sound, seconds):
    """With an echo, and with what rings past the end folded back to the start."""
    sound = mix(sound, (0.28, sound, 0.25), (0.56, sound, 0.1))
    size = int(seconds * RATE)
    return numpy.pad(sound, (0, -len(sound) % size)).reshape(-1, size).sum(0)


def mp3(sound, peak):
    samples = (sound * (peak * 32767 / abs(sound).max())).astype("<i2").tobytes()
    command = ["lame", "--quiet", "-r", "-s", str(RATE / 1000), "-m", "m", "-b", "48", "-t", "-", "-"]
    return subprocess.run(command, input=samples, capture_output=True, check=True).stdout
