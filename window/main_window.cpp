// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/window/main_window.h"

#include "accessible_roles.h"
#include "application_icon.h"
#include "pointer_hints.h"
#include "widget_factory.h"
#include "widget_table.h"

#include "message_announcer.h"
#include "octet_edit_watch.h"
#include "progress_paint_pacing.h"
#include "quorvex/button_actions.h"
#include "quorvex/entry_events.h"
#include "quorvex/line_ends.h"
#include "quorvex/qt/text_conversion.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextCursor>
#include <algorithm>
#include <vector>

namespace quorvex {

namespace {

constexpr std::size_t frame1 = widget_row("Frame1");
constexpr std::size_t txt_list = widget_row("txtList");
constexpr std::size_t hint_label = widget_row("Label3");
constexpr std::size_t slider1 = widget_row("Slider1");
constexpr std::size_t progress_bar1 = widget_row("ProgressBar1");
constexpr std::size_t print_failure_panel = widget_row("printFailurePanel");
constexpr std::size_t print_failure_message = widget_row("printFailureMessage");

// The row of the widget that shows each field of the record.
constexpr std::array<std::size_t, field_count> field_rows = [] {
    std::array<std::size_t, field_count> rows{};
    for (std::size_t i = 0; i < widget_rows.size(); ++i) {
        if (widget_rows[i].field) {
            rows[static_cast<std::size_t>(*widget_rows[i].field)] = i;
        }
    }
    return rows;
}();

// show_text shows each field in the kind of widget it expects: the report in the report box, the
// hint line and the failure message in labels, every other field in a single-line field.
constexpr bool fields_are_shown_by_their_kinds() {
    for (std::size_t f = 0; f < field_count; ++f) {
        const WidgetKind kind = widget_rows[field_rows[f]].kind;
        switch (static_cast<Field>(f)) {
        case Field::txtList:
            if (kind != WidgetKind::report_box) {
                return false;
            }
            break;
        case Field::Label3:
            if (kind != WidgetKind::boxed_label) {
                return false;
            }
            break;
        case Field::printFailureMessage:
            if (kind != WidgetKind::panel_label) {
                return false;
            }
            break;
        default:
            if (kind != WidgetKind::text_field && kind != WidgetKind::hidden_field) {
                return false;
            }
        }
    }
    return true;
}
static_assert(fields_are_shown_by_their_kinds(),
              "a field is shown by a widget of another kind than show_text expects");

// The row of the widget that each flag of the record sets.
constexpr std::array<std::size_t, flag_count> flag_rows = [] {
    std::array<std::size_t, flag_count> rows{};
    for (std::size_t i = 0; i < flag_count; ++i) {
        rows[i] = find_widget_row_index(flag_binding(static_cast<Flag>(i)).widget);
    }
    return rows;
}();

// The record separates lines with CR LF; the text box with LF.
QString report_to_box(TextView text) {
    return to_qstring(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
Text box_to_report(const QString& text) {
    return to_text(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

} // namespace

MainWindow::MainWindow(ReportPrinter& printer, Beeper& beeper, QWidget* parent)
    : QWidget(parent)
    , printer_(printer)
    , beeper_(beeper) {
    // The order matters. The roles come first: a widget may be asked for its accessible
    // interface as soon as it exists. The announcer must exist before the binding, which shows
    // the record's hint line and so tells the announcer. The hints come after the binding, since
    // they write into the record that the binding shows.
    install_accessible_roles();
    widgets_ = build_form(*this);
    announcer_ = new MessageAnnouncer(widget<QLabel>(hint_label));
    pacing_ = new ProgressPaintPacing(widget<QProgressBar>(progress_bar1));
    bind();
    install_hints();
    set_tab_order();
    setWindowIcon(application_icon());
    field_widget(Field::ip1)->setFocus();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(pointer_hints_);
}

template <class W> W* MainWindow::widget(std::size_t row) const {
    Q_ASSERT(row < widgets_.size());
    return as<W>(widgets_[row], widget_rows[row]);
}

QWidget* MainWindow::field_widget(Field field) const {
    return widget(field_rows[static_cast<std::size_t>(field)]);
}

void MainWindow::bind() {
    // The widgets start as the record starts: its texts, flags, slider and progress value.
    for (std::size_t i = 0; i < field_count; ++i) {
        show_text(static_cast<Field>(i), 0);
    }
    for (std::size_t i = 0; i < flag_count; ++i) {
        show_flag(static_cast<Flag>(i));
    }
    auto* slider = widget<QSlider>(slider1);
    auto* progress_bar = widget<QProgressBar>(progress_bar1);
    slider->setRange(0, state_.slider_maximum());
    slider->setValue(state_.slider_position());
    progress_bar->setValue(state_.progress_value());

    state_.add_observer([this](const Change& change) { show_change(change); });
    octet_entry_ = install_entry_events(
        state_, [this](Field field) { field_widget(field)->setFocus(Qt::OtherFocusReason); });

    for (std::size_t i = 0; i < widget_rows.size(); ++i) {
        if (!widget_rows[i].typed) {
            continue;
        }
        // textEdited fires for the user's edits only, never for the record's writes shown below.
        const Field field = *widget_rows[i].field;
        auto* box = widget<QLineEdit>(i);
        const auto* watch = new OctetEditWatch(box);
        connect(box, &QLineEdit::textEdited, this, [this, field, watch](const QString& text) {
            const std::optional<QString> inserted = watch->inserted(text);
            octet_entry_->take_edit(field, to_text(text), inserted ? to_text(*inserted) : Text());
            // A pasted address is typed into the record, which may leave this box's text as it
            // was before the paste: the box shows the record again either way.
            show_text(field, 0);
        });
    }
    // A text box has no signal for the user's edits alone: textChanged also fires while a record
    // change is shown, which showing_report_ tells apart.
    auto* box = widget<QPlainTextEdit>(txt_list);
    connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
        if (!showing_report_) {
            state_.set_text(Field::txtList, box_to_report(box->toPlainText()));
        }
    });
    // Record changes are shown with the slider's signals blocked, so this sees the user's moves.
    connect(slider, &QSlider::valueChanged, this,
            [this](int position) { state_.set_slider_position(position); });

    connect(widget<QPushButton>(widget_row("SSCommand1")), &QPushButton::clicked, this, [this] {
        pacing_->build_started();
        press_report_button(state_, [this] { pacing_->step_done(); });
    });
    connect(widget<QPushButton>(widget_row("SSCommand2")), &QPushButton::clicked, this,
            &MainWindow::print_report);
    connect(widget<QPushButton>(widget_row("SSCommand4")), &QPushButton::clicked, this,
            [this] { press_about_button(state_); });
    connect(widget<QPushButton>(widget_row("SSCommand3")), &QPushButton::clicked, this,
            [this] { press_nothing_to_print_ok(state_); });
    connect(widget<QPushButton>(widget_row("SSCommand5")), &QPushButton::clicked, this,
            [this] { press_about_ok(state_); });
    connect(widget<QPushButton>(widget_row("printFailureOk")), &QPushButton::clicked, this,
            [this] { press_print_failure_ok(state_); });
}

void MainWindow::install_hints() {
    QHash<const QWidget*, Text> hints;
    QSet<const QWidget*> form_widgets;
    QWidget* background = widget(frame1);
    for (std::size_t i = 0; i < widget_rows.size(); ++i) {
        const QWidget* w = widgets_[i];
        if (w != background) {
            form_widgets.insert(w);
        }
        if (widget_rows[i].hint != nullptr) {
            hints.insert(w, Text(widget_rows[i].hint));
        }
    }
    // Pointer moves are needed without a pressed button too.
    for (QWidget* child : background->findChildren<QWidget*>()) {
        child->setMouseTracking(true);
    }
    background->setMouseTracking(true);
    setMouseTracking(true);

    pointer_hints_ = new PointerHints(
        background, std::move(form_widgets), std::move(hints),
        [this](Text hint) {
            const MessageAnnouncer::PointerHint pointer(*announcer_);
            state_.set_text(Field::Label3, std::move(hint));
        },
        this);
    qApp->installEventFilter(pointer_hints_);
}

void MainWindow::set_tab_order() {
    std::vector<std::size_t> stops;
    for (std::size_t i = 0; i < widget_rows.size(); ++i) {
        if (widget_rows[i].tab > 0) {
            stops.push_back(i);
        }
    }
    std::sort(stops.begin(), stops.end(),
              [](std::size_t a, std::size_t b) { return widget_rows[a].tab < widget_rows[b].tab; });
    for (std::size_t i = 1; i < stops.size(); ++i) {
        setTabOrder(widget(stops[i - 1]), widget(stops[i]));
    }
}

void MainWindow::show_change(const Change& change) {
    switch (change.kind) {
    case Change::Kind::text:
        show_text(change.field, change.appended);
        break;
    case Change::Kind::flag:
        show_flag(change.flag);
        break;
    case Change::Kind::slider_position: {
        auto* slider = widget<QSlider>(slider1);
        const QSignalBlocker blocker(slider);
        slider->setValue(state_.slider_position());
        break;
    }
    case Change::Kind::slider_maximum: {
        auto* slider = widget<QSlider>(slider1);
        const QSignalBlocker blocker(slider);
        slider->setMaximum(state_.slider_maximum());
        break;
    }
    case Change::Kind::progress_value:
        pacing_->value(state_.progress_value());
        break;
    }
}

void MainWindow::show_text(Field field, std::size_t appended) {
    const Text& text = state_.text(field);
    if (field == Field::txtList) {
        auto* box = widget<QPlainTextEdit>(txt_list);
        showing_report_ = true;
        if (piece_may_be_appended(text, appended)) {
            // The report grows piece by piece: add the new piece only.
            // Like a replaced text, an added piece is no step the user can undo.
            box->document()->setUndoRedoEnabled(false);
            QTextCursor end(box->document());
            end.movePosition(QTextCursor::End);
            end.insertText(report_to_box(TextView(text).substr(text.size() - appended)));
            box->document()->setUndoRedoEnabled(true);
        } else if (const QString wanted = report_to_box(text); box->toPlainText() != wanted) {
            box->setPlainText(wanted);
        }
        showing_report_ = false;
    } else if (field == Field::Label3) {
        auto* hint_line = widget<QLabel>(hint_label);
        hint_line->setText(to_qstring(text));
        announcer_->hint_line_changed(hint_line->text());
    } else if (field == Field::printFailureMessage) {
        auto* message = widget<QLabel>(print_failure_message);
        message->setText(to_qstring(text));
        // The panel is announced by its name when it is shown: the message.
        if (QWidget* panel = widget(print_failure_panel);
            panel->accessibleName() != message->text()) {
            panel->setAccessibleName(message->text());
        }
    } else {
        auto* edit = widget<QLineEdit>(field_rows[static_cast<std::size_t>(field)]);
        // setText emits no textEdited, so the record is not written back.
        if (const QString wanted = to_qstring(text); edit->text() != wanted) {
            edit->setText(wanted);
        }
    }
}

void MainWindow::show_flag(Flag flag) {
    const bool on = state_.flag(flag);
    const FlagBinding binding = flag_binding(flag);
    QWidget* target = widget(flag_rows[static_cast<std::size_t>(flag)]);
    switch (binding.aspect) {
    case Aspect::enabled:
        target->setEnabled(on);
        break;
    case Aspect::selected:
        if (auto* option = widget<QRadioButton>(flag_rows[static_cast<std::size_t>(flag)]); on) {
            option->setChecked(true);
        } else {
            // An exclusive radio button refuses to be unchecked by itself.
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
        break;
    case Aspect::read_only:
        widget<QLineEdit>(flag_rows[static_cast<std::size_t>(flag)])->setReadOnly(on);
        break;
    case Aspect::visible:
        // A panel is a notification for assistive technology: showing it announces it.
        target->setVisible(on);
        break;
    }
}

void MainWindow::print_report() {
    QWidget* focus = QApplication::focusWidget();
    const bool failure_was_shown = state_.flag(Flag::printFailurePanel_visible);
    const PrintAttempt attempt = press_print_button(state_, printer_, beeper_);
    if (attempt.outcome == PrintAttempt::Outcome::failed && failure_was_shown) {
        // A failure while the panel stands from an earlier one: the panel is shown anew, so that
        // this one is noticed (and announced) too.
        QWidget* panel = widget(print_failure_panel);
        panel->hide();
        panel->show();
    }
    // Hiding a panel, anew or for another one, may take the focus from its OK; the keyboard focus
    // stays where it was.
    if (focus != nullptr && focus != QApplication::focusWidget()) {
        focus->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace quorvex
