// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/beeper.h"
#include "quorvex/entry_events.h"
#include "quorvex/form_state.h"
#include "quorvex/report_printer.h"

#include <QWidget>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorvex {

class PointerHints;
class MessageAnnouncer;
class ProgressPaintPacing;

// The one window, `Form1`. It owns the form state and shows every entry of it in its widget: user
// edits go into the record, and the record's changes come back into the widgets. Its widgets,
// their fixed layout (in pixels of 15 twips), names, hints and tab order come from one table
// (widget_table.h), and one factory builds them (widget_factory.h).
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(ReportPrinter& printer, Beeper& beeper, QWidget* parent = nullptr);
    ~MainWindow() override;

    FormState& state() { return state_; }

private:
    void bind();
    void install_hints();
    void set_tab_order();
    void show_change(const Change& change);
    void show_text(Field field, std::size_t appended);
    void show_flag(Flag flag);
    void print_report();
    // The widget of a row of the widget table (widget_row("name") gives the row), checked to be
    // a W; the one way to reach a widget.
    template <class W = QWidget> W* widget(std::size_t row) const;
    QWidget* field_widget(Field field) const;

    FormState state_;
    std::optional<OctetEntry> octet_entry_; // where the user's edits of the octets go in
    ReportPrinter& printer_;
    Beeper& beeper_;
    PointerHints* pointer_hints_ = nullptr;
    MessageAnnouncer* announcer_ = nullptr; // speaks the messages written into the hint line
    ProgressPaintPacing* pacing_ = nullptr; // paints the bar while a report is built
    bool showing_report_ = false; // a record change being shown in txtList is no user edit

    std::vector<QWidget*> widgets_; // every widget of the table, by row
};

} // namespace quorvex
