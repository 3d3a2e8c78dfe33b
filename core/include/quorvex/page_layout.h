// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/text.h"

#include <vector>

namespace quorvex {

// One printed line, without its line end.
using PrintedLine = Text;
using Page = std::vector<PrintedLine>;

// Where text goes on paper that holds `columns` characters per line and `lines_per_page`
// lines per page (each at least 1).
struct PageGrid {
    int columns = 80;
    int lines_per_page = 60;
};

// How many columns a character takes on paper: 2 for East Asian wide and fullwidth characters,
// 1 for every other one.
int column_width(char32_t c);

// Breaks `document` into pages of printed lines, each at most `columns` columns wide.
// - Lines end at CR LF, LF or CR; a line end at the very end of the document ends the last line
//   rather than starting an empty one.
// - A tab moves on to the next stop of every 8 columns and becomes the blanks it covers.
// - A line wider than the paper continues on the next printed line: after its last blank that
//   fits (the word moves down whole), or at the edge for a word wider than the paper. Blanks at
//   the break are dropped; every other character is printed, in order.
// - A new page starts when one is full. There is always at least one page, so an empty
//   document still prints a blank sheet.
std::vector<Page> lay_out_pages(TextView document, PageGrid grid);

} // namespace quorvex
