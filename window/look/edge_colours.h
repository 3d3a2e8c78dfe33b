// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <QColor>
#include <initializer_list>

namespace quorvex {

// The contrast ratio of two colours, from 1 (the same light) to 21 (black on white), as the
// accessibility guidelines measure it from the colours' relative luminance.
qreal contrast_ratio(const QColor& a, const QColor& b);

// The colours of a control's outline, taken from the palette it is drawn in, so that they stand
// out in a light theme and a dark one alike: an edge needs 3:1 against the colours beside it to
// show where a control is, and a focused edge as much against an unfocused one to show where the
// focus is. Each moves only as far as it needs, so that it stays as quiet as it may, and keeps a
// margin above 3:1 where one exists.
//
// The edge of a control filled with `fill` on a window of `ground`: from `fill` towards `ink`,
// the control's text colour, until it stands out from both, leaving room beyond it for a focused
// edge where there is any.
QColor edge_colour(const QColor& fill, const QColor& ground, const QColor& ink);
// The edge of the same control with the focus: from `highlight` towards `ink` until it stands out
// from the unfocused `edge` and from `fill`; where no colour on that way does, towards the other
// end of the scale from `ink`.
QColor focus_edge_colour(const QColor& highlight, const QColor& edge, const QColor& fill,
                         const QColor& ink);
// A disabled control's edge: halfway from its fill to the enabled one, as its text is dimmed.
QColor disabled_edge_colour(const QColor& fill, const QColor& edge);

// The outline of a group frame on a window of `ground` whose text is `ink`: a third of the way
// from the window's colour towards its text, quieter than a control's edge (a frame only groups;
// the controls inside show their own edges), and further only where a soft text colour leaves
// that third below the 2:1 at which a line is still plainly seen.
QColor group_frame_colour(const QColor& ground, const QColor& ink);

// The slider's tick marks on a window of `ground` whose text is `ink`: from the window's colour
// towards its text until they stand out from the window as a control's edge does, so that they
// are seen in a dark theme as in a light one.
QColor tick_mark_colour(const QColor& ground, const QColor& ink);

// The fill of a text field that takes no typing: set apart from an editable field's `base` far
// enough to be seen, towards the window's colour (where such fields commonly sit) and past it
// towards `text` only as far as that needs, never so far that `text` on it falls below the 4.5:1
// that text needs: where a theme allows only one, the text stays legible.
QColor read_only_fill(const QColor& base, const QColor& window, const QColor& text);

// The colour a share of the way from `from` to `to`.
QColor mixed(const QColor& from, const QColor& to, qreal share_of_to);

} // namespace quorvex
