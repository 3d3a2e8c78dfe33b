#include "main_window.h"

#include "accessible_roles.h"
#include "button_actions.h"
#include "entry_events.h"
#include "hint_line.h"
#include "message_announcer.h"
#include "qt_text.h"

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
#include <limits>

namespace quorvex {

namespace {

constexpr int twips_per_pixel = 15;
constexpr qint64 frame_milliseconds = 16;

QRect twips(int left, int top, int width, int height) {
    return {left / twips_per_pixel, top / twips_per_pixel, width / twips_per_pixel,
            height / twips_per_pixel};
}

// The record separates lines with CR LF; the text box with LF.
QString report_to_box(TextView text) {
    return to_qstring(text).replace(QStringLiteral("\r\n"), "\n");
}
Text box_to_report(const QString& text) {
    return to_text(QString(text).replace('\n', QStringLiteral("\r\n")));
}

template <class W> W* place(QWidget* parent, const char* name, QRect geometry) {
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

QLabel* label(QWidget* parent, const char* name, QRect geometry, const QString& text) {
    auto* l = place<QLabel>(parent, name, geometry);
    l->setText(text);
    // Captions wrap where the label has room for a second line.
    l->setWordWrap(geometry.height() >= 2 * l->fontMetrics().lineSpacing());
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
    auto* b = place<QPushButton>(parent, name, geometry);
    b->setText(caption);
    // Enter and Esc press no button of their own accord.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QFrame* panel(QWidget* parent, const char* name, QRect geometry) {
    auto* p = place<QFrame>(parent, name, geometry);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setLineWidth(2);
    p->setAutoFillBackground(true);
    QPalette palette = p->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::WindowText, Qt::black);
    p->setPalette(palette);
    p->hide();
    return p;
}

void set_blue(QLabel* l) {
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(palette);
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
    ip1()->setFocus();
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

QLineEdit* MainWindow::ip1() const {
    return line_edits_[static_cast<std::size_t>(Field::ip1)];
}

void MainWindow::build() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quorvex     Version 2.0 "));
    setFont(regular_font());
    setFixedSize(twips(0, 0, 6735, 5880).size());
    move(twips(1905, 975, 0, 0).topLeft());

    frame1_ = place<QFrame>(this, "Frame1", twips(0, 0, 6735, 5895));

    label(frame1_, "Label1", twips(120, 480, 735, 375), QStringLiteral("IP Address"));
    const struct {
        Field field;
        const char* name;
        int left;
        int top;
        int width;
        const char* accessible;
    } fields[] = {
        {Field::ip1, "ip1", 840, 600, 495, "IP address octet 1"},
        {Field::ip2, "ip2", 1320, 600, 495, "IP address octet 2"},
        {Field::ip3, "ip3", 1800, 600, 495, "IP address octet 3"},
        {Field::ip4, "ip4", 2280, 600, 495, "IP address octet 4"},
        {Field::sub1, "sub1", 3720, 600, 495, "Subnet mask octet 1"},
        {Field::sub2, "sub2", 4200, 600, 495, "Subnet mask octet 2"},
        {Field::sub3, "sub3", 4680, 600, 495, "Subnet mask octet 3"},
        {Field::sub4, "sub4", 5160, 600, 495, "Subnet mask octet 4"},
        {Field::bits, "bits", 5160, 1320, 495, "Bits used for subnet"},
        {Field::networks, "networks", 4800, 2400, 1215, "Number of Networks"},
        {Field::hosts, "hosts", 4800, 2640, 1215, "Number of hosts / Network"},
        {Field::class_, "class", 3480, 3840, 855, "class"},
    };
    for (const auto& f : fields) {
        auto* edit = place<QLineEdit>(frame1_, f.name, twips(f.left, f.top, f.width, 285));
        edit->setAccessibleName(QString::fromLatin1(f.accessible));
        line_edits_[static_cast<std::size_t>(f.field)] = edit;
        const bool typed = f.field == Field::ip1 || f.field == Field::ip2 ||
                           f.field == Field::ip3 || f.field == Field::ip4;
        edit->setReadOnly(!typed);
        // The octet fields take any text of any length; Qt would cut a paste at 32767.
        edit->setMaxLength(std::numeric_limits<int>::max());
    }
    line_edits_[static_cast<std::size_t>(Field::bits)]->setText(QStringLiteral("0"));
    line_edits_[static_cast<std::size_t>(Field::class_)]->hide();
    line_edits_[static_cast<std::size_t>(Field::class_)]->setFocusPolicy(Qt::NoFocus);
    label(frame1_, "Label2", twips(3240, 600, 495, 255), QStringLiteral("Mask"));

    report_button_ = button(frame1_, "SSCommand1", twips(840, 1080, 1455, 375),
                            QStringLiteral("Display IP address"));
    report_button_->setEnabled(false);
    print_button_ = button(frame1_, "SSCommand2", twips(840, 1440, 1455, 375),
                           QStringLiteral("Print IP Address"));
    about_button_ =
        button(frame1_, "SSCommand4", twips(2280, 1080, 615, 735), QStringLiteral("About"));

    slider_ = place<QSlider>(frame1_, "Slider1", twips(3600, 960, 2175, 255));
    slider_->setOrientation(Qt::Horizontal);
    slider_->setRange(0, state_.slider_maximum());
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setEnabled(false);
    slider_->setFocusPolicy(Qt::ClickFocus);
    slider_->setAccessibleName(QStringLiteral("Bits used for subnet"));
    // Alt+B reaches the slider, which the Tab key passes over.
    label(frame1_, "Label5", twips(3720, 1320, 1455, 375), QStringLiteral("&Bits used for subnet"))
        ->setBuddy(slider_);

    auto* frame2 = place<QGroupBox>(frame1_, "Frame2", twips(360, 2040, 2175, 1575));
    frame2->setTitle(QStringLiteral("Network Class"));
    const struct {
        const char* name;
        QRect geometry;
        const char* caption;
    } options[] = {{"Option1", twips(360, 360, 975, 375), "Class A"},
                   {"Option2", twips(360, 720, 855, 255), "Class B"},
                   {"Option3", twips(360, 1080, 855, 195), "Class C"}};
    for (std::size_t i = 0; i < options_.size(); ++i) {
        options_[i] = place<QRadioButton>(frame2, options[i].name, options[i].geometry);
        options_[i]->setText(QString::fromLatin1(options[i].caption));
        options_[i]->setEnabled(false);
    }

    auto* frame3 = place<QGroupBox>(frame1_, "Frame3", twips(2640, 2040, 3735, 1575));
    frame3->setTitle(QStringLiteral("Network Stats"));
    label(frame3, "Label6", twips(120, 360, 1455, 255), QStringLiteral("Number of Networks"));
    label(frame3, "Label7", twips(120, 600, 2055, 255),
          QStringLiteral("Number of hosts / Network"));
    line_edits_[static_cast<std::size_t>(Field::networks)]->raise();
    line_edits_[static_cast<std::size_t>(Field::hosts)]->raise();

    txt_list_ = place<QPlainTextEdit>(frame1_, "txtList", twips(360, 3720, 6015, 1575));
    txt_list_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txt_list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_list_->setAccessibleName(QStringLiteral("Report"));
    // Tab moves on to the next control, as in every other field of the form.
    txt_list_->setTabChangesFocus(true);

    hint_label_ = label(frame1_, "Label3", twips(0, 5520, 4215, 255), QString());
    hint_label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    hint_label_->setWordWrap(false);
    // The longest hints need a little more room than the line has at the regular width.
    QFont hint_font = hint_label_->font();
    hint_font.setStretch(80);
    hint_label_->setFont(hint_font);
    progress_bar_ = place<QProgressBar>(frame1_, "ProgressBar1", twips(0, 5520, 4215, 255));
    progress_bar_->setRange(0, 100);
    progress_bar_->setValue(0);
    progress_bar_->setTextVisible(false);
    progress_bar_->hide();
    auto* credit = label(frame1_, "Label4", twips(4200, 5520, 2535, 255),
                         QStringLiteral("By the Quorvex developers"));
    credit->setFrameStyle(QFrame::Box | QFrame::Plain);
    credit->setWordWrap(false);

    nothing_to_print_panel_ = panel(frame1_, "SSPanel1", twips(1680, 1920, 3615, 1815));
    auto* nothing =
        label(nothing_to_print_panel_, "SSPanel1Caption", nothing_to_print_panel_->rect(),
              QStringLiteral("There is nothing to Print..."));
    nothing->setAlignment(Qt::AlignCenter);
    QFont bold = nothing->font();
    bold.setPointSize(12);
    bold.setBold(true);
    nothing->setFont(bold);
    nothing_to_print_ok_ = button(nothing_to_print_panel_, "SSCommand3",
                                  twips(1200, 1200, 1095, 375), QStringLiteral("OK"));
    nothing_to_print_ok_->hide();
    nothing_to_print_panel_->setAccessibleName(nothing->text());

    // Tells why a print job failed; same place and look as the nothing-to-print panel.
    failure_panel_ = panel(frame1_, "SSPanel3", twips(1680, 1920, 3615, 1815));
    failure_message_ = label(failure_panel_, "Label10", twips(120, 120, 3375, 1020), QString());
    failure_message_->setAlignment(Qt::AlignCenter);
    failure_ok_ =
        button(failure_panel_, "SSCommand6", twips(1200, 1200, 1095, 375), QStringLiteral("OK"));

    about_panel_ = panel(frame1_, "SSPanel2", twips(600, 840, 5415, 3975));
    auto* title = label(about_panel_, "Label8", twips(120, 240, 5175, 255),
                        QStringLiteral("Quorvex Version 2.0"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    set_blue(title);
    auto* about_credit = label(about_panel_, "Label9", twips(120, 3600, 5175, 255),
                               QStringLiteral("Written by the Quorvex developers"));
    set_blue(about_credit);
    about_panel_->setAccessibleName(QStringLiteral("About Quorvex"));
    about_ok_ =
        button(about_panel_, "SSCommand5", twips(1080, 2640, 1455, 495), QStringLiteral("OK"));

    nothing_to_print_panel_->raise();
    failure_panel_->raise();
    about_panel_->raise();
}

QWidget* MainWindow::field_widget(Field field) const {
    if (field == Field::txtList) {
        return txt_list_;
    }
    if (field == Field::Label3) {
        return hint_label_;
    }
    return line_edits_[static_cast<std::size_t>(field)];
}

void MainWindow::bind() {
    state_.add_observer([this](const Change& change) { show_change(change); });
    install_entry_events(
        state_, [this](Field field) { field_widget(field)->setFocus(Qt::OtherFocusReason); });

    for (Field field : {Field::ip1, Field::ip2, Field::ip3, Field::ip4}) {
        connect(line_edits_[static_cast<std::size_t>(field)], &QLineEdit::textEdited, this,
                [this, field](const QString& text) { state_.set_text(field, to_text(text)); });
    }
    connect(txt_list_, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_report_) {
            state_.set_text(Field::txtList, box_to_report(txt_list_->toPlainText()));
        }
    });
    // Record changes are shown with the slider's signals blocked, so this sees the user's moves.
    connect(slider_, &QSlider::valueChanged, this,
            [this](int position) { state_.set_slider_position(position); });
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const Flag selected = static_cast<Flag>(static_cast<int>(Flag::Option1_selected) + i);
        connect(options_[i], &QRadioButton::clicked, this,
                [this, selected] { show_flag(selected); });
    }

