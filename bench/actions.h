// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/form_state.h"
#include "quorvex/testing/recorders.h"
#include "quorvex/testing/wired_form.h"
#include "quorvex/window/main_window.h"

#include <memory>
#include <string>

class QLineEdit;
class QPushButton;
class QSlider;

namespace quorvex::bench {

// The user actions that are measured. Each is taken from a state it can be repeated from for
// ever: the keystroke and the slider step alternate between two states, the report is rebuilt
// over the last one, and the panel is hidden again between two showings.
enum class Action { ip1_keystroke, slider_step, report, about_panel };

// The subnet bits of the planned class C network 192.168.1 when a report action names none.
inline constexpr int report_plan_bits_default = 6;

// Says what is wrong with the state after `action`, or nothing when it is what the action gives.
std::string check_after(const FormState& state, Action action);

// The form state alone, wired with the entry handlers as the window wires it; focus moves have
// nowhere to go. This is the cost of the calculations without any widget.
class RecordBench {
public:
    RecordBench();
    RecordBench(const RecordBench&) = delete;
    RecordBench& operator=(const RecordBench&) = delete;

    FormState& state() { return state_; }

    // Brings the record to where `action` starts: 19 in ip1 for the keystroke, 192.168.1 with
    // three bits for the slider, 192.168.1 with `bits` bits for the report.
    void prepare(Action action, int bits = report_plan_bits_default);
    // One action: the keystroke writes ip1 as typing does, the slider step moves the position by
    // one, the report is what the report button does, the panel is the About button's action.
    void act(Action action);
    // Untimed between two actions: hides the About panel again.
    void settle(Action action);

    // The report operation alone, without the progress bar's flags.
    void build_report();

    std::string check_after(Action action) const { return bench::check_after(state_, action); }

private:
    testing_support::WiredForm form_; // the record with the window's handlers
    FormState& state_ = form_.state;
};

// The real window on the current platform (offscreen in the benchmarks), driven with key and
// mouse events as a user drives it.
class WindowBench {
public:
    WindowBench();
    ~WindowBench();
    WindowBench(const WindowBench&) = delete;
    WindowBench& operator=(const WindowBench&) = delete;

    FormState& state() { return window_->state(); }
    MainWindow& window() { return *window_; }

    // As RecordBench::prepare, typed with keys into the octet fields and the slider.
    void prepare(Action action, int bits = report_plan_bits_default);
    // One action, from the event to every widget updated: a key event into ip1, an arrow key
    // on the slider, a click on "Display IP address" (the box holds the report when it returns),
    // a click on "About".
    void act(Action action);
    // Untimed between two actions: puts the focus back into ip1 (the keystroke moved it on),
    // hides the About panel with its "OK".
    void settle(Action action);

    // Delivers what the action left for the event loop, as the loop would: deferred paints of
    // the widgets that changed, among others.
    void process_events();
    // Paints the whole window now, then delivers what is left for the event loop.
    void paint();

    // check_after on the record, and whether the widgets of the action show the record.
    std::string check_after(Action action) const;

private:
    testing_support::RecordingPrinter printer_;
    testing_support::CountingBeeper beeper_;
    std::unique_ptr<MainWindow> window_;
    QLineEdit* ip1_ = nullptr;
    QSlider* slider_ = nullptr;
    QPushButton* report_button_ = nullptr;
    QPushButton* about_button_ = nullptr;
    QPushButton* about_ok_ = nullptr;
};

} // namespace quorvex::bench
