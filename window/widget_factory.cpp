// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "widget_factory.h"

#include "look/form_style.h"
#include "look/hint_line_font.h"
#include "look/panel_palette.h"
#include "look/report_tab_stops.h"

#include "look/form_font.h"
#include "quorvex/qt/text_conversion.h"
#include "quorvex/version.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStringList>
#include <limits>

namespace quorvex {

namespace {

// Every widget is named as soon as it exists: assistive technology may ask for it from its first
// change on, and its object name decides how it reads (accessible_roles.h).
template <class W> W* make(const WidgetRow& row, QWidget* parent) {
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(row.name));
    return widget;
}

QLabel* make_label(const WidgetRow& row, QWidget* parent, QRect geometry) {
    auto* label = make<QLabel>(row, parent);
    label->setGeometry(geometry);
    // Captions wrap where the label has room for a second line.
    label->setWordWrap(geometry.height() >= 2 * label->fontMetrics().lineSpacing());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

bool inside_panel(const WidgetRow& row) {
    return row.parent != nullptr &&
           widget_rows[find_widget_row_index(row.parent)].kind == WidgetKind::panel;
}

QFrame* make_panel(const WidgetRow& row, QWidget* parent) {
    auto* panel = make<QFrame>(row, parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    panel->setPalette(panel_palette());
    panel->hide();
    return panel;
}

void apply_look(QWidget* widget, const WidgetRow& row) {
    const Look look = row.look;
    if (look == Look::regular) {
        return;
    }
    // The table gives looks to labels only (checked where it is written).
    auto* label = as<QLabel>(widget, row);
    switch (look) {
    case Look::regular:
        break;
    case Look::blue_centred:
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        [[fallthrough]];
    case Look::blue: {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(palette);
        break;
    }
    case Look::bold_12_point: {
        QFont bold = label->font();
        bold.setPointSize(12);
        bold.setBold(true);
        label->setFont(bold);
        break;
    }
    }
}

QWidget* build_widget(const WidgetRow& row, QWidget* parent) {
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case WidgetKind::background:
        return make<QFrame>(row, parent);
    case WidgetKind::label: {
        QLabel* label = make_label(row, parent, pixels(row.twips));
        label->setText(text);
        return label;
    }
    case WidgetKind::boxed_label: {
        QLabel* label = make_label(row, parent, pixels(row.twips));
        label->setText(text);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setWordWrap(false);
        return label;
    }
    case WidgetKind::panel_label: {
        QLabel* label = make_label(row, parent, pixels(row.twips));
        label->setText(text);
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    case WidgetKind::text_field:
    case WidgetKind::hidden_field: {
        auto* edit = make<QLineEdit>(row, parent);
        edit->setReadOnly(!row.typed);
        // The octet fields take any text of any length; Qt would cut a paste at 32767.
        edit->setMaxLength(std::numeric_limits<int>::max());
        if (row.kind == WidgetKind::hidden_field) {
            edit->hide();
            edit->setFocusPolicy(Qt::NoFocus);
        }
        return edit;
    }
    case WidgetKind::report_box: {
        auto* box = make<QPlainTextEdit>(row, parent);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on to the next control, as in every other field of the form.
        box->setTabChangesFocus(true);
        return box;
    }
    case WidgetKind::push_button: {
        auto* button = make<QPushButton>(row, parent);
        button->setText(text);
        // A panel's OK takes the focus from Tab only. A click closes the panel and leaves the
        // focus where it was, so a screen reader is not led into the closing panel to read its
        // message again; from the keyboard, Tab reaches the OK and Space presses it.
        if (inside_panel(row)) {
            button->setFocusPolicy(Qt::TabFocus);
        }
        return button;
    }
    case WidgetKind::slider: {
        auto* slider = make<QSlider>(row, parent);
        slider->setOrientation(Qt::Horizontal);
        slider->setPageStep(1);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setFocusPolicy(Qt::ClickFocus);
        return slider;
    }
    case WidgetKind::group_frame: {
        auto* frame = make<QGroupBox>(row, parent);
        frame->setTitle(text);
        return frame;
    }
    case WidgetKind::option_button: {
        auto* option = make<QRadioButton>(row, parent);
        option->setText(text);
        return option;
    }
    case WidgetKind::progress_bar: {
        auto* bar = make<QProgressBar>(row, parent);
        bar->setRange(0, 100);
        bar->setTextVisible(false);
        return bar;
    }
    case WidgetKind::panel:
        return make_panel(row, parent);
    }
    return make<QWidget>(row, parent);
}

} // namespace

FormWidgets build_form(QWidget& window) {
    window.setObjectName(QString::fromLatin1(window_name));
    window.setWindowTitle(QString::fromUtf8(window_caption));
    window.setFont(form_font());
    window.setFixedSize(pixels(window_twips).size());
    window.move(pixels(window_twips).topLeft());

    FormWidgets widgets(widget_row_count, nullptr);
    for (std::size_t i = 0; i < widget_rows.size(); ++i) {
        const WidgetRow& row = widget_rows[i];
        // The table lists every parent before its children.
        QWidget* parent =
            row.parent == nullptr ? &window : widgets[find_widget_row_index(row.parent)];
        QWidget* built = build_widget(row, parent);
        built->setGeometry(pixels(row.twips));
        if (row.accessible_name != nullptr) {
            built->setAccessibleName(QString::fromUtf8(row.accessible_name));
        }
        if (row.hint != nullptr) {
            built->setAccessibleDescription(to_qstring(row.hint));
        }
        apply_look(built, row);
        widgets[i] = built;
    }
    for (const WidgetRow& row : widget_rows) {
        if (row.buddy != nullptr) {
            auto* label = as<QLabel>(widgets[find_widget_row_index(row.name)], row);
            label->setBuddy(widgets[find_widget_row_index(row.buddy)]);
        }
    }

    // What fits the widgets to what they show, measured in the type and style they have.
    apply_form_style(&window);
    constexpr std::size_t txt_list = widget_row("txtList");
    set_report_tab_stops(*as<QPlainTextEdit>(widgets[txt_list], widget_rows[txt_list]));
    QStringList hints;
    for (const WidgetRow& row : widget_rows) {
        if (row.hint != nullptr) {
            hints << to_qstring(row.hint);
        }
    }
    constexpr std::size_t label3 = widget_row("Label3");
    auto* hint_line = as<QLabel>(widgets[label3], widget_rows[label3]);
    hint_line->setFont(hint_line_font(*hint_line, hints));
    return widgets;
}

} // namespace quorvex