    connect(report_button_, &QPushButton::clicked, this, [this] {
        // No event loop runs while the report is built, so the bar is painted here, but no more
        // often than a screen shows frames: a report built within one frame shows only its end.
        QElapsedTimer since_painted;
        since_painted.start();
        press_report_button(state_, [this, &since_painted] {
            if (since_painted.elapsed() >= frame_milliseconds) {
                progress_bar_->repaint();
                since_painted.restart();
            }
        });
    });
    connect(print_button_, &QPushButton::clicked, this, &MainWindow::print_report);
    connect(about_button_, &QPushButton::clicked, this, [this] { press_about_button(state_); });
    connect(nothing_to_print_ok_, &QPushButton::clicked, this,
            [this] { press_nothing_to_print_ok(state_); });
    connect(about_ok_, &QPushButton::clicked, this, [this] { press_about_ok(state_); });
    connect(failure_ok_, &QPushButton::clicked, failure_panel_, &QWidget::hide);
}

void MainWindow::install_hints() {
    const auto named = [this](const char* name) -> const QWidget* {
        return findChild<QWidget*>(QString::fromLatin1(name));
    };
    QHash<const QWidget*, Text> hints;
    hints.insert(named("ip1"), U"Enter IP address here.");
    for (const char* name : {"ip2", "ip3", "ip4"}) {
        hints.insert(named(name), U"Enter IP address Here.");
    }
    for (const char* name : {"sub1", "sub2", "sub3", "sub4"}) {
        hints.insert(named(name), U"This is the subnet used to get all results.");
    }
    hints.insert(named("networks"),
                 U"This will display the total number of network for this mask.");
    hints.insert(named("hosts"), U"Number of hosts per network.");
    hints.insert(named("Slider1"), U"Slide to change number of bits used for subnet mask.");
    hints.insert(named("SSCommand1"),
                 U"Displays address ranges by SubNets.  Only for Class C Networks.");
    hints.insert(named("SSCommand2"), U"Prints out a hard copy of the IP address space.");
    hints.insert(named("SSCommand4"), U"Information about this program.");

    QSet<const QWidget*> form_widgets;
    for (QWidget* widget : frame1_->findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_")) {
            form_widgets.insert(widget);
        }
        // Pointer moves are needed without a pressed button too.
        widget->setMouseTracking(true);
    }
    frame1_->setMouseTracking(true);
    setMouseTracking(true);

