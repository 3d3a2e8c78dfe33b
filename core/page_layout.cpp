// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/page_layout.h"

#include <algorithm>

namespace quorvex {

namespace {

constexpr std::size_t tab_width = 8;

// Splits the document at its line ends.
std::vector<TextView> split_lines(TextView document) {
    std::vector<TextView> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < document.size()) {
        const char32_t c = document[i];
        if (c == U'\r' || c == U'\n') {
            lines.push_back(document.substr(start, i - start));
            i += (c == U'\r' && i + 1 < document.size() && document[i + 1] == U'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < document.size()) {
        lines.push_back(document.substr(start));
    }
    return lines;
}

std::size_t columns_of(TextView text) {
    std::size_t total = 0;
    for (const char32_t c : text) {
        total += static_cast<std::size_t>(column_width(c));
    }
    return total;
}

// Expands the tabs of one line and wraps it at `columns`, appending the printed lines.
void wrap_line(TextView line, std::size_t columns, std::vector<PrintedLine>& out) {
    PrintedLine row;
    std::size_t used = 0; // columns taken on the current printed line
    // A blank that no longer fits is where the line breaks; it is not carried over, and the
    // word before it stays where it is.
    bool full_at_blank = false;
    const auto place_blank = [&] {
        if (used < columns) {
            row.push_back(U' ');
            ++used;
        } else {
            full_at_blank = true;
        }
    };
    for (const char32_t c : line) {
        if (c == U'\t') {
            const std::size_t blanks = tab_width - used % tab_width;
            for (std::size_t i = 0; i < blanks; ++i) {
                place_blank();
            }
            continue;
        }
        if (c == U' ') {
            place_blank();
            continue;
        }
        const auto width = static_cast<std::size_t>(column_width(c));
        // Twice at most: a word moved down whole that is still too wide with this character
        // (a wide one) is cut at the edge there.
        while (used + width > columns && !row.empty()) {
            // The word the character belongs to moves to the next line whole, unless it is
            // the only thing on this one.
            const std::size_t last_blank =
                full_at_blank ? PrintedLine::npos : row.find_last_of(U' ');
            PrintedLine rest;
            if (last_blank != PrintedLine::npos) {
                rest = row.substr(last_blank + 1);
                row.resize(last_blank + 1);
            }
            out.push_back(std::move(row));
            row = std::move(rest);
            used = columns_of(row);
            full_at_blank = false;
        }
        row.push_back(c);
        used += width;
    }
    out.push_back(std::move(row));
}

} // namespace

int column_width(char32_t c) {
    // East Asian wide and fullwidth characters (Unicode's East Asian Width W and F).
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
                      (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
                      (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                      (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

std::vector<Page> lay_out_pages(TextView document, PageGrid grid) {
    const auto columns = static_cast<std::size_t>(std::max(grid.columns, 1));
    const auto lines_per_page = static_cast<std::size_t>(std::max(grid.lines_per_page, 1));

    std::vector<PrintedLine> printed;
    for (const TextView line : split_lines(document)) {
        wrap_line(line, columns, printed);
    }

    std::vector<Page> pages;
    for (std::size_t first = 0; first < printed.size(); first += lines_per_page) {
        const std::size_t last = std::min(first + lines_per_page, printed.size());
        pages.emplace_back(std::make_move_iterator(printed.begin() + static_cast<long>(first)),
                           std::make_move_iterator(printed.begin() + static_cast<long>(last)));
    }
    if (pages.empty()) {
        pages.emplace_back();
    }
    return pages;
}

} // namespace quorvex
