// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/window/main_window.h"

#include "accessible_roles.h"
#include "hint_line.h"
#include "widget_table.h"

#include "quorvex/button_actions.h"
#include "quorvex/entry_events.h"
#include "quorvex/qt/text_conversion.h"
#include "quorvex/version.h"
#include "quorvex/window/message_announcer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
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
#include <limits>
#include <string_view>
#include <vector>

namespace quorvex {

namespace {

constexpr int twips_per_pixel = 15;
constexpr qint64 frame_milliseconds = 16;

QRect pixels(Twips t) {
    return {t.left / twips_per_pixel, t.top / twips_per_pixel, t.width / twips_per_pixel,
            t.height / twips_per_pixel};
}

// The record separates lines with CR LF; the text box with LF.
QString report_to_box(TextView text) {
    return to_qstring(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
Text box_to_report(const QString& text) {
    return to_text(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

bool is_typed_octet(std::optional<Field> field) {
    return field == Field::ip1 || field == Field::ip2 || field == Field::ip3 || field == Field::ip4;
}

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
           std::ranges::any_of(widget_table(), [&](const WidgetRow& other) {
               return other.kind == WidgetKind::panel && std::string_view(other.name) == row.parent;
           });
}

QFrame* make_panel(const WidgetRow& row, QWidget* parent) {
    auto* panel = make<QFrame>(row, parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(palette);
    panel->hide();
    return panel;
}

void apply_look(QWidget* widget, Look look) {
    auto* label = qobject_cast<QLabel*>(widget);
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
    case Look::narrow_hint: {
        // The longest hints need a little more room than the line has at the regular width.
        QFont narrow = label->font();
        narrow.setStretch(80);
        label->setFont(narrow);
        break;
    }
    }
}

} // namespace

MainWindow::MainWindow(ReportPrinter& printer, Beeper& beeper, QWidget* parent)
    : QWidget(parent)
    , printer_(printer)
    , beeper_(beeper) {
    install_accessible_roles();
    build();
    announcer_ = new MessageAnnouncer(hint_label_);
    bind();
    install_hints();
    set_tab_order();
    field_widgets_[static_cast<std::size_t>(Field::ip1)]->setFocus();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(hint_line_);
}

QFont MainWindow::regular_font() {
    // A regular 8-point sans serif, set a little narrow so that every caption fits the widths
    // the fixed layout gives it.
    QFont regular(QStringLiteral("Liberation Sans"));
    regular.setPointSize(8);
    regular.setStretch(QFont::SemiCondensed);
    return regular;
}

QWidget* MainWindow::widget(const char* name) const {
    return widgets_.value(QByteArray(name));
}

template <class W> W* MainWindow::widget(const char* name) const {
    return static_cast<W*>(widget(name));
}

void MainWindow::build() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quorvex     Version " QUORVEX_VERSION " "));
    setFont(regular_font());
    setFixedSize(pixels({0, 0, 6735, 5880}).size());
    move(pixels({1905, 975, 0, 0}).topLeft());

    for (const WidgetRow& row : widget_table()) {
        QWidget* parent = row.parent == nullptr ? this : widget(row.parent);
        QWidget* built = build_widget(row, parent);
        built->setGeometry(pixels(row.twips));
        if (row.accessible_name != nullptr) {
            built->setAccessibleName(QString::fromUtf8(row.accessible_name));
        }
        if (row.hint != nullptr) {
            built->setAccessibleDescription(to_qstring(row.hint));
        }
        apply_look(built, row.look);
        widgets_.insert(QByteArray(row.name), built);
        if (row.field) {
            field_widgets_[static_cast<std::size_t>(*row.field)] = built;
        }
    }
    for (const WidgetRow& row : widget_table()) {
        if (row.buddy != nullptr) {
            widget<QLabel>(row.name)->setBuddy(widget(row.buddy));
        }
    }
    frame1_ = widget<QFrame>("Frame1");
    txt_list_ = widget<QPlainTextEdit>("txtList");
    hint_label_ = widget<QLabel>("Label3");
    slider_ = widget<QSlider>("Slider1");
    progress_bar_ = widget<QProgressBar>("ProgressBar1");
}

QWidget* MainWindow::build_widget(const WidgetRow& row, QWidget* parent) {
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
        edit->setReadOnly(!is_typed_octet(row.field));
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
        slider->setRange(0, state_.slider_maximum());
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

void MainWindow::bind() {
    // The widgets start as the record starts: its texts, flags, slider and progress value.
    for (std::size_t i = 0; i < field_count; ++i) {
        show_text(static_cast<Field>(i), 0);
    }
    for (std::size_t i = 0; i < flag_count; ++i) {
        show_flag(static_cast<Flag>(i));
    }
    slider_->setValue(state_.slider_position());
    progress_bar_->setValue(state_.progress_value());

    state_.add_observer([this](const Change& change) { show_change(change); });
    install_entry_events(state_, [this](Field field) {
        field_widgets_[static_cast<std::size_t>(field)]->setFocus(Qt::OtherFocusReason);
    });

    for (Field field : {Field::ip1, Field::ip2, Field::ip3, Field::ip4}) {
        // textEdited fires for the user's edits only, never for the record's writes shown below.
        connect(static_cast<QLineEdit*>(field_widgets_[static_cast<std::size_t>(field)]),
                &QLineEdit::textEdited, this,
                [this, field](const QString& text) { state_.set_text(field, to_text(text)); });
    }
    // A text box has no signal for the user's edits alone: textChanged also fires while a record
    // change is shown, which showing_report_ tells apart.
    connect(txt_list_, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_report_) {
            state_.set_text(Field::txtList, box_to_report(txt_list_->toPlainText()));
        }
    });
    // Record changes are shown with the slider's signals blocked, so this sees the user's moves.
    connect(slider_, &QSlider::valueChanged, this,
            [this](int position) { state_.set_slider_position(position); });

    connect(widget<QPushButton>("SSCommand1"), &QPushButton::clicked, this, [this] {
        // No event loop runs while the report is built, so the bar is painted here, but no more
        // often than a screen shows frames: a report built within one frame shows only its end.
        // QProgressBar::setValue paints the bar itself whenever it moves by a chunk, so its
        // updates are off while the report is built, but for these paints.
        QElapsedTimer since_painted;
        since_painted.start();
        progress_bar_->setUpdatesEnabled(false);
        press_report_button(state_, [this, &since_painted] {
            if (since_painted.elapsed() >= frame_milliseconds) {
                progress_bar_->setUpdatesEnabled(true);
                progress_bar_->repaint();
                progress_bar_->setUpdatesEnabled(false);
                since_painted.restart();
            }
        });
        progress_bar_->setUpdatesEnabled(true);
    });
    connect(widget<QPushButton>("SSCommand2"), &QPushButton::clicked, this,
            &MainWindow::print_report);
    connect(widget<QPushButton>("SSCommand4"), &QPushButton::clicked, this,
            [this] { press_about_button(state_); });
    connect(widget<QPushButton>("SSCommand3"), &QPushButton::clicked, this,
            [this] { press_nothing_to_print_ok(state_); });
    connect(widget<QPushButton>("SSCommand5"), &QPushButton::clicked, this,
            [this] { press_about_ok(state_); });
    connect(widget<QPushButton>("SSCommand6"), &QPushButton::clicked, widget("SSPanel3"),
            &QWidget::hide);
}

void MainWindow::install_hints() {
    QHash<const QWidget*, Text> hints;
    QSet<const QWidget*> form_widgets;
    for (const WidgetRow& row : widget_table()) {
        const QWidget* w = widget(row.name);
        if (w != frame1_ && w != this) {
            form_widgets.insert(w);
        }
        if (row.hint != nullptr) {
            hints.insert(w, Text(row.hint));
        }
    }
    // Pointer moves are needed without a pressed button too.
    for (QWidget* child : frame1_->findChildren<QWidget*>()) {
        child->setMouseTracking(true);
    }
    frame1_->setMouseTracking(true);
    setMouseTracking(true);

    hint_line_ = new HintLine(
        frame1_, std::move(form_widgets), std::move(hints),
        [this](Text hint) {
            const MessageAnnouncer::PointerHint pointer(*announcer_);
            state_.set_text(Field::Label3, std::move(hint));
        },
        this);
    qApp->installEventFilter(hint_line_);
}

void MainWindow::set_tab_order() {
    std::vector<const WidgetRow*> stops;
    for (const WidgetRow& row : widget_table()) {
        if (row.tab > 0) {
            stops.push_back(&row);
        }
    }
    std::sort(stops.begin(), stops.end(),
              [](const WidgetRow* a, const WidgetRow* b) { return a->tab < b->tab; });
    for (std::size_t i = 1; i < stops.size(); ++i) {
        setTabOrder(widget(stops[i - 1]->name), widget(stops[i]->name));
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
        const QSignalBlocker blocker(slider_);
        slider_->setValue(state_.slider_position());
        break;
    }
    case Change::Kind::slider_maximum: {
        const QSignalBlocker blocker(slider_);
        slider_->setMaximum(state_.slider_maximum());
        break;
    }
    case Change::Kind::progress_value:
        progress_bar_->setValue(state_.progress_value());
        break;
    }
}

void MainWindow::show_text(Field field, std::size_t appended) {
    const Text& text = state_.text(field);
    if (field == Field::txtList) {
        showing_report_ = true;
        const TextView piece = TextView(text).substr(text.size() - appended);
        const bool splits_a_line_end =
            !piece.empty() &&
            (piece.front() == U'\n' || piece.back() == U'\r' ||
             (text.size() > piece.size() && text[text.size() - piece.size() - 1] == U'\r'));
        if (appended > 0 && !splits_a_line_end) {
            // The report grows piece by piece: add the new piece only.
            // Like a replaced text, an added piece is no step the user can undo.
            txt_list_->document()->setUndoRedoEnabled(false);
            QTextCursor end(txt_list_->document());
            end.movePosition(QTextCursor::End);
            end.insertText(report_to_box(piece));
            txt_list_->document()->setUndoRedoEnabled(true);
        } else if (const QString wanted = report_to_box(text); txt_list_->toPlainText() != wanted) {
            txt_list_->setPlainText(wanted);
        }
        showing_report_ = false;
    } else if (field == Field::Label3) {
        hint_label_->setText(to_qstring(text));
        announcer_->hint_line_changed(hint_label_->text());
    } else {
        auto* edit = static_cast<QLineEdit*>(field_widgets_[static_cast<std::size_t>(field)]);
        // setText emits no textEdited, so the record is not written back.
        if (const QString wanted = to_qstring(text); edit->text() != wanted) {
            edit->setText(wanted);
        }
    }
}

void MainWindow::show_flag(Flag flag) {
    const bool on = state_.flag(flag);
    const FlagBinding binding = flag_binding(flag);
    QWidget* target = widget(binding.widget);
    switch (binding.aspect) {
    case Aspect::enabled:
        target->setEnabled(on);
        break;
    case Aspect::selected:
        if (auto* option = static_cast<QRadioButton*>(target); on) {
            option->setChecked(true);
        } else {
            // An exclusive radio button refuses to be unchecked by itself.
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
        break;
    case Aspect::read_only:
        static_cast<QLineEdit*>(target)->setReadOnly(on);
        break;
    case Aspect::visible:
        // A panel is a notification for assistive technology: showing it announces it.
        target->setVisible(on);
        break;
    }
}

void MainWindow::print_report() {
    const PrintAttempt attempt = press_print_button(state_, printer_, beeper_);
    if (attempt.outcome == PrintAttempt::Outcome::failed) {
        show_print_failure(attempt.error);
    }
}

void MainWindow::show_print_failure(const std::string& error) {
    auto* message = widget<QLabel>("Label10");
    message->setText(QString::fromStdString(error));
    QWidget* panel = widget("SSPanel3");
    panel->setAccessibleName(message->text());
    // Shown anew, so that a failure while the panel stands is announced too; the keyboard focus
    // stays where it was.
    QWidget* focus = QApplication::focusWidget();
    panel->hide();
    panel->show();
    if (focus != nullptr && focus != QApplication::focusWidget()) {
        focus->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace quorvex
