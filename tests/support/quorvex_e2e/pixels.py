# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""The pixel engine of every end-to-end test, X11 and Wayland alike: a screenshot (binary PPM, as
ImageMagick's `import` and grim write them) taken at a scale, with rectangles given in the
window's pixels at 1x (what quorvex_widget_rectangles prints) and scaled here; the contrast of two
colours as the accessibility guidelines measure it; and the measures built on them: a background,
a text's colour and extent, ink, texts that fit their widgets, option indicators whole, the
report's columns lined up. Each check returns a list of failures, empty when it passes."""
import collections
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


def text_fits(shot, name, rect, reference=None, threshold=3.0):
    """The text inside `rect` keeps at least one pixel off the right edge, where a left-aligned
    or centred text is cut, and, given its size (width, height) in a shot at 1x, is that size
    scaled: a text cut off between two letters is narrower, one cut at its foot lower. Returns
    the failures and the text's size."""
    extent = text_extent(shot, rect, threshold)
    if extent is None:
        return [f"{name}: no text seen in {rect} at {shot.scale}x"], None
    first, last, top, bottom, (left, upper, right, lower) = extent
    size = (last - first + 1, bottom - top + 1)
    print(f"{name} at {shot.scale}x: text {size[0]}x{size[1]} px, {right - 1 - last} px from "
          f"the right edge, {lower - 1 - bottom} from the bottom")
    failures = []
    if last >= right - 1:
        failures.append(f"{name} at {shot.scale}x: the text runs into its widget's right edge "
                        f"(columns {first}..{last} in {left}..{right - 1})")
    if reference is not None:
        for what, measured, at_1x in (("wide", size[0], reference[0]),
                                      ("high", size[1], reference[1])):
            expected = at_1x * shot.scale
            if measured < 0.92 * expected - 2:
                failures.append(f"{name} at {shot.scale}x: the text is {measured} px {what}, "
                                f"{expected:.0f} expected from {at_1x} px at 1x: part of it "
                                "is cut off")
    return failures, size


def indicators(shot, options, reference=None):
    """The option buttons' round indicators: each as high as wide, and at 1x as wide at its top
    row as at its bottom row (an indicator cut off at the bottom is wider than high, its bottom
    row a wide chord); all of one size; given their sizes at 1x, as high as those scaled. At a
    fractional scale the compositor resamples the window, which blurs an edge by a pixel either
    way. Returns the failures and the sizes."""
    failures, sizes = [], {}
    blur = 0 if float(shot.scale).is_integer() else 2
    for name, rect in options.items():
        ink, _ = ink_map(shot, rect, 1.03, middle=False)
        if not ink:
            failures.append(f"{name} at {shot.scale}x: no indicator drawn")
            continue
        xs = [x for x, _ in ink]
        ys = [y for _, y in ink]
        width, height = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
        rows = collections.Counter(ys)
        top_row, bottom_row = rows[min(ys)], rows[max(ys)]
        print(f"{name} at {shot.scale}x: indicator {width}x{height}, top row {top_row} px, "
              f"bottom row {bottom_row}")
        sizes[name] = (width, height)
        if abs(width - height) > blur or (not blur and abs(top_row - bottom_row) > shot.scale):
            failures.append(f"{name} at {shot.scale}x: the indicator is not whole: "
                            f"{width}x{height}, top row {top_row} px against {bottom_row} at "
                            "the bottom")
        if reference and name in reference:
            expected = reference[name][1] * shot.scale
            if height < expected - 1 - blur:
                failures.append(f"{name} at {shot.scale}x: the indicator is {height} px high, "
                                f"{expected:.0f} expected from {reference[name][1]} px at 1x")
    widths = [w for w, _ in sizes.values()]
    if widths and max(widths) - min(widths) > blur:
        failures.append(f"at {shot.scale}x the indicators differ in size: {sizes}")
    return failures, sizes


