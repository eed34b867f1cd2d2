"""Turns SVG into pixels, and pixels into PNG."""

import hashlib
import io
import subprocess

from PIL import Image, ImageEnhance


class Picture:
    """A PNG and its size. It prints as its digest, so that it is cheap as an argument of cached work."""

    def __init__(self, image):
        self.size = image.size
        self.png = encode(image)
        self.digest = hashlib.sha1(self.png).hexdigest()

    def __repr__(self):
        return self.digest

    def image(self):
        return Image.open(io.BytesIO(self.png)).convert("RGBA")


def encode(image):
    buffer = io.BytesIO()
    image.save(buffer, "PNG", compress_level=3)
    return buffer.getvalue()


def render_svg(name, svg, width, height):
    command = ["rsvg-convert", "--width", str(width), "--height", str(height)]
    result = subprocess.run(command, input=svg.encode(), capture_output=True, check=False)
    if result.returncode != 0:
        raise ValueError(f"{name}: {result.stderr.decode().strip()}")
    return Picture(Image.open(io.BytesIO(result.stdout)).convert("RGBA"))


def greyed(picture):
    return Picture(ImageEnhance.Brightness(picture.image().convert("LA")).enhance(0.8).convert("RGBA"))
