// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// quorvex_widget_rectangles [NAME...]: prints "NAME LEFT TOP WIDTH HEIGHT" for each named widget
// of the widget table (every one without names), in pixels of the window's client area, so that
// scripts which drive the window with real input (scripts/screenshot) click where the table puts
// a widget instead of copying its numbers. The name Form1 gives the window's place on the screen
// and the size of its client area.
// quorvex_widget_rectangles --caption: prints the window's caption.
// quorvex_widget_rectangles --drawn: builds the window's widgets as the program does, under the
// platform theme, style and scale of the environment (QT_QPA_PLATFORM=offscreen does for a tool
// that shows nothing), and prints what the style lays out inside them, in the same form and
// units: "FrameN.frame" the outline of each group frame (the rows above it are its title's),
// "txtList.text" the report box's text area, inside its edge and scroll bars, "Slider1.handle" the
// slider's handle at its minimum.
// quorvex_widget_rectangles --described: prints each widget of the table as "NAME KIND PARENT
// ACCESSIBLE HINT", the five separated by tabs: its kind as the table names it (text_field,
// push_button, ...), its parent's name, the accessible name the table gives it and its hint
// (UTF-8), each empty where it has none.
// quorvex_widget_rectangles --style: prints the name of the style that the environment gives the
// program (its platform theme's choice), in the same way.
#include "widget_factory.h"
#include "widget_table.h"

#include "quorvex/window/application_start.h"

#include "quorvex/text.h"
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QSlider>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>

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

void print(const char* name, const char* part, const QRect& rect) {
    std::printf("%s%s%s %d %d %d %d\n", name, part == nullptr ? "" : ".",
                part == nullptr ? "" : part, rect.left(), rect.top(), rect.width(), rect.height());
}

void print(std::size_t row) {
    print(widget_rows[row].name, nullptr, in_window(row));
}

// The kinds as the table's enumeration names them.
const char* kind_name(WidgetKind kind) {
    switch (kind) {
    case WidgetKind::background:
        return "background";
    case WidgetKind::label:
        return "label";
    case WidgetKind::boxed_label:
        return "boxed_label";
    case WidgetKind::text_field:
        return "text_field";
    case WidgetKind::hidden_field:
        return "hidden_field";
    case WidgetKind::report_box:
        return "report_box";
    case WidgetKind::push_button:
        return "push_button";
    case WidgetKind::slider:
        return "slider";
    case WidgetKind::group_frame:
        return "group_frame";
    case WidgetKind::option_button:
        return "option_button";
    case WidgetKind::progress_bar:
        return "progress_bar";
    case WidgetKind::panel:
        return "panel";
    case WidgetKind::panel_label:
        return "panel_label";
    }
    return "";
}

void print_described() {
    for (const WidgetRow& row : widget_rows) {
        const std::string hint = row.hint != nullptr ? to_utf8(Text(row.hint)) : std::string();
        std::printf("%s\t%s\t%s\t%s\t%s\n", row.name, kind_name(row.kind),
                    row.parent != nullptr ? row.parent : "",
                    row.accessible_name != nullptr ? row.accessible_name : "", hint.c_str());
    }
}

// A group frame's style option as the group frame paints itself with it.
QStyleOptionGroupBox group_option(const QGroupBox& frame) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.lineWidth = 1;
    option.textAlignment = frame.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return option;
}

// A slider's style option at its minimum, as the slider paints itself with it there.
QStyleOptionSlider slider_option(const QSlider& slider) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.minimum();
    option.sliderValue = slider.minimum();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.tickPosition = QSlider::TickPosition(slider.tickPosition());
    option.tickInterval = slider.tickInterval();
    option.upsideDown = slider.invertedAppearance();
    option.subControls = QStyle::SC_All;
    return option;
}

int print_drawn(int argc, char** argv) {
    const auto application = start_application(argc, argv);
    QWidget window;
    build_form(window);
    window.show();
    QApplication::processEvents();
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    const auto in_window_of = [&](const QWidget& widget, const QRect& rect) {
        return rect.translated(widget.mapToGlobal(QPoint(0, 0)) - origin);
    };
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        const QStyleOptionGroupBox option = group_option(*frame);
        const QRect outline = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxFrame, frame);
        print(qPrintable(frame->objectName()), "frame", in_window_of(*frame, outline));
    }
    for (const QAbstractScrollArea* box : window.findChildren<QAbstractScrollArea*>()) {
        const QWidget& text = *box->viewport();
        print(qPrintable(box->objectName()), "text", in_window_of(text, text.rect()));
    }
    for (const QSlider* slider : window.findChildren<QSlider*>()) {
        const QStyleOptionSlider option = slider_option(*slider);
        const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                             QStyle::SC_SliderHandle, slider);
        print(qPrintable(slider->objectName()), "handle", in_window_of(*slider, handle));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        for (std::size_t row = 0; row < widget_row_count; ++row) {
            print(row);
        }
        return 0;
    }
    if (argc == 2 && argv[1] == std::string_view("--described")) {
        print_described();
        return 0;
    }
    if (argc == 2 && argv[1] == std::string_view("--drawn")) {
        return print_drawn(argc, argv);
    }
    if (argc == 2 && argv[1] == std::string_view("--style")) {
        const auto application = start_application(argc, argv);
        std::printf("%s\n", qPrintable(QApplication::style()->name()));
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
