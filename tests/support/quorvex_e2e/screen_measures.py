# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""What a screenshot of the window must show, measured alike under X11 and Wayland at every scale
a test runs: each measure prints one line per thing it measures, in the same words on every
platform, and returns its failures (empty when it passes).

  text_fits(shot, name, rect, sides, sizes)   a text whole in its area
  captions_fit(shot, t, sizes)       every caption of the window outside the panels
  hint_fits(shot, t, widget, sizes)  the hint line's text, showing the hint of `widget`, whole
                                     (and at 1x at 4.5:1)
  panel_fits(kind, shot, t, sizes)   a panel's texts and its button's caption
  indicators_whole(shot, t, sizes)   the option buttons' indicators, whole and alike
  report_columns(shot, t)            the report's subnet lines lined up (its last lines shown)
  report_scene(shot, t)              with a report built: every text's contrast, the group
                                     frames', fields' and controls' edges, each drawn once
  panel_scene(kind, shot, t)         a panel's texts and its button against the panel's grey
  focus_ring(shot, t)                the focused ip1's edge against an unfocused field's

t is the widget table with what the style of the program's environment lays out inside the
widgets (WidgetTable.drawn, at 1x: at another scale the shot scales each area, Shot.device):
every area read here comes from there, or from FIELD_FRAME, BUTTON_BEVEL and INDICATOR_COLUMNS
below, which the form draws itself. `sizes` maps a text's name to its size in a shot at 1x: each
text measured at 1x is kept there, and at another scale judged against it. The scene measures
(edges, contrast) read a shot at 1x; the others any scale."""
import collections

from .pixels import (background, contrast, edge_from_outside, edge_pixels, hex_colour, inset,
                     inward_pixels, outline_contrast, segments, side_contrast, spread_ratio,
                     text_colour, text_ink, walk)

# What the form draws inside the rectangles in every style (its choices, not the table's): a text
# field's frame and margin, a push button's edge and focus ring, and the option button's indicator
# column (the indicator as high as the lowest option button, 13 pixels, and its caption after it).
# Where the style decides (a group frame's title rows, the report box's frame and scroll bars),
# the areas come from what it lays out (WidgetTable.drawn).
FIELD_FRAME = 3
BUTTON_BEVEL = 4
INDICATOR_COLUMNS = 16
# A boxed label's one-pixel frame: its text stands inside it.
BOX_FRAME = 1
SIDES = ("left", "top", "right", "bottom")
# Where a text can be cut off: a left-aligned caption grows to the right and down; a centred
# text to both sides.
GROWS = ("right", "bottom")


# --- The areas, from the widget table and what the style lays out ------------------------------
# The widgets looked at, and so those whose touching strips are left out, by their kinds in the
# widget table: outside the panels, which are hidden at the start.

def text_fields(t):
    return t.of_kind("text_field")


def buttons(t):
    return t.of_kind("push_button", in_panels=False)


def labels(t):
    return t.of_kind("label", in_panels=False)


def boxed_labels(t):
    """The hint line (Label3) and the credit line (Label4)."""
    return t.of_kind("boxed_label", in_panels=False)


def option_buttons(t):
    return t.of_kind("option_button", in_panels=False)


def shown(t):
    return (text_fields(t) + buttons(t) + labels(t)
            + t.of_kind("slider", "report_box", "boxed_label", in_panels=False))


def title_area(t, name):
    """A group frame's title: the rows of the frame's widget above its outline."""
    x, y, w, _ = t[name]
    return (x, y, w, t[f"{name}.frame"][1] - y)


def group_frames(t):
    return t.of_kind("group_frame", in_panels=False)


def caption_area(t, name):
    """An option button's caption: right of its indicator's column."""
    x, y, w, h = t[name]
    return (x + INDICATOR_COLUMNS, y, w - INDICATOR_COLUMNS, h)


def indicator_areas(t):
    """Each option button's indicator column."""
    return {name: t[name][:2] + (INDICATOR_COLUMNS, t[name][3]) for name in option_buttons(t)}


def button_face(t, name):
    return inset(t.visible(name, shown(t)), BUTTON_BEVEL)


