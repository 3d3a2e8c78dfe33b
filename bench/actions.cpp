// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "actions.h"

#include "quorvex/button_actions.h"
#include "quorvex/entry_events.h"
#include "quorvex/numbers.h"
#include "quorvex/subnet_report.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <cmath>

namespace quorvex::bench {

namespace {

// Performs the measured user actions and checks their results at two levels: directly on the form
// state, and through real widgets with simulated keys and clicks. Both benches follow one cycle:
// prepare brings the form to a known start, act performs one action, and settle undoes what would
// keep the next act from repeating it. The check belongs between act and settle, because settling
// hides the About panel that the check looks for. The widget bench runs the state check first,
// then compares its widgets with that state.
std::string text_of(const FormState& state, Field field) {
    return to_utf8(state.text(field));
}

// Searches again one position past each hit, so overlapping matches would count too; the pieces
// passed here cannot overlap themselves.
std::size_t count_of(TextView text, TextView piece) {
    std::size_t count = 0;
    for (auto at = text.find(piece); at != TextView::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

// The slider step alternates between these two positions.
constexpr int slider_low = 3;
constexpr int slider_high = 4;

} // namespace

std::string check_after(const FormState& state, Action action) {
    switch (action) {
    case Action::ip1_keystroke: {
        const Text& ip1 = state.text(Field::ip1);
        // Only the two texts the keystroke alternates between are accepted: 192 needs class code 3
        // and 19 needs 1. Any other text leaves the pointer null and is reported.
        const char32_t* wanted = ip1 == U"192" ? U"3" : ip1 == U"19" ? U"1" : nullptr;
        if (wanted == nullptr || state.text(Field::class_) != wanted) {
            return "ip1 is \"" + text_of(state, Field::ip1) + "\" with class code \"" +
                   text_of(state, Field::class_) + "\"";
        }
        if (!state.text(Field::ip2).empty() || !state.text(Field::txtList).empty()) {
            return "the keystroke did not clear ip2 and the report";
        }
        return {};
    }
    case Action::slider_step: {
        const int bits = state.slider_position();
        // Three bits must show 2^3 - 2 = 6 networks, four bits 2^4 - 2 = 14.
        if ((bits != slider_low && bits != slider_high) ||
            state.text(Field::bits) != plain_number_text(bits) ||
            numeric_value(state.text(Field::networks)) != std::exp2(bits) - 2) {
            return "slider at " + std::to_string(bits) + ", bits \"" + text_of(state, Field::bits) +
                   "\", networks \"" + text_of(state, Field::networks) + "\"";
        }
        return {};
    }
    case Action::report: {
        const Text& report = state.text(Field::txtList);
        const double networks = numeric_value(state.text(Field::networks));
        // The lower bound keeps an empty report from passing against a count of zero. With 6 bits
        // the box must hold 62 headings and also end with the closing line, so a report cut short
        // fails.
        if (networks < 2 || static_cast<double>(count_of(report, U"\r\nSubNet ")) != networks ||
            !report.ends_with(U"Check your documentation.")) {
            return "the report box does not hold the report of " + text_of(state, Field::networks) +
                   " subnets";
        }
        if (state.flag(Flag::ProgressBar1_visible)) {
            return "the progress bar is still shown";
        }
        return {};
    }
    case Action::about_panel:
        return state.flag(Flag::SSPanel2_visible) ? std::string() : "the About panel is hidden";
    }
    return "unknown action";
}

RecordBench::RecordBench() = default;

void RecordBench::prepare(Action action, int bits) {
    state_.set_text(Field::ip1, U"");
    switch (action) {
    case Action::ip1_keystroke:
        // Written one character at a time, so the handlers also see the intermediate text.
        state_.set_text(Field::ip1, U"1");
        state_.set_text(Field::ip1, U"19");
        break;
    case Action::slider_step:
    case Action::report:
        // The slider action ignores `bits` and starts at 3, one of its two alternating positions.
        form_.plan_class_c(action == Action::report ? bits : slider_low);
        break;
    case Action::about_panel:
        break;
    }
}

void RecordBench::act(Action action) {
    switch (action) {
    case Action::ip1_keystroke:
        // Each call writes a text that differs from the current one, because rewriting the same
        // text would notify nothing.
        state_.set_text(Field::ip1, state_.text(Field::ip1) == U"192" ? U"19" : U"192");
        break;
    case Action::slider_step:
        state_.set_slider_position(state_.slider_position() == slider_low ? slider_high
                                                                          : slider_low);
        break;
    case Action::report:
        press_report_button(state_);
        break;
    case Action::about_panel:
        press_about_button(state_);
        break;
    }
}

void RecordBench::settle(Action action) {
    if (action == Action::about_panel) {
        press_about_ok(state_);
    }
}

void RecordBench::build_report() {
    // The empty callback discards the progress values; prepare must have planned the network
    // beforehand.
    build_subnet_report(state_, [](double) {});
}

WindowBench::WindowBench()
    : window_(std::make_unique<MainWindow>(printer_, beeper_)) {
    window_->show();
    window_->activateWindow();
    (void)QTest::qWaitForWindowActive(window_.get());
    // The window owns these widgets. Looking them up once keeps the search by object name out of
    // the timed actions.
    ip1_ = window_->findChild<QLineEdit*>(QStringLiteral("ip1"));
    slider_ = window_->findChild<QSlider*>(QStringLiteral("Slider1"));
    report_button_ = window_->findChild<QPushButton*>(QStringLiteral("SSCommand1"));
    about_button_ = window_->findChild<QPushButton*>(QStringLiteral("SSCommand4"));
    about_ok_ = window_->findChild<QPushButton*>(QStringLiteral("SSCommand5"));
}

// Members are destroyed in reverse order of declaration, so the window goes before the printer and
// beeper it was given.
WindowBench::~WindowBench() = default;

void WindowBench::prepare(Action action, int bits) {
    ip1_->selectAll();
    QTest::keyClick(ip1_, Qt::Key_Backspace);
    const auto octet = [this](const char* name, const char* keys) {
        QTest::keyClicks(window_->findChild<QLineEdit*>(QString::fromLatin1(name)), keys);
    };
    switch (action) {
    case Action::ip1_keystroke:
        octet("ip1", "19");
        break;
    case Action::slider_step:
    case Action::report: {
        // The first octet must be typed first: completing 192 changes the class, which clears the
        // octets after it.
        octet("ip1", "192");
        octet("ip2", "168");
        octet("ip3", "1.");
        const int wanted = action == Action::report ? bits : slider_low;
        // Arrow keys move the slider by one; 1 is never kept, so a step may jump by two.
        for (int guard = 0; guard < 30 && slider_->value() != wanted; ++guard) {
            // The direction is chosen again from the current value before each key. The guard
            // stops after 30 keys if the wanted value is never reached.
            QTest::keyClick(slider_, slider_->value() < wanted ? Qt::Key_Right : Qt::Key_Left);
        }
        break;
    }
    case Action::about_panel:
        break;
    }
    ip1_->setFocus();
    // Painting here keeps the work left over from the preparation out of the first measured
    // action.
    paint();
}

void WindowBench::act(Action action) {
    switch (action) {
    case Action::ip1_keystroke:
        if (ip1_->text() == QStringLiteral("192")) {
            // Backspace turns 192 into 19, and the 2 typed below turns it back, so the cursor has
            // to stay at the end of the text.
            QTest::keyClick(ip1_, Qt::Key_Backspace);
        } else {
            QTest::keyClick(ip1_, '2');
        }
        break;
    case Action::slider_step:
        QTest::keyClick(slider_, slider_->value() == slider_low ? Qt::Key_Right : Qt::Key_Left);
        break;
    case Action::report:
        QTest::mouseClick(report_button_, Qt::LeftButton);
        break;
    case Action::about_panel:
        QTest::mouseClick(about_button_, Qt::LeftButton);
        break;
    }
}

void WindowBench::settle(Action action) {
    if (action == Action::ip1_keystroke) {
        ip1_->setFocus();
    } else if (action == Action::about_panel) {
        QTest::mouseClick(about_ok_, Qt::LeftButton);
    }
    // Drains the repaints that settling caused, so they are not charged to the next action.
    paint();
}

std::string WindowBench::check_after(Action action) const {
    const FormState& state = window_->state();
    // The qualified name is needed because this method hides the free function of the same name.
    std::string problem = bench::check_after(state, action);
    if (!problem.empty()) {
        return problem;
    }
    switch (action) {
    case Action::ip1_keystroke:
        if (ip1_->text().toStdString() != to_utf8(state.text(Field::ip1))) {
            return "ip1 shows \"" + ip1_->text().toStdString() + "\"";
        }
        break;
    case Action::slider_step:
        if (slider_->value() != state.slider_position()) {
            return "the slider shows " + std::to_string(slider_->value());
        }
        break;
    case Action::report: {
        const auto* box = window_->findChild<QPlainTextEdit*>(QStringLiteral("txtList"));
        const auto lines = static_cast<std::size_t>(box->blockCount());
        // Each line break separates two blocks, so a text with n breaks shows as n + 1 lines.
        if (lines != count_of(state.text(Field::txtList), U"\r\n") + 1) {
            return "the report box shows " + std::to_string(lines) + " lines";
        }
        break;
    }
    case Action::about_panel:
        // A widget counts as visible only when its ancestors are shown too, so this also depends
        // on the window being shown.
        if (!window_->findChild<QWidget*>(QStringLiteral("SSPanel2"))->isVisible()) {
            return "the About panel is not shown";
        }
        break;
    }
    return {};
}

void WindowBench::process_events() {
    QCoreApplication::processEvents();
}

void WindowBench::paint() {
    // Unlike a deferred update, repaint draws before it returns; the events still queued are
    // delivered afterwards.
    window_->repaint();
    process_events();
}

} // namespace quorvex::bench
