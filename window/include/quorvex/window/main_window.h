// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/beeper.h"
#include "quorvex/form_state.h"
#include "quorvex/report_printer.h"

#include <QHash>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;

namespace quorvex {

class HintLine;
class MessageAnnouncer;
class ProgressPaintPacing;
struct WidgetRow;

// The one window, `Form1`. It owns the form state and shows every entry of it in its widget: user
// edits go into the record, and the record's changes come back into the widgets. Its widgets,
// their fixed layout (in pixels of 15 twips), names, hints and tab order come from one table
// (widget_table.cpp).
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(ReportPrinter& printer, Beeper& beeper, QWidget* parent = nullptr);
    ~MainWindow() override;

    FormState& state() { return state_; }

    // The type every widget of the window uses. Given to the application before the window is
    // built, it spares loading the platform's default font first.
    static QFont regular_font();

private:
    void build();
    QWidget* build_widget(const WidgetRow& row, QWidget* parent);
    void bind();
    void install_hints();
    void set_tab_order();
    void show_change(const Change& change);
    void show_text(Field field, std::size_t appended);
    void show_flag(Flag flag);
    void print_report();
    void show_print_failure(const std::string& error);
    QWidget* widget(const char* name) const;
    template <class W> W* widget(const char* name) const;

    FormState state_;
    ReportPrinter& printer_;
    Beeper& beeper_;
    HintLine* hint_line_ = nullptr;
    MessageAnnouncer* announcer_ = nullptr; // speaks the messages written into the hint line
    bool showing_report_ = false; // a record change being shown in txtList is no user edit

    QHash<QByteArray, QWidget*> widgets_;               // every widget of the table, by name
    std::array<QWidget*, field_count> field_widgets_{}; // the widget that shows each field
    QFrame* frame1_ = nullptr;
    QPlainTextEdit* txt_list_ = nullptr;
    QLabel* hint_label_ = nullptr;
    QSlider* slider_ = nullptr;
    QProgressBar* progress_bar_ = nullptr;
    ProgressPaintPacing* pacing_ = nullptr; // paints the bar while a report is built
};

} // namespace quorvex