def box_text(t, name):
    return inset(t.visible(name, shown(t)), BOX_FRAME)


def hint_area(t):
    """The hint line's text, inside its frame; the progress bar covers it while it is shown."""
    return inset(t["Label3"], BOX_FRAME)


def window_background(t):
    """A stretch of bare window: left of the class frame."""
    x, y, _, h = t["Frame2"]
    return (4, y + 4, x - 8, h - 8)


def caption_areas(t):
    """Every caption outside the panels with the sides where its text could be cut off: the
    labels, the group frames' titles, the option buttons' captions and the credit line grow to
    the right and down, the push buttons' centred captions to every side. (The hint line's text
    is measured with each hint.)"""
    areas = {}
    for name in labels(t):
        areas[name] = (t.visible(name, shown(t), only_above=False), GROWS)
    for name in group_frames(t):
        areas[f"{name} title"] = (title_area(t, name), GROWS)
    for name in option_buttons(t):
        areas[name] = (caption_area(t, name), GROWS)
    for name in buttons(t):
        areas[name] = (button_face(t, name), SIDES)
    for name in boxed_labels(t):
        if name != "Label3":
            areas[f"{name} (the credit line)"] = (box_text(t, name), GROWS)
    return areas


def panels(t):
    """Each panel with the stretch that holds only its own background and text (its caption above
    its button), its button, its texts, and the sides where each text could be cut off (a panel's
    texts start at its top and grow down and to the right, or centred to both sides)."""
    x, y, w, _ = inset(t["SSPanel1"], BUTTON_BEVEL)
    message = (x, y, w, t["SSCommand3"][1] - BUTTON_BEVEL - y)
    x, _, w, _ = inset(t["SSPanel2"], BUTTON_BEVEL)
    title_bottom = t["Label8"][1] + t["Label8"][3]
    about = (x, title_bottom + 8, w, t["SSCommand5"][1] - 8 - title_bottom - 8)
    return {
        "nothing-to-print": {
            "panel": message,
            "button": "SSCommand3",
            "texts": {"SSPanel1 'There is nothing to Print...'": (message, SIDES)},
        },
        "about": {
            "panel": about,
            "button": "SSCommand5",
            "texts": {
                "Label8 'Quorvex Version ...'": (t["Label8"], ("left", "right", "bottom")),
                "Label9 (the credit line)": (t["Label9"], GROWS),
            },
        },
    }


# --- Texts whole --------------------------------------------------------------------------------

# A text measured at another scale than 1x is its size at 1x scaled, less what rounding and the
# glyphs' hinting take: of every text of the X11 light and dark scenes and sway's at 1.25x and
# 1.5x the narrowest measured 0.945 of its 1x width scaled ("Mask" under sway at 1.25x) and the
# lowest 0.933 of its height (a hint under sway at 1.5x), X11's all within 0.98 of both; a caption
# that loses a letter or its descenders measures less.
MIN_SCALED_WIDTH = 0.92
MIN_SCALED_HEIGHT = 0.90


# On a resampled shot a glyph a pixel clear of its area's edge at 1x reaches the area's outermost
# pixels by the blur alone: the hint line's descenders under sway at 1.25x cover them by 0.54 at
# most (measured). A caption cut off at its label's edge covers them by 0.72 at 1.25x and 0.79 at
# 1.5x (its strokes' cut ends blurred): only a pixel covered by 0.62 or more counts there as the
# text reaching the edge.
RESAMPLED_EDGE_COVERAGE = 0.62


