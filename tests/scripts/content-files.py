#!/usr/bin/python3
"""Hands the content build's readers damaged pictures, sounds, scenes, fonts and labels, each made small here from a
sound one, and shows that each stops the build with one line that names the file and says what is wrong, that a
sound file of each kind passes, and that a run lists every damaged file that it met."""

import io
import json
import struct
import sys
import tempfile
import unittest
import wave
from pathlib import Path

import numpy

CHECKOUT = Path(__file__).resolve().parents[2]
sys.path[:0] = [str(CHECKOUT / "tools" / "content")]

import atlas  # noqa: E402
import build  # noqa: E402
import readers  # noqa: E402
import sources  # noqa: E402
import synth  # noqa: E402
from mistakes import Mistake, Mistakes  # noqa: E402
from modelling import gltf  # noqa: E402
from modelling.movements import MOVEMENTS  # noqa: E402
from PIL import Image  # noqa: E402


def picture(kind):
    pixels = numpy.random.default_rng(1).integers(0, 255, (24, 24, 4), numpy.uint8)
    buffer = io.BytesIO()
    Image.fromarray(pixels, "RGBA").convert("RGB" if kind == "JPEG" else "RGBA").save(buffer, kind)
    return buffer.getvalue()


def wav(bits=16, frames=800):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as sound:
        sound.setnchannels(1)
        sound.setsampwidth(bits // 8)
        sound.setframerate(22050)
        sound.writeframes(bytes(frames * bits // 8))
    return buffer.getvalue()


def scene(count=None):
    """A triangle; `count` gives its positions' accessor another count than it has."""
    made = gltf.Scene()
    made.node("shard", mesh=made.mesh([[0, 1, 2]], {}, POSITION=made.accessor([[0, 0, 0], [1, 0, 0], [0, 1, 0]])))
    data = made.to_bytes()
    if count is None:
        return data
    length = struct.unpack_from("<I", data, 12)[0]
    document = json.loads(data[20:20 + length])
    document["accessors"][0]["count"] = count
    text = json.dumps(document).encode()
    text += b" " * (-len(text) % 4)
    chunks = struct.pack("<I4s", len(text), b"JSON") + text + data[20 + length:]
    return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def labels(**changed):
    times, start = {}, 0
    for label, (_, length, peak) in MOVEMENTS.items():
        times |= {label: start, f"{label}_peak": start + peak, f"{label}_stop": start + length}
        start += length + 200
    return json.dumps(times | changed, indent=1)


PNG, JPEG, MP3 = picture("PNG"), picture("JPEG"), synth.mp3(synth.pluck(60, 0.3), 0.5)
FONT = (build.FONT_FOLDER / build.FONTS[0]).read_bytes()

SOUND_FILES = {
    "pictures/ok.png": PNG, "pictures/ok.jpg": JPEG, "pictures/ok.atf": atlas.texture_page((24, 24), PNG, 1),
    "sounds/ok.mp3": MP3, "sounds/ok.wav": wav(),
    "mk/library/ok.mk": scene(), "fonts/ok.ttf": FONT, "assets/properties/monsters/Ok.properties": labels().encode(),
    "assets/animations/ok.json": b'{"next": []}', "particles/ok.pex": (
        b'<emitter maxParticles="4" blend="add" fadeIn="0.15"><life value="1.1" variance=".3"/>'
        b'<angle value="-90" variance="2e1"/><startColor value="FFE45C" alpha="1"/></emitter>'),
    "basics.properties": b"# Where the game connects\nappID=com.example\n\nconfigUrl=http://127.0.0.1/a=b\n",
    "notes/any.bin": b"bytes of no kind are left as they are",
}

# Name, content, and what its line says.
DAMAGED_FILES = {
    "pictures/half.png": (PNG[:len(PNG) // 2], "is a PNG picture that the game cannot decode: it is cut short"),
    "pictures/photo.png": (JPEG, "holds a JPEG picture, where its name (.png) calls for a PNG picture"),
    "pictures/half.jpg": (JPEG[:len(JPEG) // 2], "is a JPEG picture that the game cannot decode: it is cut short"),
    "pictures/broken.png": (PNG[:60] + bytes(8) + PNG[68:], "is a PNG picture that the game cannot decode: its data "
                                                            "is broken"),
    "pictures/page.atf": (atlas.texture_page((12, 24), PNG, 1), "is a texture page of 12 x 24 pixels whose picture "
                                                                "is 24 x 24"),
    "pictures/flat.atf": (atlas.texture_page((24, 24), PNG, 0), "is a texture page whose header the game refuses"),
    "sounds/words.mp3": (b"I will record this one tomorrow\n", "holds text ('I will record this one…'), where its "
                                                               "name (.mp3) calls for an MP3 sound"),
    "sounds/eight.mp3": (wav(bits=8), "holds a WAV sound, where its name (.mp3) calls for an MP3 sound"),
    "sounds/empty.mp3": (b"", "the file is empty, where an MP3 sound is expected"),
    "sounds/cut.mp3": (MP3[:-7], "is an MP3 sound cut short: its last frame has"),
    "sounds/tag.mp3": (b"ID3\x04\0\0\0\0\0\0", "is an MP3 sound without a single frame of sound"),
    "sounds/junk.mp3": (MP3[:500] + b"junk" + MP3[500:], "is an MP3 sound damaged at byte "),
    "sounds/cut.wav": (wav()[:-100], "is a WAV sound cut short: its chunk 'data' has 1500 of its 1600 bytes"),
    "sounds/silent.wav": (wav(frames=0), "is a WAV sound without a single sample"),
    "mk/library/cut.mk": (scene()[:len(scene()) * 2 // 3], "is a scene cut short: it has"),
    "mk/library/beyond.mk": (scene(count=1000), "is a scene whose accessor 0 reaches 12000 bytes into buffer view 0, "
                                                "which has 36: it is out of range"),
    "mk/worlds/stage_1_1_1.mk": (scene(), "lacks player_0, player_1, Camera_DEFAULT, Camera_START, "
                                          "Camera_player_0, Camera_player_1, which the game looks up in an arena"),
    "fonts/cut.ttf": (FONT[:len(FONT) * 2 // 3], f"is a font cut short: it has {len(FONT) * 2 // 3} of its {len(FONT)} "
                                                 f"bytes, and lacks all or part of its tables "),
    "assets/properties/monsters/Comma.properties": (
        labels()[:-2] + ",\n}", "not JSON as the game reads it: line 35, column 1: a comma before the closing }, "
                                "which JSON does not allow"),
    "assets/properties/monsters/Unit.properties": (
        labels().replace('"idle_0_stop": 2000', '"idle_0_stop": 2000 ms'),
        "line 4, column 22: 'ms' after a number: a number stands alone, without a unit"),
    "assets/properties/monsters/Text.properties": (
        labels(idle_0_stop="2000"), 'line 4: idle_0_stop is "2000", where the game reads a number of ms'),
    "assets/properties/monsters/Short.properties": (
        labels().replace('"win_0_peak"', '"win_0_top"'), "lacks win_0_peak, which the fight plays the movement "
                                                         "win_0 by"),
    "assets/properties/monsters/Late.properties": (
        labels(hurt_0_peak=1e6), "times the movement hurt_0 from 9500 to 10200 ms with its peak at 1e+06"),
    "basics.properties": (b"appID=com.example\napiUrl http://127.0.0.1/", 'line 2: "apiUrl http://127.0.0.1/" has no '
                                                                          '"=": the game reads each line as key=value'),
    "spaced.properties": (b"apiUrl = http://127.0.0.1/", 'line 1: the key "apiUrl " has spaces around it, which the '
                                                        "game keeps as part of the key: write apiUrl="),
    "twice.properties": (b"apiUrl=a\nappID=b\napiUrl=c\n", "line 3: apiUrl is given again, after line 1; the game "
                                                           "keeps the last"),
    "particles/open.pex": (b'<emitter><life value="1"></emitter>', "the file is not well-formed XML: line 1, column "
                                                                    "28: mismatched tag"),
    "particles/amp.pex": (b'<emitter>\n<life value="1 & 2"/></emitter>',
                          "line 2, column 17: a character that XML does not allow there: a lone & is written &amp;"),
    "particles/other.pex": (b'<particles/>', "the file's root is <particles>, where it is <emitter>"),
    "particles/words.pex": (b'<emitter>\n<speed value="fast"/></emitter>', 'line 2: <speed> value is "fast", where '
                                                                            "the game reads a number (with a point"),
    "particles/comma.pex": (b'<emitter fadeIn="0,15"/>', '<emitter> fadeIn is "0,15", where the game reads a number'),
    "particles/unit.pex": (b'<emitter><life value="1s"/></emitter>', '<life> value is "1s", where the game reads a '
                                                                     "number (with a point, not a comma, and without "
                                                                     "a unit)"),
    "particles/blend.pex": (b'<emitter blend="Add"/>', '<emitter> blend is "Add", where the game reads "normal" or '
                                                       '"add"'),
    "particles/colour.pex": (b'<emitter><endColor value="#FFE45C"/></emitter>', '<endColor> value is "#FFE45C", '
                                                                                "where the game reads six hexadecimal "
                                                                                "digits"),
    "particles/part.pex": (b'<emitter><sped value="1"/></emitter>', "line 1: <sped> is no part of an emitter, which "
                                                                    "has life, x, y, speed"),
    "particles/field.pex": (b'<emitter><angle value="1" varience="2"/></emitter>', "<angle> varience is nothing that "
                                                                                   "the game reads; it reads value, "
                                                                                   "variance"),
    "assets/animations/twice.json": (b'{"next": [], "next": []}', "the file gives next twice in one object"),
    "assets/animations/nan.json": (b'{"delay": NaN}', "the file writes NaN, which JSON has not"),
}

SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="20" {more}><circle r="{radius}"/></svg>'
# What is changed in SVG, and what its line says.
DAMAGED_DRAWINGS = {
    "a tag left open": ({"radius": '4"/><g><path d="'},
                        "the drawing is not well-formed XML: line 1, column 97: mismatched tag"),
    "no width": ({"width": '" data-x="'}, "the drawing's width is '', where it is a number of points above 0"),
    "a width with its unit": ({"width": "32px"}, "the drawing's width is '32px', where it is a number of points"),
    "two insets": ({"more": 'data-insets="4 4"'}, "data-insets gives 2 numbers, where it gives one, or four"),
    "an inset in words": ({"more": 'data-insets="four"'},
                          "the drawing's data-insets is 'four', where it holds numbers"),
}

CLIP = '<clip picture="{picture}" frames="{frames}" fps="6"/>'
# What a clip's file names, the picture beside it, and what its line says.
DAMAGED_CLIPS = {
    "a picture not made": ({"picture": "gone.png"}, PNG, "the clip's picture clips/gone.png is not made"),
    "a picture cut short": ({}, PNG[:len(PNG) // 2], "is a PNG picture that the game cannot decode: it is cut short"),
    "frames of two widths": ({"frames": 5}, PNG, "the clip's picture clips/water.png is 24 pixels wide, which does "
                                                 "not hold 5 frames of one width"),
    "frames in words": ({"frames": "eight"}, PNG, "the clip's frames is 'eight', where it is a whole number from 1"),
    "a picture of another kind": ({"picture": "water.gif"}, PNG, "is named as no PNG or JPEG"),
    "a picture in a folder": ({"picture": "../water.png"}, PNG, "its picture named without a folder"),
}


class Files(unittest.TestCase):
    def test_a_sound_file_of_each_kind_passes(self):
        for name, data in SOUND_FILES.items():
            with self.subTest(name):
                readers.check(name, data)

    def test_each_damaged_file_stops_the_build_with_its_line(self):
        for name, (data, line) in DAMAGED_FILES.items():
            with self.subTest(name):
                with self.assertRaises(Mistake) as raised:
                    readers.check(name, data.encode() if isinstance(data, str) else data)
                self.assertIn(line, str(raised.exception))
                self.assertNotIn("\n", str(raised.exception))

    def test_a_drawing_is_read_for_its_size_insets_and_elements(self):
        drawing = SVG.format(width=30, more='data-insets="1 2 3 4" data-grey="dim"', radius=4).encode()
        self.assertEqual(readers.read_drawing(drawing, "art/hud/dot.svg"),
                         (30, 20, '<circle r="4"/>', [1, 2, 3, 4], "dim"))

    def test_a_damaged_drawing_stops_the_build_with_its_line(self):
        for case, (changed, line) in DAMAGED_DRAWINGS.items():
            with self.subTest(case):
                drawing = SVG.format(**({"width": 30, "more": "", "radius": 4} | changed)).encode()
                with self.assertRaises(Mistake) as raised:
                    readers.read_drawing(drawing, "art/hud/dot.svg")
                self.assertIn(f"art/hud/dot.svg: {line}", str(raised.exception))

    def test_a_clip_is_read_with_its_picture_and_a_made_file_is_told_apart(self):
        def made(clip, picture):
            found = Mistakes()
            clip = CLIP.format(**({"picture": "water.png", "frames": 4} | clip)).encode()
            readers.check_made({"clips/water.clip": clip, "clips/water.png": picture, "sounds/ok.mp3": MP3}, found,
                               CHECKOUT / "content")
            return found.lines()

        self.assertEqual(made({}, PNG), [])
        for case, (clip, picture, line) in DAMAGED_CLIPS.items():
            with self.subTest(case):
                lines = made(clip, picture)
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(line, lines[0])
                self.assertTrue(lines[0].startswith(("clips/water.clip, as the build made it: ",
                                                     "clips/water.png, as the build made it: ")), lines)

    def test_a_run_lists_every_damaged_file_by_its_source(self):
        with tempfile.TemporaryDirectory() as folder:
            content = Path(folder)
            for name in ("sounds/empty.mp3", "pictures/photo.png", "mk/library/beyond.mk"):
                (content / "data" / name).parent.mkdir(parents=True, exist_ok=True)
                (content / "data" / name).write_bytes(DAMAGED_FILES[name][0])
            (content / "data" / "sounds/ok.mp3").write_bytes(MP3)
            found, kept = Mistakes(), sources.CONTENT
            sources.CONTENT = content
            try:
                sources.read_all(found)
            finally:
                sources.CONTENT = kept
        self.assertEqual([line.split(":")[0] for line in found.lines()],
                         ["data/mk/library/beyond.mk", "data/pictures/photo.png", "data/sounds/empty.mp3"])

    def test_a_font_that_is_missing_or_cut_is_named_and_the_texts_are_not_measured_by_it(self):
        with tempfile.TemporaryDirectory() as folder:
            cut, missing = Path(folder) / "Cut.ttf", Path(folder) / "Missing.ttf"
            cut.write_bytes(DAMAGED_FILES["fonts/cut.ttf"][0])
            found = Mistakes()
            self.assertFalse(readers.fonts_readable([build.FONT_FOLDER / build.FONTS[0], cut, missing], found))
            lines = found.lines()
            self.assertEqual(len(lines), 2)
            self.assertTrue(lines[0].startswith(f"{cut}: is a font cut short"))
            self.assertEqual(lines[1], f"{missing}: the font is missing")
            self.assertTrue(readers.fonts_readable([build.FONT_FOLDER / name for name in build.FONTS], Mistakes()))



class Names(unittest.TestCase):
    def test_a_line_names_its_source_from_the_top_of_the_checkout_and_a_made_file_as_it_is(self):
        cases = {
            "data/xml/common.xml, line 4: not well formed": "content/data/xml/common.xml, line 4: not well formed",
            "packs.txt, line 2: x.mp3 matches no file": "content/packs.txt, line 2: x.mp3 matches no file",
            "art/map.py: a drawing": "content/art/map.py: a drawing",
            "content/game/world.toml: continent[1]: is 0": "content/game/world.toml: continent[1]: is 0",
            "sounds/fanfare.mp3, as the build made it: is empty": "sounds/fanfare.mp3, as the build made it: is empty",
            "xml/monsters: this file has the name of a folder": "xml/monsters: this file has the name of a folder",
            "/usr/share/fonts/a.ttf: is cut short": "/usr/share/fonts/a.ttf: is cut short",
        }
        found = Mistakes()
        for line in cases:
            found.add(line)
        self.assertEqual(found.lines(), list(cases.values()))


class Generators(unittest.TestCase):
    def test_a_fault_of_a_generator_names_the_generator_and_its_line_unless_it_names_its_file(self):
        path = sources.CONTENT / "art" / "made.py"
        namespace = {}
        exec(compile("def build(out):\n    return int(out)\n", str(path), "exec"), namespace)
        try:
            namespace["build"]("x")
            self.fail("the generator raised nothing")
        except ValueError as fault:  # assertRaises would drop the traceback, which gives the line
            self.assertEqual(sources.generator_fault(path, fault),
                             "content/art/made.py, line 2: invalid literal for int() with base 10: 'x'")
        for named in ("content/game/world.toml: continent[1].number: is 0", "equipment.toml: xml/a.xml, skill"):
            self.assertEqual(sources.generator_fault(path, ValueError(named)), named)


if __name__ == "__main__":
    unittest.main()
