// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// quorvex_widget_rectangles [NAME...]: prints "NAME LEFT TOP WIDTH HEIGHT" for each named widget
// of the widget table (every one without names), in pixels of the window's client area, so that
// scripts which drive the window with real input (scripts/screenshot) click where the table puts
// a widget instead of copying its numbers. The name Form1 gives the window's place on the screen
// and the size of its client area.
// quorvex_widget_rectangles --caption: prints the window's caption.
#include "widget_factory.h"
#include "widget_table.h"

#include <cstdio>
#include <string_view>

namespace {

using namespace quorvex;

// The row's rectangle moved by the rectangles of its parents.
QRect in_window(std::size_t row) {
    QRect rect = pixels(widget_rows[row].twips);
    for (const char* parent = widget_rows[row].parent; parent != nullptr;) {
        const std::size_t parent_row = find_widget_row_index(parent);
        rect.translate(pixels(widget_rows[parent_row].twips).topLeft());
        parent = widget_rows[parent_row].parent;
    }
    return rect;
}

void print(std::size_t row) {
    const QRect rect = in_window(row);
    std::printf("%s %d %d %d %d\n", widget_rows[row].name, rect.left(), rect.top(), rect.width(),
                rect.height());
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        for (std::size_t row = 0; row < widget_row_count; ++row) {
            print(row);
        }
        return 0;
    }
    if (argc == 2 && argv[1] == std::string_view("--caption")) {
        std::printf("%s\n", window_caption);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == std::string_view(window_name)) {
            const QRect window = pixels(window_twips);
            std::printf("%s %d %d %d %d\n", window_name, window.left(), window.top(),
                        window.width(), window.height());
            continue;
        }
        const std::size_t row = find_widget_row_index(argv[i]);
        if (row == widget_row_count) {
            std::fprintf(stderr, "%s: the window has no widget %s\n", argv[0], argv[i]);
            return 1;
        }
        print(row);
    }
    return 0;
}
