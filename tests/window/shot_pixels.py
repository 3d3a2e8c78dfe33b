# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""A screenshot of the window as pixels (binary PPM, as `import` and grim write them), taken at a
scale: rectangles are given in the window's pixels at 1x and scaled here. Also the contrast of two
colours, as the accessibility guidelines measure it."""
import math
import struct
import zlib


class Shot:
    def __init__(self, path, scale=1):
        with open(path, "rb") as f:
            data = f.read()
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        assert fields[0] == b"P6" and fields[3] == b"255", f"{path}: not an 8-bit binary PPM"
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:pos + 1 + self.width * self.height * 3]
        self.scale = scale
        self.path = path

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def device(self, rect):
        """A rectangle given in the window's pixels at 1x, in the shot's: the pixels that lie
        wholly inside it. At a fractional scale a line of one pixel at 1x covers one pixel and
        part of the next, which belongs to the line, not to what it encloses."""
        x, y, w, h = rect
        left, top = math.ceil(x * self.scale), math.ceil(y * self.scale)
        return (left, top, math.floor((x + w) * self.scale) - left,
                math.floor((y + h) * self.scale) - top)

    def area(self, rect):
        """The pixels of a rectangle given in the window's pixels at 1x."""
        x, y, w, h = self.device(rect)
        return [self.at(i, j) for j in range(y, y + h) for i in range(x, x + w)]

    def box(self, rect):
        """A rectangle at 1x as the pixel range it covers in the shot: left, top, right, bottom
        (exclusive), the partly covered pixels at its edges left out."""
        x, y, w, h = rect
        s = self.scale
        return (math.ceil(x * s), math.ceil(y * s),
                min(self.width, math.floor((x + w) * s)), min(self.height, math.floor((y + h) * s)))

    def png(self, out):
        rows = b"".join(b"\0" + self.pixels[y * self.width * 3:(y + 1) * self.width * 3]
                        for y in range(self.height))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        with open(out, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" +
                    chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def luminance(colour):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4

    r, g, b = (channel(v) for v in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)
