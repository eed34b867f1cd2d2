"""Writes binary glTF, the container of .mk scenes (docs/scene-format.md)."""

import json
import struct

import numpy

_COMPONENT_TYPES = {"uint8": 5121, "uint16": 5123, "uint32": 5125, "float32": 5126}
_SHAPES = {1: "SCALAR", 2: "VEC2", 3: "VEC3", 4: "VEC4", 16: "MAT4"}


def quaternion(x, y, z):
    """The rotation by these angles in degrees, x first, then y, then z. The angles may be arrays."""
    (cx, cy, cz), (sx, sy, sz) = ([f(numpy.radians(angle) / 2) for angle in (x, y, z)] for f in (numpy.cos, numpy.sin))
    return numpy.stack([sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz,
                        cx * cy * sz - sx * sy * cz, cx * cy * cz + sx * sy * sz], axis=-1)


def node_names(glb):
    """The names of the nodes of scene 0 of a binary glTF file, those below other nodes included. Raises ValueError for
    bytes that are not such a file, or one that is damaged."""
    try:
        length, kind = struct.unpack_from("<I4s", glb, 12)
        if glb[:4] != b"glTF" or kind != b"JSON":
            raise ValueError("not a binary glTF file")
        document = json.loads(glb[20:20 + length])
        nodes = document.get("nodes", [])
        names, waiting = set(), list(document["scenes"][document.get("scene", 0)]["nodes"])
        while waiting:
            node = nodes[waiting.pop()]
            names.add(node.get("name"))
            waiting += node.get("children", [])
    except (struct.error, LookupError, TypeError, AttributeError):
        raise ValueError("a damaged binary glTF file") from None
    return names


class Scene:
    def __init__(self):
        self._json = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": []}]}
        self._binary = bytearray()

    def add(self, kind, entry):
        """Appends to one of the file's lists, and returns the index."""
        self._json.setdefault(kind, []).append(entry)
        return len(self._json[kind]) - 1

    def accessor(self, values, component="float32", normalized=False):
        array = numpy.asarray(values).astype(component).reshape(len(values), -1)
        view = self.add("bufferViews", {"buffer": 0, "byteOffset": len(self._binary), "byteLength": array.nbytes})
        self._binary += array.tobytes() + bytes(-array.nbytes % 4)
        return self.add("accessors", {
            "bufferView": view, "componentType": _COMPONENT_TYPES[component], "normalized": normalized,
            "count": len(array), "type": _SHAPES[array.shape[1]],
            "min": array.min(0).tolist(), "max": array.max(0).tolist()})

    def colours(self, rgba):
        return self.accessor(numpy.round(numpy.clip(rgba, 0, 1) * 255), "uint8", normalized=True)

    def mesh(self, triangles, material, **attributes):
        """`attributes` are accessors by their glTF names; `material` is the property set."""
        indices = numpy.ravel(triangles)
        return self.add("meshes", {"primitives": [{
            "attributes": attributes, "indices": self.accessor(indices, "uint16" if indices.max() < 65535 else "uint32"),
            "material": self.add("materials", {"extras": material})}]})

    def node(self, name, parent=None, **properties):
        index = self.add("nodes", {"name": name} | properties)
        if parent is None:
            self._json["scenes"][0]["nodes"].append(index)
        else:
            self._json["nodes"][parent].setdefault("children", []).append(index)
        return index

    def to_bytes(self):
        text = json.dumps(self._json | {"buffers": [{"byteLength": len(self._binary)}]}, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        chunks = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(self._binary), b"BIN\0") + self._binary
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks
