"""Reads the files that a content author makes by hand (pictures, sounds, scenes, fonts, a monster's labels, clips,
emitters, drawings) the way the game reads them, and refuses each that the game would refuse or could only read
damaged.

A file's kind is judged by what it holds, not by its name: a JPEG named `.png` or a WAV named `.mp3` is named for
what it is not. Where these readers differ from the game's, they are the stricter: a file cut short is refused even
where the game would show or play what is left of it.
"""

import io
import json
import logging
import math
import re
import struct
from pathlib import PurePosixPath
from xml.etree import ElementTree

import numpy
from fontTools.ttLib import TTFont
from PIL import Image

import datafiles
from atlas import PAGE_SIZE
from mistakes import Mistake
from modelling import gltf
from modelling.arena import FIGHT_NODES
from modelling.movements import MOVEMENTS

PNG, JPEG, PAGE, MP3, WAV, SCENE, FONT = ("a PNG picture", "a JPEG picture", "a texture page", "an MP3 sound",
                                          "a WAV sound", "a binary glTF scene", "a font")
OTHER_KINDS = {b"GIF8": "a GIF picture", b"OggS": "an Ogg sound", b"fLaC": "a FLAC sound",
               b"\x1f\x8b": "a gzip archive", b"PK\x03\x04": "a zip archive", b"%PDF": "a PDF document"}
KIND_BY_SUFFIX = {".png": PNG, ".jpg": JPEG, ".jpeg": JPEG, ".atf": PAGE, ".mp3": MP3, ".wav": WAV, ".mk": SCENE,
                  ".glb": SCENE, ".ttf": FONT, ".otf": FONT}
# The times of each movement of a monster's model, in ms: "idle_0", "idle_0_stop", "idle_0_peak", ...
LABELS_FOLDER = "assets/properties/monsters"
ARENAS_FOLDER = "mk/worlds"


def check(path, data):
    """Raises Mistake for a file below content/data that the game would refuse; `path` is its name in the package."""
    name = PurePosixPath(path)
    if str(name.parent) == LABELS_FOLDER and name.suffix == ".properties":
        return check_labels(data)
    if name.suffix == ".properties":
        return check_properties(data)
    if name.suffix.lower() == ".json":
        return read_json(data)
    if name.suffix.lower() in (".xml", ".pex") and name.parts[0] != "xml":
        return read_xml(data, "emitter" if name.suffix.lower() == ".pex" else None)
    expected = KIND_BY_SUFFIX.get(name.suffix.lower())
    if expected is None:
        return None
    if not data:
        raise Mistake(f"the file is empty, where {expected} is expected")
    found = kind_of(data)
    if found != expected:
        raise Mistake(f"holds {found or _unknown(data)}, where its name ({name.suffix}) calls for {expected}")
    READERS[expected](data)
    if expected == SCENE:
        _check_named_nodes(name, data)
    return None


def check_made(files, mistakes, content):
    """Reads what the generators made as the author's files are read, but for the atlas pages, which take long to
    decode and come from one writer; a fault found there lies in the build's own code. Then reads every clip with
    the picture that it names, which either may have made."""
    for path, data in files.items():
        source = f"data/{path}" if (content / "data" / path).is_file() else f"{path}, as the build made it"
        if not source.startswith("data/") and PurePosixPath(path).suffix.lower() != ".atf":
            with mistakes.each(source):
                check(path, data)
        if path.endswith(".clip"):
            with mistakes.each(source):
                read_clip(path, data, files)


# The most frames that the game cuts a clip's picture into.
MOST_CLIP_FRAMES = 1000


def read_clip(path, data, files):
    """A 2D clip: `<clip picture frames fps>`, its picture a PNG or JPEG beside it that holds its frames side by
    side, in frames of one width."""
    try:
        clip = ElementTree.fromstring(data)
    except ElementTree.ParseError as fault:
        raise Mistake(f"the clip is not well-formed XML: {_xml_fault(fault)}") from None
    picture, frames, fps = (clip.get(name, "") for name in ("picture", "frames", "fps"))
    beside = str(PurePosixPath(path).parent / picture)
    if clip.tag != "clip" or not picture or "/" in picture:
        raise Mistake("the clip is no <clip picture=\"NAME.png\" frames fps>, its picture named without a folder")
    if not frames.isdigit() or not 1 <= int(frames) <= MOST_CLIP_FRAMES:
        raise Mistake(f"the clip's frames is {frames!r}, where it is a whole number from 1 to {MOST_CLIP_FRAMES}")
    if not re.fullmatch(r"\d+(\.\d+)?", fps) or not float(fps) > 0:
        raise Mistake(f"the clip's fps is {fps!r}, where it is a number of frames a second above 0")
    if KIND_BY_SUFFIX.get(PurePosixPath(picture).suffix.lower()) not in (PNG, JPEG):
        raise Mistake(f"the clip's picture {beside} is named as no PNG or JPEG, the pictures that a clip shows")
    if beside not in files:
        raise Mistake(f"the clip's picture {beside} is not made")
    try:
        with Image.open(io.BytesIO(files[beside])) as image:
            width = image.width
    except Exception:  # noqa: BLE001 - the picture's own reading names what is wrong with it
        return
    if width % int(frames):
        raise Mistake(f"the clip's picture {beside} is {width} pixels wide, which does not hold {frames} frames of "
                      f"one width")


def kind_of(data):
    """The kind of file that the bytes are, by their first bytes; None for a kind that the game does not read."""
    if data.startswith(b"\x89PNG\r\n\x1a\n"):
        return PNG
    if data.startswith(b"\xff\xd8\xff"):
        return JPEG
    if data.startswith(b"ATF"):
        return PAGE
    if data.startswith(b"RIFF") and data[8:12] == b"WAVE":
        return WAV
    if data.startswith(b"glTF"):
        return SCENE
    if data[:4] in (b"\x00\x01\x00\x00", b"OTTO", b"true", b"ttcf", b"wOFF", b"wOF2"):
        return FONT
    if _looks_like_mp3(data):
        return MP3
    return None


def _unknown(data):
    for start, kind in OTHER_KINDS.items():
        if data.startswith(start):
            return kind
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        return "bytes of no kind that the game reads"
    words = text.strip()
    return f"text ({words if len(words) <= 24 else words[:24].rsplit(' ', 1)[0] + '…'!r})"


# Pictures. The game reads PNG and JPEG (and texture pages, which hold a PNG) by what the bytes are, refuses from its
# header a picture larger than PAGE_SIZE a side, and refuses one whose data is broken.

def read_picture(data, kind=None):
    """Decodes a PNG or a JPEG whole, and returns its size."""
    kind = kind or kind_of(data)
    try:
        with Image.open(io.BytesIO(data)) as image:
            size = image.size
            if not 0 < max(size) <= PAGE_SIZE or min(size) <= 0:
                raise Mistake(f"is {size[0]} x {size[1]} pixels, where the game reads at most {PAGE_SIZE} a side")
            if image.format == "PNG":
                image.verify()  # Every chunk and its checksum, up to the end.
        with Image.open(io.BytesIO(data)) as image:
            image.load()
    except Mistake:
        raise
    except Exception as fault:  # noqa: BLE001 - the image library fails on damaged bytes in many ways
        text = str(fault)
        cut = isinstance(fault, EOFError) or "truncated" in text.lower() or "end of file" in text.lower()
        reason = "it is cut short" if cut else f"its data is broken ({text})"
        raise Mistake(f"is {kind} that the game cannot decode: {reason}") from None
    return size


def read_page(data):
    """A texture page: "ATF", version 1, a format (0 RGBA, 1 opaque), width, height, density, then a PNG."""
    if len(data) <= 13:
        raise Mistake("is a texture page cut short within its header")
    version, kind, width, height, density = struct.unpack_from("<BBHHf", data, 3)
    if version != 1 or kind > 1 or not 0 < width <= PAGE_SIZE or not 0 < height <= PAGE_SIZE \
            or not (math.isfinite(density) and density > 0):
        raise Mistake(f"is a texture page whose header the game refuses (version {version}, format {kind}, "
                      f"{width} x {height} pixels, density {density}): it expects version 1, format 0 or 1, at most "
                      f"{PAGE_SIZE} pixels a side and a density above 0")
    picture = data[13:]
    if kind_of(picture) not in (PNG, JPEG):
        raise Mistake(f"is a texture page that holds {_unknown(picture)}, where a PNG is expected")
    size = read_picture(picture)
    if size != (width, height):
        raise Mistake(f"is a texture page of {width} x {height} pixels whose picture is {size[0]} x {size[1]}")