def text_fits(shot, name, rect, sides, sizes=None):
    """A text fits its area when no pixel of it lies on the area's outermost pixels on `sides`:
    text cut off by the area's edge reaches it; and, at another scale than 1x where `sizes`
    holds its size at 1x, when it is that size scaled: a text cut off between two letters, or
    at its foot, lies clear of the edge and is smaller."""
    failures = []
    ink, (x, y, w, h) = text_ink(shot, rect, sides)
    if not ink:
        return [f"{name} at {shot.scale}x: no text drawn"]
    xs, ys = [p[0] for p in ink], [p[1] for p in ink]
    room = {"left": min(xs) - x, "right": x + w - 1 - max(xs),
            "top": min(ys) - y, "bottom": y + h - 1 - max(ys)}
    size = (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
    line = (f"{name} at {shot.scale}x: room to the edge "
            + ", ".join(f"{side} {room[side]}" for side in sides)
            + f" pixels; text {size[0]}x{size[1]}")
    at_1x = None if sizes is None else sizes.get(name)
    if shot.scale == 1:
        if sizes is not None:
            sizes[name] = size
    elif at_1x is not None:
        line += f", {at_1x[0]}x{at_1x[1]} at 1x"
    print(line)
    outermost = {"left": lambda p: p[0] == x, "right": lambda p: p[0] == x + w - 1,
                 "top": lambda p: p[1] == y, "bottom": lambda p: p[1] == y + h - 1}
    least = RESAMPLED_EDGE_COVERAGE if shot.resampled else 0
    if any(covered >= least and outermost[side](p) for p, covered in ink.items()
           for side in sides):
        failures.append(line + " (cut off)")
    if shot.scale != 1 and at_1x is not None:
        for what, measured, reference, least in (
                ("wide", size[0], at_1x[0], MIN_SCALED_WIDTH),
                ("high", size[1], at_1x[1], MIN_SCALED_HEIGHT)):
            if measured < least * reference * shot.scale - 1:
                failures.append(f"{line} (less {what} than {least} of its 1x size scaled, "
                                f"{reference * shot.scale:.1f}: part of it is cut off)")
    return failures


def captions_fit(shot, t, sizes=None):
    return [failure for name, (rect, sides) in caption_areas(t).items()
            for failure in text_fits(shot, name, rect, sides, sizes)]


def hint_fits(shot, t, widget, sizes=None):
    """The hint line's text whole, and at 1x at 4.5:1 (the bare window's hint line is empty, so
    its contrast is read with each hint)."""
    name = f"Label3 (the hint line) with the hint of {widget}"
    failures = text_fits(shot, name, hint_area(t), GROWS, sizes)
    if shot.scale == 1:
        failures += texts_read(shot, {name: inset(t.visible("Label3", shown(t)), 2)})
    return failures


def panel_fits(kind, shot, t, sizes=None):
    panel = panels(t)[kind]
    failures = []
    for name, (rect, sides) in panel["texts"].items():
        failures += text_fits(shot, name, rect, sides, sizes)
    button = panel["button"]
    return failures + text_fits(shot, f"{button} 'OK'", inset(t[button], BUTTON_BEVEL), SIDES,
                                sizes)


# --- The option buttons' indicators -------------------------------------------------------------

# A round indicator spreads as far down as across, give or take the smoothing of its edge at a
# fractional scale; one cut off by a pixel spreads no more than 0.96 as far in the shots measured
# (0.90 at 1x).
MIN_SPREAD_RATIO = 0.97
# On a resampled shot the blur spreads a whole indicator from 0.968 to 1.10 as far down as across
# (sway at 1.25x and 1.5x, measured), one cut off by a pixel 0.940 at 1.25x and 0.909 at 1.5x:
# its spread tells less, and its height against its 1x height scaled tells the rest.
MIN_RESAMPLED_SPREAD_RATIO = 0.955
# At a fractional scale an indicator's edge falls between pixels: it may measure a pixel less
# high than its height at 1x scaled, and the indicators a pixel apart.
FRACTIONAL_SLACK = 1


def indicators_whole(shot, t, sizes=None):
    """The option buttons' indicators, whole and alike. At a whole scale their ink is exactly as
    wide as high and its top and bottom rows alike; at a fractional one an indicator's edge falls
    between pixels, so it is judged by its spread and the sizes may differ by a pixel; where
    `sizes` holds their sizes at 1x, each as high as that scaled. Ink is what stands out from the
    window around the indicators: an indicator's own fill can cover more of its column than the
    window does."""
    scale = shot.scale
    whole_scale = scale == int(scale)
    slack = 0 if whole_scale else FRACTIONAL_SLACK
    failures = []
    measured = {}
    back = background(shot.area(window_background(t)))
    for name, rect in indicator_areas(t).items():
        x, y, w, h = shot.device(rect)
        pixels = {(i, j): shot.at(x + i, y + j) for j in range(h) for i in range(w)}
        ink = [p for p, c in pixels.items() if contrast(c, back) > 1.1]
        if not ink:
            failures.append(f"{name} at {scale}x: no indicator drawn")
            continue
        left, right = min(p[0] for p in ink), max(p[0] for p in ink)
        top, bottom = min(p[1] for p in ink), max(p[1] for p in ink)
        width, height = right - left + 1, bottom - top + 1
        # A round indicator cut off at the bottom is wider than high, its bottom row a wide
        # chord.
        rows = collections.Counter(p[1] for p in ink)
        spread = spread_ratio(pixels, back)
        key = f"{name} indicator"
        at_1x = None if sizes is None else sizes.get(key)
        line = (f"{name} at {scale}x: indicator {width}x{height} in a button {h} high, "
                f"top row {rows[top]} pixels, bottom row {rows[bottom]}, spread down against "
                f"across {spread:.3f}")
        if scale == 1:
            if sizes is not None:
                sizes[key] = (width, height)
        elif at_1x is not None:
            line += f", {at_1x[1]} high at 1x"
        print(line)
        measured[name] = (width, height)
        least = MIN_RESAMPLED_SPREAD_RATIO if shot.resampled else MIN_SPREAD_RATIO
        if spread < least or (whole_scale and (
                width != height or abs(rows[top] - rows[bottom]) > scale)):
            failures.append(line + " (the indicator is not whole)")
        elif scale != 1 and at_1x is not None and height < at_1x[1] * scale - 1 - slack:
            failures.append(line + f" (lower than its 1x height scaled, "
                            f"{at_1x[1] * scale:.1f}: the indicator is not whole)")
    spread = (max(max(size) for size in measured.values())
              - min(min(size) for size in measured.values())) if measured else 0
    if spread > slack:
        failures.append(f"at {scale}x the indicators differ in size: {measured}")
    return failures


# --- The report's columns -----------------------------------------------------------------------

def lined_up(name, starts, scale):
    spread = max(starts) - min(starts)
    line = f"{name} at {scale}x: starts at {starts}"
    print(line)
    return [line + f" ({spread} pixels apart)"] if spread > 1 else []


def report_columns(shot, t):
    """The report's columns, in its subnet lines ("SubNet  3:    192.168.1.97<tab>to<tab>
    192.168.1.126"), at least three of them shown (the report's last lines): their "to" and
    their last addresses each start in one column whatever the width of the numbers before them.
    (The header lines' values start with different digits, whose ink starts a pixel or two
    apart, so their column cannot be told from the pixels this closely.)"""
    lines = segments(shot, t["txtList.text"])
    # "SubNet", its number, the first address, "to" and the last address, each parted from the one
    # before by more than a blank: a column that runs into the one before it is not told apart.
    # Every subnet line starts with the same word at the margin, drawn alike within a pixel (the
    # compositor's blur at a fractional scale moves its faint first column): a line of prose
    # whose blanks part it into five pieces too (the note below the plan, at 1.25x under the
    # blur) starts with another.
    five = [pieces for pieces in lines if len(pieces) == 5]
    if five:
        word = [sorted(pieces[0][i] for pieces in five)[len(five) // 2] for i in (0, 1)]
        five = [pieces for pieces in five
                if all(abs(pieces[0][i] - word[i]) <= 1 for i in (0, 1))]
    subnets = five
    line = (f"the report at {shot.scale}x: {len(subnets)} subnet lines with their five columns "
            f"apart, of {len(lines)} lines")
    print(line)
    if len(subnets) < 3:
        return [line + " (3 expected)"]
    return (lined_up("the subnet lines' \"to\"", [pieces[3][0] for pieces in subnets],
                     shot.scale)
            + lined_up("the subnet lines' last addresses", [pieces[4][0] for pieces in subnets],
                       shot.scale))


# --- Contrast and edges, at 1x ------------------------------------------------------------------

MIN_TEXT_CONTRAST = 4.5
# A panel's button is drawn in colours of its panel: its face no farther from the panel's grey
# than a gradient of that grey goes.
MAX_FACE_CONTRAST = 1.35
MIN_FRAME_CONTRAST = 2.0
# What identifies a control, its edge or its fill, against what it sits on; a text field's edge
# against its fill; the focused field's edge against an unfocused one.
MIN_EDGE_CONTRAST = 3.0
# What tells a line apart from the colour it is drawn on, where an edge is looked for a second
# time.
MIN_LINE_CONTRAST = 1.25


def report_texts(t):
    """The controls that show text after a report is built (the hint line's with each hint)."""
    def caption(name):
        return (name, t.visible(name, shown(t), only_above=False))

    return dict(
        [caption(name) for name in labels(t)]
        + [(f"{name} title", title_area(t, name)) for name in group_frames(t)]
        + [(name, inset(t.visible(name, shown(t)), FIELD_FRAME))
           for name in text_fields(t) if name not in ("ip1", "ip4")]
        + [(name, button_face(t, name)) for name in buttons(t)]
        + [("Option3 (the enabled option)", caption_area(t, "Option3")),
           ("txtList (the report, without its scroll bars)", t["txtList.text"]),
           ("Label4 (the credit line)", inset(t.visible("Label4", shown(t)), 2))])


def texts_read(shot, areas):
    failures = []
    for name, rect in areas.items():
        pixels = shot.area(rect)
        back = background(pixels)
        text = text_colour(pixels, back)
        ratio = contrast(text, back)
        line = f"{name}: text {hex_colour(text)} on {hex_colour(back)}, contrast {ratio:.2f}"
        print(line)
        if ratio < MIN_TEXT_CONTRAST:
            failures.append(line + f" (below {MIN_TEXT_CONTRAST})")
    return failures


def judge(name, figures, what):
    line = f"{name}: {what}: " + ", ".join(f"{side} {v:.2f}" for side, v in figures.items())
    print(line)
    if min(figures.values()) < MIN_EDGE_CONTRAST:
        return [line + f" (below {MIN_EDGE_CONTRAST})"]
    return []


def frame_edges(shot, t, window):
    """The left edge of each group frame below its title, against the window."""
    failures = []
    for name in group_frames(t):
        x, y, _, h = t[f"{name}.frame"]
        edge = background(shot.area((x, y + h // 3, 1, h // 2)))
        ratio = contrast(edge, window)
        line = (f"{name}'s outline: edge {hex_colour(edge)} on {hex_colour(window)}, "
                f"contrast {ratio:.2f}")
        print(line)
        if ratio < MIN_FRAME_CONTRAST:
            failures.append(line + f" (below {MIN_FRAME_CONTRAST}: the frame all but vanishes)")
    return failures


def field_edges(shot, t):
    """Every text field's edge against its own fill, along each side it shows: where two fields
    touch, the edge between them."""
    failures = []
    for name in text_fields(t):
        rect = t.visible(name, shown(t))
        fill = background(shot.area(inset(rect, FIELD_FRAME)))
        failures += judge(name, {side: side_contrast(shot, rect, side, fill) for side in SIDES},
                          f"edge against its fill {hex_colour(fill)}")
    return failures


def on_ground(name, fill, ground, figures):
    """A control is identified by its edge, unless its fill alone stands out from the ground."""
    by_fill = contrast(fill, ground)
    if by_fill >= MIN_EDGE_CONTRAST:
        print(f"{name}: identified by its fill {hex_colour(fill)} on {hex_colour(ground)}, "
              f"contrast {by_fill:.2f}")
        return []
    return judge(name, figures, f"fill {hex_colour(fill)} on {hex_colour(ground)} at "
                 f"{by_fill:.2f}, so its edge against {hex_colour(ground)}")


def slider_edges(shot, t, ground):
    """The slider's groove, found down a column a quarter of the way in (left of the handle from
    3 subnet bits up, filled with the highlight there), and its handle, where it stands out above
    the groove."""
    x, y, w, h = t["Slider1"]
    column = x + w // 4
    rows = [j for j in range(y, y + h) if contrast(shot.at(column, j), ground) >= 1.1]
    if not rows:
        return ["Slider1: no groove drawn"]
    top = rows[0]
    bottom = next((j for j in range(top, y + h) if contrast(shot.at(column, j), ground) < 1.1),
                  y + h) - 1
    centre = (top + bottom) // 2
    failures = on_ground("Slider1 groove", shot.at(column, centre), ground, {
        "left": outline_contrast(walk(shot, (column, centre), (-1, 0), ground), ground),
        "top": outline_contrast(walk(shot, (column, centre), (0, -1), ground), ground),
        "bottom": outline_contrast(walk(shot, (column, centre), (0, 1), ground), ground),
    })
    above = top - 1
    handle = [i for i in range(x, x + w) if contrast(shot.at(i, above), ground) >= 1.1]
    if not handle or above < y:
        return failures + [f"Slider1: no handle above the groove (row {above})"]
    # Its face may be the window's colour: each edge is looked for from outside, at a row where
    # the handle stands on the window (above the groove) and a column off its middle, where a
    # tick mark may stand below it.
    hx = (handle[0] + handle[-1]) // 2
    off_middle = handle[0] + (handle[-1] - handle[0]) // 4
    return failures + on_ground("Slider1 handle", shot.at(hx, above), ground, {
        "left": edge_from_outside(shot, (x, above), (1, 0), ground),
        "top": edge_from_outside(shot, (hx, y), (0, 1), ground),
        "right": edge_from_outside(shot, (x + w - 1, above), (-1, 0), ground),
        "bottom": edge_from_outside(shot, (off_middle, y + h - 1), (0, -1), ground),
    })


def control_edges(shot, t, ground):
    """The push buttons, the report box, the slider's groove and handle and the enabled option
    button's indicator against the window. A control whose fill stands out from the window at
    3:1 is identified by it and needs no edge. Of these only the slider's groove is, filled with
    the highlight up to the handle (3.2:1 on the light window, 3.5:1 on the dark one, as
    measured); a button's face, the box's and the indicator's base stand within 1.3:1 of the
    window in both themes, so each must show its edge (the figures are printed). The disabled
    indicators are left out: an inactive control needs no contrast."""
    failures = []
    for name in buttons(t) + ["txtList"]:
        rect = t.visible(name, shown(t))
        fill = background(shot.area(inset(rect, BUTTON_BEVEL)))
        failures += on_ground(name, fill, ground,
                              {side: side_contrast(shot, rect, side, ground) for side in SIDES})
    failures += slider_edges(shot, t, ground)

    # The indicator of the enabled option button, from its middle out.
    ix, iy, iw, ih = indicator_areas(t)["Option3"]
    ink = [(i, j) for j in range(iy, iy + ih) for i in range(ix, ix + iw)
           if contrast(shot.at(i, j), ground) >= 1.1]
    if not ink:
        return failures + ["Option3: no indicator drawn"]
    cx = (min(p[0] for p in ink) + max(p[0] for p in ink)) // 2
    cy = (min(p[1] for p in ink) + max(p[1] for p in ink)) // 2
    fill = background([shot.at(i, j) for i, j in ink])  # the base around the mark
    return failures + on_ground("Option3 indicator", fill, ground, {
        side: outline_contrast(walk(shot, (cx, cy), step, ground), ground)
        for side, step in zip(SIDES, ((-1, 0), (0, -1), (1, 0), (0, 1)))
    })


def drawn_once(shot, t, window):
    """Every edge drawn once, never the style's beside or inside the form's: across each side of
    the push buttons and of the report box (left and top, where its text area starts), the edge
    (one pixel, or two of one colour with the focus) and then the fill up to the face's or the
    text's start; and around each group frame's outline, the window's colour on both sides of
    it, and along the top of its widget, above its title."""
    failures = []

    def inward(name, rect, sides, depth, fill):
        def line(c):
            return contrast(c, fill) >= MIN_LINE_CONTRAST

        for side in sides:
            # The edge on the side's outermost pixel, or just outside it where a widget above
            # covers that strip and the edge is the one they share; two pixels with the focus,
            # both of its colour.
            for across in inward_pixels(shot, rect, side, depth):
                start = 1 if line(across[1]) else 0
                end = start + 1
                while end < start + 2 and contrast(across[end], across[start]) < 1.1:
                    end += 1
                if not line(across[start]) or any(line(c) for c in across[end:]):
                    failures.append(f"{name}: along its {side} side not one edge on its fill "
                                    f"{hex_colour(fill)}: {[hex_colour(c) for c in across]}")
                    break

    for name in buttons(t):
        rect = t.visible(name, shown(t))
        inward(name, rect, SIDES, BUTTON_BEVEL, background(shot.area(inset(rect, BUTTON_BEVEL))))
    text = t["txtList.text"]
    inward("txtList", t["txtList"], ("left", "top"), text[0] - t["txtList"][0] + 2,
           background(shot.area(text)))
    for name in group_frames(t):
        x, y, w, h = t[name]
        fx, fy, fw, fh = t[f"{name}.frame"]
        beside = [(i, j) for j in range(fy + fh // 4, fy + fh - fh // 4)
                  for i in list(range(x, fx)) + [fx + 1, fx + 2]]
        above = [(i, y) for i in range(x + w // 4, x + w - w // 4)]
        lines = [p for p in beside + above if contrast(shot.at(*p), window) >= MIN_LINE_CONTRAST]
        line = (f"{name}: beside its outline and above its title, {len(lines)} pixels off the "
                f"window's {hex_colour(window)}")
        print(line)
        if lines:
            failures.append(line + f" (a second frame: first at {lines[0]})")
    return failures


def report_scene(shot, t):
    """With a report built, at 1x: every text at 4.5:1, the group frames seen against the window,
    every text field's edge against its fill, the controls' edges against the window, and every
    edge drawn once."""
    window = background(shot.area(window_background(t)))
    return (texts_read(shot, report_texts(t)) + frame_edges(shot, t, window)
            + field_edges(shot, t) + control_edges(shot, t, window) + drawn_once(shot, t, window))


def panel_scene(kind, shot, t):
    """A panel at 1x: its texts and its button's caption at 4.5:1, the button's face in the
    panel's grey and its edge at 3:1 against it."""
    panel = panels(t)[kind]
    button = panel["button"]
    face_rect = inset(t[button], BUTTON_BEVEL)
    failures = texts_read(shot, dict({name: rect for name, (rect, _) in panel["texts"].items()},
                                     **{f"{button} 'OK'": face_rect}))
    grey = background(shot.area(panel["panel"]))
    face = background(shot.area(face_rect))
    ratio = contrast(face, grey)
    line = (f"{button}: face {hex_colour(face)} on the panel's {hex_colour(grey)}, "
            f"contrast {ratio:.2f}")
    print(line)
    if ratio > MAX_FACE_CONTRAST:
        failures.append(line + " (not a colour of its panel)")
    return failures + judge(button, {side: side_contrast(shot, t[button], side, grey)
                                     for side in SIDES},
                            f"edge against the panel's {hex_colour(grey)}")


def focus_ring(shot, t):
    """With the focus in ip1: ip1's edge against ip2's, unfocused, and against its fill (what
    is typed stands inside the frame and its margin, clear of the edges)."""
    ip1, ip2 = t.visible("ip1", shown(t)), t.visible("ip2", shown(t))
    fill = background(shot.area(inset(ip2, FIELD_FRAME)))
    unfocused = background(edge_pixels(shot, ip2, "top", fill) +
                           edge_pixels(shot, ip2, "bottom", fill))
    return (judge("ip1, focused", {
        side: min(contrast(c, unfocused) for c in edge_pixels(shot, ip1, side, fill))
        for side in ("left", "top", "bottom")
    }, f"edge against ip2's unfocused {hex_colour(unfocused)}")
        + judge("ip1, focused", {side: side_contrast(shot, ip1, side, fill) for side in SIDES},
                f"edge against its fill {hex_colour(fill)}"))
