# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The pixel engine of every end-to-end test, X11 and Wayland alike: a screenshot (binary PPM, as
ImageMagick's `import` and grim write them) taken at a scale, with rectangles given in the
window's pixels at 1x (what quorvex_widget_rectangles prints) and scaled here; the contrast of two
colours as the accessibility guidelines measure it; and what is read from the pixels with them: a
background, a text's colour, extent and ink, the pixels across a control's edge, the spread of a
round mark, the report's lines in pieces. What the window must show, judged from these, is
screen_measures.py."""
import collections
import math
import struct
import zlib


class Shot:
    """A screenshot at `scale`. `resampled` says that the compositor scaled the toolkit's buffer
    to the output's fractional scale, which blurs every edge over a pixel either way; a toolkit
    drawing at the scale itself (X11's QT_SCALE_FACTOR) draws its edges sharp."""

    def __init__(self, path, scale=1, resampled=False):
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
        self.resampled = resampled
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
            header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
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


def hex_colour(c):
    return "#%02x%02x%02x" % tuple(c)


def background(pixels):
    """The most common colour of `pixels`."""
    return collections.Counter(pixels).most_common(1)[0][0]


def text_colour(pixels, back):
    """The colour of the text on `back`: of the pixels farthest from the background, the third,
    so that a stray pixel or two decides nothing."""
    ranked = sorted(pixels, key=lambda c: contrast(c, back), reverse=True)
    return ranked[min(2, len(ranked) - 1)]


def inset(rect, by):
    x, y, w, h = rect
    return (x + by, y + by, w - 2 * by, h - 2 * by)


def ink_map(shot, rect, threshold=1.5, middle=True):
    """The pixels of `rect` that stand out from its background, as a set of (x, y) in the shot,
    with the box they were looked for in. With `middle` the background is what the middle of the
    rectangle mostly shows (a button's edges and the window around them can outnumber any one
    colour of its shaded face); otherwise it is the rectangle's most common colour."""
    left, top, right, bottom = shot.box(rect)
    pixels = {(x, y): shot.at(x, y) for y in range(top, bottom) for x in range(left, right)}
    inner = [c for (x, y), c in pixels.items()
             if left + (right - left) // 4 <= x < right - (right - left) // 4
             and top + (bottom - top) // 4 <= y < bottom - (bottom - top) // 4]
    back = collections.Counter((middle and inner) or pixels.values()).most_common(1)[0][0]
    inked = {p for p, c in pixels.items() if contrast(c, back) >= threshold}
    return inked, (left, top, right, bottom)


def text_extent(shot, rect, threshold=1.5):
    """The columns and rows of a text inside `rect`: a column or row inked over most of the box's
    height or width is an edge (a border, a bevel), not text, and is left out with everything
    outside it. Returns (first column, last column, first row, last row, the edges' inner box)
    or None when no text is seen."""
    ink, (left, top, right, bottom) = ink_map(shot, rect, threshold)
    height, width = bottom - top, right - left
    # Edges are looked for at a low contrast: at a fractional scale a border's line is spread
    # over two columns of lighter pixels.
    faint, _ = ink_map(shot, rect, min(threshold, 1.3))
    columns = collections.Counter(x for x, _ in faint)
    rows = collections.Counter(y for _, y in faint)
    # Edges are found from the outside in, past any margin of background, up to the first
    # line of something else: a text's own line never counts as an edge.

    def inner_edge(lines, counts, full):
        edge = None
        for line in lines:
            if counts[line] >= 0.8 * full:
                edge = line
            elif counts[line] > 0:
                break
        return edge
    edge = inner_edge(range(left, left + max(1, width // 4)), columns, height)
    inner_left = left if edge is None else edge + 1
    edge = inner_edge(range(right - 1, right - 1 - max(1, width // 4), -1), columns, height)
    inner_right = right if edge is None else edge
    edge = inner_edge(range(top, top + max(1, height // 3)), rows, width)
    inner_top = top if edge is None else edge + 1
    edge = inner_edge(range(bottom - 1, bottom - 1 - max(1, height // 3), -1), rows, width)
    inner_bottom = bottom if edge is None else edge
    text = [(x, y) for x, y in ink
            if inner_left <= x < inner_right and inner_top <= y < inner_bottom]
    if not text:
        return None
    xs = [x for x, _ in text]
    ys = [y for _, y in text]
    return min(xs), max(xs), min(ys), max(ys), (inner_left, inner_top, inner_right, inner_bottom)


def same_area(a, b, rect):
    """Whether two shots show the same pixels in `rect` (at 1x)."""
    left, top, right, bottom = a.box(rect)
    return all(a.at(x, y) == b.at(x, y) for y in range(top, bottom) for x in range(left, right))


# --- Measures across a control's edge, of a round mark, of text against an area's edges ---


def inward_pixels(shot, rect, side, depth):
    """For each point along the middle half of a side of `rect` (at 1x; the shot at 1x), the
    pixels from the one just outside the side to `depth` pixels inside it."""
    x, y, w, h = rect
    if side in ("top", "bottom"):
        row, inward = (y, 1) if side == "top" else (y + h - 1, -1)
        return [[shot.at(i, row + d * inward) for d in range(-1, depth)]
                for i in range(x + w // 4, x + w - w // 4)]
    column, inward = (x, 1) if side == "left" else (x + w - 1, -1)
    return [[shot.at(column + d * inward, j) for d in range(-1, depth)]
            for j in range(y + h // 4, y + h - h // 4)]


def across_edge(shot, rect, side):
    """For each point along the middle half of a side of `rect`, the three pixels across its edge:
    the one outside, the edge's own and the one inside."""
    return inward_pixels(shot, rect, side, 2)


def side_contrast(shot, rect, side, against):
    """The strongest contrast within a pixel of the side's edge against `against`, at the point
    along the middle half of the side where it is weakest: a gap in the edge counts."""
    return min(max(contrast(c, against) for c in across)
               for across in across_edge(shot, rect, side))


def edge_pixels(shot, rect, side, fill):
    """Along the middle half of a side, the pixel within a pixel of the edge farthest from
    `fill`."""
    return [max(across, key=lambda c: contrast(c, fill))
            for across in across_edge(shot, rect, side)]


def walk(shot, start, step, ground):
    """The pixels from `start` along `step` up to the first one of the `ground`'s colour: a line
    from inside a part of a control out across its edge."""
    (x, y), pixels = start, []
    while 0 <= x < shot.width and 0 <= y < shot.height and contrast(shot.at(x, y), ground) >= 1.1:
        pixels.append(shot.at(x, y))
        x, y = x + step[0], y + step[1]
    return pixels


def edge_from_outside(shot, start, step, ground):
    """From `start` on the ground along `step` to the first pixel off the ground: the strongest
    contrast against the ground of that pixel and the next, within a pixel of the edge."""
    x, y = start
    while 0 <= x < shot.width and 0 <= y < shot.height:
        if contrast(shot.at(x, y), ground) >= 1.1:
            return max(contrast(shot.at(x, y), ground),
                       contrast(shot.at(x + step[0], y + step[1]), ground))
        x, y = x + step[0], y + step[1]
    return 1.0


def outline_contrast(pixels, ground):
    """The strongest contrast against the ground within a pixel of the part's outer edge."""
    return max((contrast(c, ground) for c in pixels[-2:]), default=1.0)


def spread_ratio(pixels, back):
    """How far the ink spreads down against how far across, each as its standard deviation about
    its middle, every pixel weighed by how far it stands out from the background: 1 for a round
    indicator whatever the scale, less for one cut off at the top or bottom."""
    weighed = [(p, contrast(c, back) - 1) for p, c in pixels.items()]
    total = sum(w for _, w in weighed)
    mx = sum(p[0] * w for p, w in weighed) / total
    my = sum(p[1] * w for p, w in weighed) / total
    across = sum((p[0] - mx) ** 2 * w for p, w in weighed) / total
    down = sum((p[1] - my) ** 2 * w for p, w in weighed) / total
    return (down / across) ** 0.5


def coverage(colour, back, text):
    """How much of a pixel a glyph in the colour `text` covers on `back`, as smoothing blends the
    two channel by channel: 0 for the background's colour, 1 for the text's. The same for light
    text on a dark ground as for dark text on a light one, which a contrast ratio is not."""
    span = [t - b for t, b in zip(text, back)]
    norm = sum(d * d for d in span)
    if norm == 0:
        return 0.0
    return sum((c - b) * d for c, b, d in zip(colour, back, span)) / norm


def text_ink(shot, rect, sides):
    """The text inside `rect` (at 1x): the pixels a glyph covers by half or more, so that a
    glyph's faint smoothing counts for nothing and a disabled caption's grey still counts, each
    with how much it covers them (`coverage`), and the area in the shot's pixels (x, y, width,
    height) that they were looked for in.

    At a fractional scale the toolkit may round a frame line onto the area's outermost pixels
    (Qt 6.8 does at 1.5x, Qt 6.4 does not). A frame line runs along the whole side, which no text
    does: such a row or column on the right or bottom of `sides` is the frame, and is left out of
    the area."""
    x, y, w, h = shot.device(rect)
    pixels = {(i, j): shot.at(i, j) for j in range(y, y + h) for i in range(x, x + w)}
    back = background(list(pixels.values()))
    text = text_colour(list(pixels.values()), back)

    covered = {p: coverage(c, back, text) for p, c in pixels.items()}

    def inked(i, j):
        return covered[(i, j)] >= 0.5

    def frame_line(line):
        return sum(inked(i, j) for i, j in line) >= 0.9 * len(line)

    while "right" in sides and w > 2 and frame_line([(x + w - 1, j) for j in range(y, y + h)]):
        w -= 1
    while "bottom" in sides and h > 2 and frame_line([(i, y + h - 1) for i in range(x, x + w)]):
        h -= 1
    ink = {(i, j): covered[(i, j)] for j in range(y, y + h) for i in range(x, x + w)
           if inked(i, j)}
    return ink, (x, y, w, h)


def segments(shot, rect):
    """The report's text lines in `rect`, top to bottom, each as its pieces' first and last
    columns: pieces are runs of text parted by more than a blank (names, numbers and addresses,
    the columns after blanks or a tab)."""
    x, y, w, h = shot.device(rect)
    back = background(shot.area(rect))
    inked = [[contrast(shot.at(i, j), back) >= 2 for i in range(x, x + w)] for j in range(y, y + h)]
    # Lines may touch where a descender meets the next line's capitals: a row with less than an
    # eighth of the fullest row's text parts them.
    fullest = max(sum(row) for row in inked)
    lines, current = [], None
    for row in inked:
        if sum(row) * 8 > fullest:
            current = [a or b for a, b in zip(current, row)] if current else row
        elif current:
            lines.append(current)
            current = None
    if current:
        lines.append(current)
    # More than the glyphs' own spacing, less than the two blanks that stand at least before a
    # column. Measured in the report's last lines under X11 and Wayland at 1x, 1.25x and 1.5x:
    # within an address at most 3 empty columns, between columns at least 5 at 1x, 6 at 1.25x and
    # 7 at 1.5x (the compositor's resampling narrows a gap by a pixel); a single blank of prose
    # 3, 5 and 5, so a line of prose may fall into pieces at a blank.
    gap = 4 * shot.scale
    result = []
    for columns in lines:
        pieces, empty = [], gap
        for i, inked_column in enumerate(columns):
            if inked_column:
                if empty >= gap:
                    pieces.append([x + i, x + i])
                pieces[-1][1] = x + i
                empty = 0
            else:
                empty += 1
        result.append(pieces)
    return result