# Sounds. The game reads an MP3 by its frames, and any other sound through the mixer, which decodes it whole; a file
# without a single frame of sound is refused.

def _looks_like_mp3(data):
    """As the game recognises MP3: a tag, or the header of a layer III frame."""
    return data.startswith(b"ID3") or (len(data) >= 2 and data[0] == 0xFF and data[1] & 0xE6 == 0xE2)


_MP3_RATES = {3: (44100, 48000, 32000), 2: (22050, 24000, 16000), 0: (11025, 12000, 8000)}
_MP3_BIT_RATES = {3: (0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320),
                  2: (0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160)}


def _mp3_frame(data, at):
    """The length of the layer III frame that starts at `at`, and whether it is the encoder's note of the stream
    rather than sound; None if no frame starts there."""
    if at + 4 > len(data) or data[at] != 0xFF or data[at + 1] & 0xE0 != 0xE0:
        return None
    version, layer = data[at + 1] >> 3 & 3, data[at + 1] >> 1 & 3
    bit_rate, rate, padding = data[at + 2] >> 4, data[at + 2] >> 2 & 3, data[at + 2] >> 1 & 1
    if version == 1 or layer != 1 or bit_rate in (0, 15) or rate == 3:
        return None
    kilobits = _MP3_BIT_RATES[3 if version == 3 else 2][bit_rate]
    length = (144 if version == 3 else 72) * kilobits * 1000 // _MP3_RATES[version][rate] + padding
    mono = data[at + 3] >> 6 == 3
    side = (17 if mono else 32) if version == 3 else (9 if mono else 17)
    note = data[at + 4 + side:at + 8 + side] in (b"Xing", b"Info") or data[at + 36:at + 40] == b"VBRI"
    return length, note


def read_mp3(data):
    """Walks the frames of an MP3 from its first byte to its last, and returns how many hold sound."""
    at = 0
    while data.startswith(b"ID3", at):
        if at + 10 > len(data):
            raise Mistake("is an MP3 sound cut short within its tag")
        size = sum((byte & 0x7F) << (7 * (3 - index)) for index, byte in enumerate(data[at + 6:at + 10]))
        at += 10 + size + (10 if data[at + 5] & 0x10 else 0)
    frames, first = 0, True
    while at < len(data):
        if data.startswith(b"TAG", at) and len(data) - at == 128:
            break
        if data.startswith(b"APETAGEX", at) or data.startswith(b"LYRICS", at):
            break
        frame = _mp3_frame(data, at)
        if frame is None:
            raise Mistake(f"is an MP3 sound damaged at byte {at}, where no frame of sound begins")
        length, note = frame
        if at + length > len(data):
            raise Mistake(f"is an MP3 sound cut short: its last frame has {len(data) - at} of its {length} bytes")
        frames += not (first and note)
        first = False
        at += length
    if not frames:
        raise Mistake("is an MP3 sound without a single frame of sound")
    return frames


def read_wav(data):
    """The chunks of a WAV, as the mixer reads them: a format it knows, then samples."""
    at, sound_format = 12, None
    while at + 8 <= len(data):
        chunk, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        body = data[at + 8:at + 8 + size]
        if len(body) < size:
            raise Mistake(f"is a WAV sound cut short: its chunk {chunk.decode('latin-1')!r} has {len(body)} of its "
                          f"{size} bytes")
        if chunk == b"fmt " and size >= 16:
            sound_format = struct.unpack_from("<HHIIHH", body)
            code, speakers, rate, _, block, _ = sound_format
            if code not in (1, 2, 3, 6, 7, 0x11, 0xFFFE) or not speakers or not rate or not block:
                raise Mistake(f"is a WAV sound in a form that the game cannot decode (format {code}, {speakers} "
                              f"speakers, {rate} Hz)")
        elif chunk == b"data":
            if sound_format is None:
                raise Mistake("is a WAV sound whose samples come before their format")
            if not size:
                raise Mistake("is a WAV sound without a single sample")
            return
        at += 8 + size + size % 2
    raise Mistake("is a WAV sound without samples" if sound_format else "is a WAV sound without its format")