def report_columns(shot, rect, minimum_rows=3):
    """The report's two-column lines (a name, a tab, a value) start their values at one column:
    the value of every line that begins at the text's left margin, after a gap of at least ten
    pixels at 1x, starts within a pixel of the others."""
    ink, (left, top, right, bottom) = ink_map(shot, rect)
    rows = {y for _, y in ink}
    lines, start = [], None
    for y in range(top, bottom + 1):
        inked = y in rows
        if inked and start is None:
            start = y
        elif not inked and start is not None:
            lines.append((start, y))
            start = None
    margin = min(x for x, _ in ink)
    gap_needed = math.ceil(10 * shot.scale)
    # A line that the box's edge cuts is lower than the others and shows its letters' tops only.
    full = sorted(lower - upper for upper, lower in lines)[len(lines) // 2]
    starts = []
    for upper, lower in lines:
        if lower - upper < full - shot.scale:
            continue
        columns = sorted({x for x, y in ink if upper <= y < lower})
        if columns[0] > margin + shot.scale * 2:
            continue  # an indented line: the title
        for a, b in zip(columns, columns[1:]):
            if b - a > gap_needed:
                starts.append((upper, b))
                break
    print(f"report at {shot.scale}x: values of two-column lines start at "
          f"{[x - left for _, x in starts]} (pixels from the box's left)")
    if len(starts) < minimum_rows:
        return [f"report at {shot.scale}x: only {len(starts)} two-column lines seen, "
                f"{minimum_rows} expected"]
    xs = [x for _, x in starts]
    if max(xs) - min(xs) > 1:
        return [f"report at {shot.scale}x: the values do not line up: they start at columns {xs}"]
    return []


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


def clear_of_edges(shot, name, rect, sides, failures):
    """A text fits its area when no pixel of it lies on the area's outermost pixels on `sides`:
    text cut off by the area's edge reaches it. Text is what a glyph covers by half or more, so
    that a glyph's faint smoothing counts for nothing and a disabled caption's grey still counts."""
    x, y, w, h = shot.device(rect)
    pixels = {(i, j): shot.at(i, j) for j in range(y, y + h) for i in range(x, x + w)}
    back = background(list(pixels.values()))
    text = text_colour(list(pixels.values()), back)

    def inked(i, j):
        return coverage(pixels[(i, j)], back, text) >= 0.5

    # At a fractional scale the toolkit may round a frame line onto the area's outermost pixels
    # (Qt 6.8 does at 1.5x, Qt 6.4 does not). A frame line runs along the whole side, which no text
    # does: such a row or column is the frame, and the text must stay clear of what lies inside it.
    def frame_line(line):
        return sum(inked(i, j) for i, j in line) >= 0.9 * len(line)

    while "right" in sides and w > 2 and frame_line([(x + w - 1, j) for j in range(y, y + h)]):
        w -= 1
    while "bottom" in sides and h > 2 and frame_line([(i, y + h - 1) for i in range(x, x + w)]):
        h -= 1
    ink = [(i, j) for j in range(y, y + h) for i in range(x, x + w) if inked(i, j)]
    if not ink:
        failures.append(f"{name} at {shot.scale}x: no text drawn")
        return
    outermost = {"left": lambda p: p[0] == x, "right": lambda p: p[0] == x + w - 1,
                 "top": lambda p: p[1] == y, "bottom": lambda p: p[1] == y + h - 1}
    room = {"left": min(p[0] for p in ink) - x, "right": x + w - 1 - max(p[0] for p in ink),
            "top": min(p[1] for p in ink) - y, "bottom": y + h - 1 - max(p[1] for p in ink)}
    line = (f"{name} at {shot.scale}x: room to the edge "
            + ", ".join(f"{side} {room[side]}" for side in sides) + " pixels")
    print(line)
    if any(any(outermost[side](p) for p in ink) for side in sides):
        failures.append(line + " (cut off)")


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
    # More than a blank and the glyphs' own spacing, less than the two blanks that stand at least
    # before a tab stop's column.
    gap = 5 * shot.scale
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
