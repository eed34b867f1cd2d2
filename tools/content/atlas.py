"""Packs pictures into the pages of a texture atlas."""

import struct
import zlib
from xml.sax.saxutils import quoteattr

import numpy
from PIL import Image

PAGE_SIZE = 2048  # The largest side of a picture that the client decodes (gpu::Bitmap::MAX_SIDE).
BORDER = 2  # Repeated edge pixels, so that filtering never reads a neighbour.
FORMAT_VERSION = 1
FORMAT_RGBA = 0


def texture_page(size, png, density):
    """The bytes of an .atf file."""
    return b"ATF" + struct.pack("<BBHHf", FORMAT_VERSION, FORMAT_RGBA, *size, density) + png


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def encode_page(page):
    """A PNG of the page whose rows are stored as they are, without a filter. A page's flat colours and clear areas
    compress better so than with a filter chosen for each row, and the game reads such a page three times as fast."""
    pixels = numpy.asarray(page.convert("RGBA"))
    height, width = pixels.shape[:2]
    rows = numpy.zeros((height, 1 + width * 4), numpy.uint8)  # Each row starts with its filter, 0 for none.
    rows[:, 1:] = pixels.reshape(height, width * 4)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8 bits of RGBA, not interlaced.
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(rows.tobytes(), 9))
            + _chunk(b"IEND", b""))


def picture_size(data):
    """The width and height that a PNG or a texture page claims in its header, or None for other bytes."""
    png = data[13:] if data[:3] == b"ATF" else data
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", png[16:24])


def check_picture_size(path, data):
    """Stops the build on a picture larger than the client decodes, which it would refuse as damaged."""
    size = picture_size(data)
    if size and max(size) > PAGE_SIZE:
        raise ValueError(f"{path} is {size[0]} x {size[1]} pixels, more than the {PAGE_SIZE} a side that the game "
                         f"reads")


def _shelve(sizes):
    """Places cells on shelves, tallest first. Returns a list of pages, each {key: (x, y)}."""
    pages, bottoms, shelves = [], [], []
    for key, (width, height) in sorted(sizes.items(), key=lambda item: (-item[1][1], -item[1][0], item[0])):
        shelf = next((shelf for shelf in shelves if shelf["x"] + width <= PAGE_SIZE), None)
        if not shelf:
            page = next((i for i, bottom in enumerate(bottoms) if bottom + height <= PAGE_SIZE), len(pages))
            if page == len(pages):
                pages.append({})
                bottoms.append(0)
            shelf = {"page": page, "x": 0, "y": bottoms[page]}
            shelves.append(shelf)
            bottoms[page] += height
        pages[shelf["page"]][key] = (shelf["x"], shelf["y"])
        shelf["x"] += width
    return pages


def _cell(picture, scale, trim):
    """The picture with its border, and for a trimmed one the box that it was cut from, as (-left, -top, w, h)."""
    image = picture.image()
    if scale != 1:
        image = image.resize([max(1, round(side * scale)) for side in image.size], Image.BICUBIC)
    frame = None
    if trim:
        inked = image.getchannel("A").getbbox() or (0, 0, 1, 1)
        frame = (-inked[0], -inked[1], *image.size)
        image = image.crop(inked)
    padded = numpy.pad(numpy.asarray(image), ((BORDER, BORDER), (BORDER, BORDER), (0, 0)), "edge")
    return Image.fromarray(padded), frame


def _region(name, corner, cell, frame):
    x, y = corner[0] + BORDER, corner[1] + BORDER
    width, height = cell.width - 2 * BORDER, cell.height - 2 * BORDER
    framed = ' frameX="{}" frameY="{}" frameWidth="{}" frameHeight="{}"'.format(*frame) if frame else ""
    return f'  <SubTexture name={quoteattr(name)} x="{x}" y="{y}" width="{width}" height="{height}"{framed}/>\n'


def pack(atlas_name, pictures, scale, groups=None, trimmed=()):
    """Returns (size, PNG, region list) for each page. Names with equal pictures share a region.

    The pictures named in `trimmed` keep only the part that has pixels; their regions tell the box they came from.

    `groups` gives some names a page group: pictures of different groups never share a page, so that a screen that
    draws one group's pictures puts only their pages on the GPU. Ungrouped pictures come first, then each group in
    the order of its name. A picture named in several groups is on the pages of each.
    """
    groups = groups or {}
    cells, frames = {}, {}
    keys = {name: (groups.get(name, ""), picture.digest, name in trimmed) for name, picture in pictures.items()}
    for name, picture in pictures.items():
        key = keys[name]
        if key not in cells:
            cells[key], frames[key] = _cell(picture, scale, key[2])
            if max(cells[key].size) > PAGE_SIZE:
                raise ValueError(f"{atlas_name}: {name} is {cells[key].width} x {cells[key].height} pixels with its "
                                 f"border, more than a page of {PAGE_SIZE} a side holds")
    pages = []
    for group in sorted({group for group, *_ in cells}):
        sizes = {key: cell.size for key, cell in cells.items() if key[0] == group}
        pages += [(group, corners) for corners in _shelve(sizes)]
    result = []
    for number, (group, corners) in enumerate(pages, 1):
        size = [max(corner[axis] + cells[key].size[axis] for key, corner in corners.items()) for axis in (0, 1)]
        page = Image.new("RGBA", size)
        for key, corner in corners.items():
            page.paste(cells[key], corner)
        regions = "".join(_region(name, corners[keys[name]], cells[keys[name]], frames[keys[name]])
                          for name in sorted(pictures) if keys[name] in corners)
        xml = f'<TextureAtlas imagePath="{atlas_name}-{number}.atf">\n{regions}</TextureAtlas>\n'
        result.append((size, encode_page(page), xml))
    return result
