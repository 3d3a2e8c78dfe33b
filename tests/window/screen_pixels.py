# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""Reads screenshots of the window (binary PPM, as `import -window ID shot.ppm` writes them) and
checks what they show. Used by screen_test.sh; every command exits with 1 and says why when a
check fails.

  screen_pixels.py bar BEFORE NOW          the chunk colour of a bar standing on the hint line's
                                           strip in NOW and not in BEFORE, or "none"
  screen_pixels.py stale SHOT COLOUR       fails if the strip holds a pixel of the bar's COLOUR
  screen_pixels.py scene NAME SHOT THEME   the text contrast and panel colour checks of a scene,
                                           and that the window is light or dark as THEME says
  screen_pixels.py indicators SHOT SCALE   the option buttons' indicators, whole and alike
  screen_pixels.py png SHOT.ppm OUT.png    a copy to look at
"""
import collections
import struct
import sys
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

    def area(self, rect):
        """The pixels of a rectangle given in the window's pixels at 1x."""
        x, y, w, h = (v * self.scale for v in rect)
        return [self.at(i, j) for j in range(y, y + h) for i in range(x, x + w)]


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
    return "#%02x%02x%02x" % c


def background(pixels):
    return collections.Counter(pixels).most_common(1)[0][0]


def text_colour(pixels, back):
    """The colour of the text on `back`: of the pixels farthest from the background, the third,
    so that a stray pixel or two decides nothing."""
    ranked = sorted(pixels, key=lambda c: contrast(c, back), reverse=True)
    return ranked[min(2, len(ranked) - 1)]


def inset(rect, by):
    x, y, w, h = rect
    return (x + by, y + by, w - 2 * by, h - 2 * by)


# Where the controls lie in the window, in pixels at 1x (the fixed layout: twips / 15), each with
# the inset that leaves its frame or bevel out. Only what shows text in the scene.
def label(x, y, w, h):
    return (x, y, w, h)


def field(x, y, w=33, h=19):
    return inset((x, y, w, h), 3)


def button(x, y, w, h):
    return inset((x, y, w, h), 4)


REPORT_SCENE = {
    # After a long report: the class C plan of 192 (and blanks) . 168 . 1 with 6 subnet bits.
    "Label1 'IP Address'": label(8, 32, 49, 25),
    "Label2 'Mask'": label(216, 40, 33, 17),
    "Label5 'Bits used for subnet'": label(248, 88, 97, 25),
    "Label6 'Number of Networks'": label(184, 160, 97, 17),
    "Label7 'Number of hosts / Network'": label(184, 176, 137, 17),
    "Frame2 title 'Network Class'": label(24, 136, 145, 16),
    "Frame3 title 'Network Stats'": label(176, 136, 249, 16),
    "ip2 '168'": field(88, 40),
    "ip3 '1'": field(120, 40),
    "sub1 '255'": field(248, 40),
    "sub2 '255'": field(280, 40),
    "sub3 '255'": field(312, 40),
    "sub4 '252'": field(344, 40),
    "bits '6'": field(344, 88),
    "networks '62'": field(320, 160, 81),
    "hosts ' 2'": field(320, 176, 81),
    "SSCommand1 'Display IP address'": button(56, 72, 97, 25),
    "SSCommand2 'Print IP Address'": button(56, 96, 97, 25),
    "SSCommand4 'About'": button(152, 72, 41, 49),
    "Option3 'Class C'": (64, 208, 41, 13),
    # The text area, without the scroll bars.
    "txtList (the report)": (27, 251, 380, 85),
    "Label3 (the hint line)": inset((0, 368, 281, 17), 2),
    "Label4 (the credit line)": inset((280, 368, 169, 17), 2),
}

# The panels, each with the rectangle that holds only its own background and text (its caption
# above its button), its button, and its texts.
PANELS = {
    "nothing-to-print": {
        "panel": (116, 132, 233, 70),
        "button": ("SSCommand3 'OK'", button(192, 208, 73, 25)),
        "texts": {"SSPanel1 'There is nothing to Print...'": (116, 132, 233, 70)},
    },
    "about": {
        "panel": (44, 100, 353, 120),
        "button": ("SSCommand5 'OK'", button(112, 232, 97, 33)),
        "texts": {
            "Label8 'Quorvex Version ...'": label(48, 72, 345, 17),
            "Label9 (the credit line)": label(48, 296, 345, 17),
        },
    },
}

# The hint line's strip, which the progress bar covers while it is shown.
STRIP = inset((0, 368, 281, 17), 1)
# A stretch of bare window, and the left edge of each group frame below its title.
WINDOW_BACKGROUND = (4, 140, 16, 90)
FRAME_EDGES = {"Frame2 'Network Class'": (25, 170, 1, 60), "Frame3 'Network Stats'": (177, 200, 1, 30)}
OPTIONS = {"Option1": (48, 160, 16, 25), "Option2": (48, 184, 16, 17), "Option3": (48, 208, 16, 13)}