    for (auto hint = hints.constBegin(); hint != hints.constEnd(); ++hint) {
        const_cast<QWidget*>(hint.key())->setAccessibleDescription(to_qstring(hint.value()));
    }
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
    const QStringList order{"ip1",        "ip2",        "ip3",        "ip4",        "sub1",
                            "sub2",       "sub3",       "sub4",       "Option1",    "Option2",
                            "Option3",    "networks",   "hosts",      "Slider1",    "bits",
                            "txtList",    "SSCommand1", "SSCommand2", "SSCommand3", "SSCommand4",
                            "SSCommand6", "SSCommand5"};
    QWidget* previous = nullptr;
    for (const QString& name : order) {
        QWidget* widget = findChild<QWidget*>(name);
        if (previous != nullptr) {
            setTabOrder(previous, widget);
        }
        previous = widget;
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
        QLineEdit* edit = line_edits_[static_cast<std::size_t>(field)];
        const QString wanted = to_qstring(text);
        if (edit->text() != wanted) {
            const QSignalBlocker blocker(edit);
            edit->setText(wanted);
        }
    }
}

void MainWindow::show_flag(Flag flag) {
    const bool on = state_.flag(flag);
    const auto option = [this](Flag f, Flag first) {
        return options_[static_cast<std::size_t>(static_cast<int>(f) - static_cast<int>(first))];
    };
    switch (flag) {
    case Flag::Slider1_enabled:
        slider_->setEnabled(on);
        break;
    case Flag::Option1_selected:
    case Flag::Option2_selected:
    case Flag::Option3_selected:
        if (QRadioButton* button = option(flag, Flag::Option1_selected); on) {
            button->setChecked(true);
        } else {
            // An exclusive radio button refuses to be unchecked by itself.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
        break;
    case Flag::Option1_enabled:
    case Flag::Option2_enabled:
    case Flag::Option3_enabled:
        option(flag, Flag::Option1_enabled)->setEnabled(on);
        break;
    case Flag::ip2_read_only:
        line_edits_[static_cast<std::size_t>(Field::ip2)]->setReadOnly(on);
        break;
    case Flag::ip3_read_only:
        line_edits_[static_cast<std::size_t>(Field::ip3)]->setReadOnly(on);
        break;
    case Flag::ip4_read_only:
        line_edits_[static_cast<std::size_t>(Field::ip4)]->setReadOnly(on);
        break;
    case Flag::SSCommand1_enabled:
        report_button_->setEnabled(on);
        break;
    case Flag::ProgressBar1_visible:
        progress_bar_->setVisible(on);
        break;
    case Flag::SSPanel1_visible:
        nothing_to_print_panel_->setVisible(on);
        break;
    case Flag::SSCommand3_visible:
        nothing_to_print_ok_->setVisible(on);
        break;
    case Flag::SSPanel2_visible:
        about_panel_->setVisible(on);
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
    failure_message_->setText(QString::fromStdString(error));
    failure_panel_->setAccessibleName(failure_message_->text());
    // Shown anew, so that a failure while the panel stands is announced too.
    failure_panel_->hide();
    failure_panel_->show();
}

} // namespace quorvex