# Scenes: binary glTF, as docs/scene-format.md describes and the game's scene loader checks it.

_COMPONENTS = {5120: "i1", 5121: "u1", 5122: "<i2", 5123: "<u2", 5125: "<u4", 5126: "<f4"}
_WIDTHS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT2": 4, "MAT3": 9, "MAT4": 16}
_MOST_JOINTS = 64
_DEEPEST = 64


def read_scene(data):
    """Reads a binary glTF scene whole and returns its JSON document. Raises Mistake naming the first fault."""
    if len(data) < 20:
        raise Mistake("is a scene cut short within its header")
    _, version, length = struct.unpack_from("<4sII", data)
    if version != 2:
        raise Mistake(f"is a glTF scene of version {version}, where the game reads version 2")
    if length > len(data):
        raise Mistake(f"is a scene cut short: it has {len(data)} of its {length} bytes")
    json_length, kind = struct.unpack_from("<I4s", data, 12)
    if kind != b"JSON" or 20 + json_length > length:
        raise Mistake("is a scene whose first chunk is not its JSON" if kind != b"JSON" else
                      f"is a scene cut short: its JSON reaches byte {20 + json_length} of {length}")
    document = _json_document(data[20:20 + json_length], "its JSON chunk")
    if not isinstance(document, dict):
        raise Mistake("is a scene whose JSON chunk is no object")
    binary, at = b"", 20 + json_length
    if at + 8 <= length:
        binary_length, kind = struct.unpack_from("<I4s", data, at)
        if kind == b"BIN\0":
            if at + 8 + binary_length > length:
                raise Mistake(f"is a scene cut short: its data has {length - at - 8} of its {binary_length} bytes")
            binary = data[at + 8:at + 8 + binary_length]
    _SceneDocument(document, binary).check()
    return document


class _SceneDocument:
    """A scene's JSON and its data, checked as the game's loader follows them: every index names something, every
    number has its type, and every accessor lies within its data."""

    def __init__(self, document, binary):
        self.document, self.binary = document, binary

    @staticmethod
    def fault(what):
        return Mistake(f"is a scene whose {what}")

    def list(self, kind, owner=None, whose=None):
        items = (self.document if owner is None else owner).get(kind, [])
        if not isinstance(items, list) or not all(isinstance(item, dict) for item in items):
            raise self.fault(f"{whose or 'file'} gives {kind} that are no list of objects")
        return items

    def whole(self, owner, key, whose, default=0):
        value = owner.get(key, default)
        if not isinstance(value, int) or isinstance(value, bool) or value < 0:
            raise self.fault(f"{whose} gives {key} as {json.dumps(value)}, where it is a whole number")
        return value

    def indices(self, owner, key, whose):
        items = owner.get(key, [])
        if not isinstance(items, list):
            raise self.fault(f"{whose} gives {key} as {json.dumps(items)}, where it is a list of indices")
        return items

    def item(self, kind, index, whose, owner=None):
        items = self.list(kind, owner, whose)
        if not isinstance(index, int) or isinstance(index, bool) or not 0 <= index < len(items):
            raise self.fault(f"{whose} names {kind} {json.dumps(index)}, of which there are {len(items)}")
        return items[index]

    def check(self):
        if "images" in self.document:
            raise Mistake("is a scene that holds pictures: a scene's textures come from the atlases")
        for number, buffer in enumerate(self.list("buffers")):
            if "uri" in buffer or number > 0:
                raise self.fault(f"buffer {number} lies in another file: a scene holds all its data in one buffer")
        for number, view in enumerate(self.list("bufferViews")):
            self._check_view(number, view)
        for number in range(len(self.list("accessors"))):
            self.values(number, f"accessor {number}")
        self._check_meshes()
        self._check_skins()
        self._check_nodes()
        self._check_animations()

    def _check_view(self, number, view):
        whose = f"buffer view {number}"
        buffer = self.item("buffers", view.get("buffer"), whose)
        length = min(self.whole(buffer, "byteLength", "buffer 0"), len(self.binary))
        end = self.whole(view, "byteOffset", whose) + self.whole(view, "byteLength", whose)
        if end > length:
            raise self.fault(f"{whose} reaches byte {end}, where its data has {length}")
        if "byteStride" in view and not self.whole(view, "byteStride", whose):
            raise self.fault(f"{whose} gives byteStride as 0")

    def values(self, number, whose):
        """The elements of accessor `number`, named by `whose`, as an array of rows."""
        accessor = self.item("accessors", number, whose)
        whose = f"accessor {number}"
        view = self.item("bufferViews", accessor.get("bufferView"), whose)
        component, width = (table.get(value) if isinstance(value, (int, str)) else None
                            for table, value in ((_COMPONENTS, accessor.get("componentType")),
                                                 (_WIDTHS, accessor.get("type"))))
        count = self.whole(accessor, "count", whose)
        if component is None or width is None or count < 1:
            raise self.fault(f"{whose} is malformed: it needs a known component type and type and a count of at "
                             f"least 1")
        size = numpy.dtype(component).itemsize
        stride = self.whole(view, "byteStride", f"buffer view {accessor['bufferView']}", width * size) or width * size
        offset = self.whole(accessor, "byteOffset", whose)
        end = offset + (count - 1) * stride + width * size
        if end > view.get("byteLength", 0):
            raise self.fault(f"{whose} reaches {end} bytes into buffer view {accessor['bufferView']}, which has "
                             f"{view.get('byteLength', 0)}: it is out of range")
        values = numpy.ndarray((count, width), component, self.binary, view.get("byteOffset", 0) + offset,
                               (stride, size))
        if component == "<f4" and not numpy.isfinite(values).all():
            raise self.fault(f"{whose} holds what is no number")
        return values

    def _check_meshes(self):
        for number, mesh in enumerate(self.list("meshes")):
            whose = f"mesh {number}"
            for primitive in self.list("primitives", mesh, whose):
                attributes = primitive.get("attributes", {})
                if not isinstance(attributes, dict) or primitive.get("mode", 4) != 4 or "POSITION" not in attributes:
                    raise self.fault(f"{whose} is not made of triangles with positions")
                counts = {name: len(self.values(index, whose)) for name, index in attributes.items()}
                if len(set(counts.values())) > 1:
                    raise self.fault(f"{whose} has attributes of different lengths: {counts}")
                indices = self.values(primitive.get("indices"), whose)
                if indices.max() >= counts["POSITION"]:
                    raise self.fault(f"{whose} names vertex {int(indices.max())}, of which it has "
                                     f"{counts['POSITION']}")
                if "material" in primitive:
                    self.item("materials", primitive["material"], whose)

    def _check_skins(self):
        for number, skin in enumerate(self.list("skins")):
            whose = f"skin {number}"
            joints = self.indices(skin, "joints", whose)
            if not 0 < len(joints) <= _MOST_JOINTS:
                raise self.fault(f"{whose} has {len(joints)} joints, where the game takes 1 to {_MOST_JOINTS}")
            for joint in joints:
                self.item("nodes", joint, whose)
            if "inverseBindMatrices" in skin:
                matrices = self.values(skin["inverseBindMatrices"], whose)
                if matrices.shape[1] != 16 or len(matrices) < len(joints):
                    raise self.fault(f"{whose} lacks inverse bind matrices")

    def _check_nodes(self):
        nodes = self.list("nodes")
        for number, node in enumerate(nodes):
            whose = f"node {number}"
            found = {key: self.item(kind, node[key], whose)
                     for kind, key in (("meshes", "mesh"), ("cameras", "camera"), ("skins", "skin")) if key in node}
            for child in self.indices(node, "children", whose):
                self.item("nodes", child, whose)
            if "mesh" in found and "skin" in found:
                joints = len(found["skin"].get("joints", []))
                for primitive in found["mesh"].get("primitives", []):
                    if "JOINTS_0" in primitive["attributes"]:
                        named = self.values(primitive["attributes"]["JOINTS_0"], whose)
                        if named.max() >= joints:
                            raise self.fault(f"{whose} names joint {int(named.max())} of a skin of {joints}")
        scene = self.item("scenes", self.document.get("scene", 0), "file")
        joints = {joint for skin in self.list("skins") for joint in skin.get("joints", [])}
        seen, waiting = set(), [(index, 0) for index in self.indices(scene, "nodes", "scene")]
        while waiting:
            index, depth = waiting.pop()
            self.item("nodes", index, "scene")
            if index in joints:
                continue
            if index in seen or depth > _DEEPEST:
                raise self.fault("nodes form no tree: a node is below itself or nested too deeply")
            seen.add(index)
            waiting += [(child, depth + 1) for child in nodes[index].get("children", [])]

    def _check_animations(self):
        animations = self.list("animations")
        if not animations:
            return
        for channel in self.list("channels", animations[0], "animation 0"):
            sampler = self.item("samplers", channel.get("sampler"), "animation 0", animations[0])
            times = self.values(sampler.get("input"), "animation 0")
            keys = self.values(sampler.get("output"), "animation 0")
            if len(times) != len(keys) or (numpy.diff(times[:, 0]) < 0).any():
                raise self.fault("animation 0 has keys that do not fit their times")


def _check_named_nodes(name, data):
    """An arena needs the places and cameras that a fight looks up."""
    if str(name.parent) == ARENAS_FOLDER:
        missing = [node for node in FIGHT_NODES if node not in gltf.node_names(data)]
        if missing:
            raise Mistake(f"lacks {', '.join(missing)}, which the game looks up in an arena")


# JSON, as the game's parser reads it: strict, without comments, trailing commas or NaN; a byte-order mark is skipped.

def _json_document(data, what="it"):
    try:
        text = data.decode("utf-8").removeprefix("\ufeff")
    except UnicodeDecodeError as fault:
        raise Mistake(f"{what} is not UTF-8: byte {fault.start} cannot be read") from None
    try:
        return json.loads(text, parse_constant=_refuse_constant, object_pairs_hook=_unique_members)
    except json.JSONDecodeError as fault:
        raise Mistake(f"{what} is not JSON as the game reads it: line {fault.lineno}, column {fault.colno}: "
                      f"{_json_fault(text, fault)}") from None


def read_json(data):
    return _json_document(data, "the file")


def _refuse_constant(name):
    raise Mistake(f"the file writes {name}, which JSON has not: a number is written in digits")


def _unique_members(pairs):
    keys = [key for key, _ in pairs]
    twice = sorted({key for key in keys if keys.count(key) > 1})
    if twice:
        raise Mistake(f"the file gives {', '.join(twice)} twice in one object")
    return dict(pairs)


def _json_fault(text, fault):
    before = text[:fault.pos].rstrip()
    here = text[fault.pos:fault.pos + 1]
    if before.endswith(",") and here in "}]":
        return f"a comma before the closing {here}, which JSON does not allow"
    word = re.match(r"[A-Za-z_%]+", text[fault.pos:].lstrip())
    if word and re.search(r"\d$", before):
        return f"{word[0]!r} after a number: a number stands alone, without a unit"
    return fault.msg[0].lower() + fault.msg[1:]


def check_labels(data):
    """A monster's labels: a JSON object of the times of its movements in ms, each with its end and its peak."""
    labels = _json_document(data, "the file")
    if not isinstance(labels, dict):
        raise Mistake(f"holds a JSON {type(labels).__name__}, where the labels are an object of times in ms")
    text = data.decode("utf-8")
    for label, time in labels.items():
        if not isinstance(time, (int, float)) or isinstance(time, bool) or time < 0:
            line = next((number for number, written in enumerate(text.splitlines(), 1)
                         if json.dumps(label) in written), "?")
            raise Mistake(f"line {line}: {label} is {json.dumps(time)}, where the game reads a number of ms "
                          f"(0 or more; text is read as 0)")
    for movement in MOVEMENTS:
        missing = [name for name in (movement, f"{movement}_stop", f"{movement}_peak") if name not in labels]
        if missing:
            raise Mistake(f"lacks {', '.join(missing)}, which the fight plays the movement {movement} by")
        if not labels[movement] <= labels[f"{movement}_peak"] <= labels[f"{movement}_stop"]:
            start, peak, stop = (labels[movement + end] for end in ("", "_peak", "_stop"))
            raise Mistake(f"times the movement {movement} from {start:g} to {stop:g} ms with its peak at {peak:g}, "
                          f"where the peak lies between the start and the stop")