MIN_TEXT_CONTRAST = 4.5
# A panel's button is drawn in colours of its panel: its face no farther from the panel's grey
# than a gradient of that grey goes.
MAX_FACE_CONTRAST = 1.35
MIN_FRAME_CONTRAST = 2.0


def check_texts(shot, controls, failures):
    for name, rect in controls.items():
        pixels = shot.area(rect)
        back = background(pixels)
        text = text_colour(pixels, back)
        ratio = contrast(text, back)
        line = f"{name}: text {hex_colour(text)} on {hex_colour(back)}, contrast {ratio:.2f}"
        print(line)
        if ratio < MIN_TEXT_CONTRAST:
            failures.append(line + f" (below {MIN_TEXT_CONTRAST})")


def scene(name, path, theme):
    shot = Shot(path)
    failures = []
    # A theme that did not take would pass every check in the light palette's colours.
    window = background(shot.area(WINDOW_BACKGROUND))
    if (luminance(window) > 0.4) != (theme == "light"):
        failures.append(f"the window's background {hex_colour(window)} is not {theme}")
    if name == "report":
        check_texts(shot, REPORT_SCENE, failures)
        for frame, rect in FRAME_EDGES.items():
            edge = background(shot.area(rect))
            ratio = contrast(edge, window)
            line = f"{frame}: edge {hex_colour(edge)} on {hex_colour(window)}, contrast {ratio:.2f}"
            print(line)
            if ratio < MIN_FRAME_CONTRAST:
                failures.append(line + f" (below {MIN_FRAME_CONTRAST}: the frame all but vanishes)")
    else:
        panel = PANELS[name]
        check_texts(shot, panel["texts"], failures)
        button_name, button_rect = panel["button"]
        check_texts(shot, {button_name: button_rect}, failures)
        grey = background(shot.area(panel["panel"]))
        face = background(shot.area(button_rect))
        ratio = contrast(face, grey)
        line = f"{button_name}: face {hex_colour(face)} on the panel's {hex_colour(grey)}, contrast {ratio:.2f}"
        print(line)
        if ratio > MAX_FACE_CONTRAST:
            failures.append(line + " (not a colour of its panel)")
    return failures


def strip_bar(before_path, now_path):
    before, now = Shot(before_path), Shot(now_path)
    known = set(before.area(STRIP))
    x, y, w, h = STRIP
    row = [now.at(i, y + h // 2) for i in range(x + 2, x + w)]
    # A bar fills the strip from its left: a run of one new colour from there.
    run = 0
    while run < len(row) and row[run] == row[0]:
        run += 1
    if row[0] not in known and run >= 8:
        return hex_colour(row[0])
    return "none"


def stale(path, colour):
    shot = Shot(path)
    wanted = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
    near = [c for c in shot.area(STRIP) if max(abs(a - b) for a, b in zip(c, wanted)) <= 24]
    if near:
        return [f"the hint line's strip still holds {len(near)} pixels of the bar's chunk colour {colour}"]
    print(f"the hint line's strip holds no pixel of the bar's chunk colour {colour}")
    return []


def indicators(path, scale):
    shot = Shot(path, scale)
    failures = []
    sizes = {}
    for name, rect in OPTIONS.items():
        x, y, w, h = (v * scale for v in rect)
        pixels = {(i, j): shot.at(x + i, y + j) for j in range(h) for i in range(w)}
        back = background(list(pixels.values()))
        ink = [p for p, c in pixels.items() if contrast(c, back) > 1.1]
        if not ink:
            failures.append(f"{name}: no indicator drawn")
            continue
        left, right = min(p[0] for p in ink), max(p[0] for p in ink)
        top, bottom = min(p[1] for p in ink), max(p[1] for p in ink)
        width, height = right - left + 1, bottom - top + 1
        # A round indicator cut off at the bottom is wider than high.
        rows = collections.Counter(p[1] for p in ink)
        print(f"{name} at {scale}x: indicator {width}x{height} in a button {h} high, "
              f"top row {rows[top]} pixels, bottom row {rows[bottom]}")
        sizes[name] = (width, height)
        if abs(width - height) > 0 or abs(rows[top] - rows[bottom]) > scale:
            failures.append(f"{name} at {scale}x: the indicator is not whole: {width}x{height}, "
                            f"top row {rows[top]} pixels against {rows[bottom]} at the bottom")
    if len(set(sizes.values())) > 1:
        failures.append(f"at {scale}x the indicators differ in size: {sizes}")
    return failures


def png(path, out):
    shot = Shot(path)
    rows = b"".join(b"\0" + shot.pixels[y * shot.width * 3:(y + 1) * shot.width * 3]
                    for y in range(shot.height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", shot.width, shot.height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def main(argv):
    command = argv[1]
    if command == "bar":
        print(strip_bar(argv[2], argv[3]))
        return 0
    if command == "png":
        png(argv[2], argv[3])
        return 0
    if command == "stale":
        failures = stale(argv[2], argv[3])
    elif command == "scene":
        failures = scene(argv[2], argv[3], argv[4])
    elif command == "indicators":
        failures = indicators(argv[2], int(argv[3]))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