# XML that the game reads outside its configuration (below xml/, which is read as its own): emitters, region lists.

def check_properties(data):
    """A properties file as the game reads it: each line is key=value, the key all that comes before the first "=",
    spaces included, and the last line of a key the one that counts. A line that begins with "#" is left alone: the
    game reads it as a key that nothing asks for."""
    try:
        text = data.decode("utf-8").removeprefix("\ufeff")
    except UnicodeDecodeError as fault:
        raise Mistake(f"is not UTF-8: byte {fault.start} cannot be read") from None
    first = {}
    for number, line in enumerate(text.replace("\r", "").split("\n"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        key, sign, _ = line.partition("=")
        if not sign:
            raise Mistake(f"line {number}: \"{line.strip()[:40]}\" has no \"=\": the game reads each line as key=value")
        if not key.strip():
            raise Mistake(f"line {number}: a line has no key before its \"=\"")
        if key != key.strip():
            raise Mistake(f"line {number}: the key \"{key}\" has spaces around it, which the game keeps as part of "
                          f"the key: write {key.strip()}=")
        if key in first:
            raise Mistake(f"line {number}: {key} is given again, after line {first[key]}; the game keeps the last")
        first[key] = number


def read_xml(data, root=None):
    try:
        element = ElementTree.fromstring(data)
    except ElementTree.ParseError as fault:
        raise Mistake(f"the file is not well-formed XML: {_xml_fault(fault)}") from None
    if root and element.tag != root:
        raise Mistake(f"the file's root is <{element.tag}>, where it is <{root}>")
    if root == "emitter":
        _check_emitter(datafiles.parse(data))


# What the game reads of an emitter, and the form in which it reads each: a number, "add" or "normal", six
# hexadecimal digits. It reads a number as far as its digits go, and a text as 0.
EMITTER_RANGES = ("life", "x", "y", "speed", "angle", "gravityX", "gravityY", "startSize", "endSize", "rotation",
                  "spin")
EMITTER_COLOURS = ("startColor", "endColor")
EMITTER_NUMBER = re.compile(r"\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*")
EMITTER_FORMS = {
    "number": (EMITTER_NUMBER.fullmatch, "a number (with a point, not a comma, and without a unit)"),
    "blend": (lambda text: text in ("normal", "add"), '"normal" or "add"'),
    "colour": (re.compile(r"\s*(0[xX])?[0-9A-Fa-f]{6}\s*").fullmatch, "six hexadecimal digits, as FFE45C"),
}


def _check_emitter(root):
    """Refuses an emitter that the game would read other than it is written: a part that it does not know, or a
    value in a form that it does not parse, which it would read as 0 or as the normal blend."""
    attributes = {"maxParticles": "number", "fadeIn": "number", "blend": "blend"}
    parts = {name: {"value": "number", "variance": "number"} for name in EMITTER_RANGES}
    parts |= {name: {"value": "colour", "alpha": "number"} for name in EMITTER_COLOURS}
    for element, known in [(root, attributes)] + [(child, parts.get(child.tag)) for child in root.children]:
        if known is None:
            raise Mistake(f"line {element.line}: <{element.tag}> is no part of an emitter, which has "
                          f"{', '.join(parts)}")
        for name, value in element.attributes.items():
            form = known.get(name)
            if form is None:
                raise Mistake(f"line {element.line}: <{element.tag}> {name} is nothing that the game reads; it reads "
                              f"{', '.join(known)}")
            accepts, expected = EMITTER_FORMS[form]
            if not accepts(value):
                raise Mistake(f"line {element.line}: <{element.tag}> {name} is \"{value}\", where the game reads "
                              f"{expected}")


def _xml_fault(fault):
    """Where an XML file stops being well formed, counting columns from 1, and why."""
    line, column = fault.position
    reason = datafiles.xml_reason(re.sub(r": line \d+, column \d+$", "", str(fault)))
    return f"line {line}, column {column + 1}: {reason}"


# Drawings: the SVGs of content/art, which become pictures of the atlases.

def read_drawing(data, where):
    """The width and height in points, the elements, the nine-slice insets and the greyed copy's name of an SVG
    drawing. Raises Mistake naming `where` for one that is not well formed or lacks its size."""
    try:
        svg = data.decode("utf-8").removeprefix("\ufeff")
        root = ElementTree.fromstring(svg)
    except UnicodeDecodeError as fault:
        raise Mistake(f"{where}: the drawing is not UTF-8: byte {fault.start} cannot be read") from None
    except ElementTree.ParseError as fault:
        raise Mistake(f"{where}: the drawing is not well-formed XML: {_xml_fault(fault)}") from None
    if root.tag.rpartition("}")[2] != "svg":
        raise Mistake(f"{where}: the drawing's root is <{root.tag.rpartition('}')[2]}>, where an <svg> is expected")
    size = [_points(where, root.get(side), side) for side in ("width", "height")]
    insets = [_points(where, number, "data-insets", zero=True) for number in root.get("data-insets", "").split()]
    if len(insets) not in (0, 1, 4):
        raise Mistake(f"{where}: data-insets gives {len(insets)} numbers, where it gives one, or four (left, top, "
                      f"right, bottom)")
    body = re.search(r"<svg[^>]*>(.*)</svg>", svg, re.DOTALL)
    return (*size, body[1] if body else "", insets[0] if len(insets) == 1 else insets or None, root.get("data-grey"))


def _points(where, written, name, zero=False):
    try:
        number = float(written)
    except (TypeError, ValueError):
        number = math.nan
    if not math.isfinite(number) or number < 0 or (number == 0 and not zero):
        given = "is missing" if written is None else f"is {written!r}"
        raise Mistake(f"{where}: the drawing's {name} {given}, where it is a number of points above 0"
                      if not zero else f"{where}: the drawing's {name} {given}, where it holds numbers of points")
    return number


# Fonts: every table of the font read whole, as the shaper and the rasteriser will.

def read_font(data):
    if len(data) < 12:
        raise Mistake("is a font cut short within its header")
    if data[:4] in (b"\x00\x01\x00\x00", b"OTTO", b"true"):
        count = struct.unpack_from(">H", data, 4)[0]
        if 12 + 16 * count > len(data):
            raise Mistake("is a font cut short within its list of tables")
        tables = [struct.unpack_from(">4sIII", data, 12 + 16 * index) for index in range(count)]
        cut = [tag.decode("latin-1").strip() for tag, _, offset, length in tables if offset + length > len(data)]
        if cut:
            whole = max(offset + length for _, _, offset, length in tables)
            raise Mistake(f"is a font cut short: it has {len(data)} of its {whole} bytes, and lacks all or part of "
                          f"its tables {', '.join(cut)}")
    quiet = logging.getLogger("fontTools")
    level = quiet.level
    quiet.setLevel(logging.ERROR)  # It notes quirks of well-known fonts that their readers take in their stride.
    try:
        font = TTFont(io.BytesIO(data), lazy=False, fontNumber=0 if data.startswith(b"ttcf") else -1)
        font.ensureDecompiled()
        if "cmap" not in font or not ({"glyf", "CFF ", "CFF2"} & set(font.keys())):
            raise Mistake("is a font without characters or outlines")
        font.getBestCmap()
    except Mistake:
        raise
    except Exception as fault:  # noqa: BLE001 - the font library fails on damaged tables in many ways
        raise Mistake(f"is a font that cannot be read: {fault or type(fault).__name__}") from None
    finally:
        quiet.setLevel(level)


def fonts_readable(paths, mistakes):
    """Notes each font that is missing or damaged in `mistakes`; True if all can be read."""
    before = len(mistakes.lines())
    for path in paths:
        with mistakes.each(path):
            if not path.is_file():
                raise Mistake("the font is missing")
            read_font(path.read_bytes())
    return len(mistakes.lines()) == before


READERS = {PNG: read_picture, JPEG: read_picture, PAGE: read_page, MP3: read_mp3, WAV: read_wav,
           SCENE: read_scene, FONT: read_font}
