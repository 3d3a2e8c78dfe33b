// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
//
// The window's fixed facts, written down here a second time, from what the window is meant to
// show and not from the widget table or the code that builds it: each widget's kind, parent,
// place and size in twips, caption or text, place in the Tab order, hint, the type and colours
// that are fixed, and how the window starts. The built window is read back through Qt and
// compared with this data, so a typo in either place fails. What the toolkit chooses (pixel
// metrics, its own colours and fonts, hinting) is left out, so the data holds on every Qt the
// project builds with.
#include "widget_table.h"

#include "quorvex/testing/named_rows.h"
#include "quorvex/testing/stated_hints.h"
#include "quorvex/testing/window_fixture.h"
#include "quorvex/version.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>
#include <optional>
#include <vector>

namespace quorvex {
namespace {

namespace hints = testing_support::stated_hints;

// How a widget starts, beyond its text.
enum Start : unsigned {
    shown = 0,
    disabled = 1u << 0,
    hidden = 1u << 1,
    click_focus_only = 1u << 2, // in the Tab order, but Tab passes over it
};

// The type a widget's text is set in.
enum class Type { regular_8_point, bold_12_point };
// The colour of a widget's text, and of its background where one is fixed.
enum class Colours { toolkit, blue_text, black_on_light_grey };

// A text of the build's own (the credit lines): any wording, but not none.
constexpr const char* own_wording = "\x01";

struct StatedWidget {
    const char* name;
    const char* kind;
    const char* parent;
    QRect twips;                // left, top within the parent; width, height
    const char* text;           // caption or content at start; own_wording: any text
    int tab = 0;                // place in the Tab order; only the relative order counts
    const char* hint = nullptr; // written into the hint line under the pointer; "": cleared
    unsigned start = shown;
    Type type = Type::regular_8_point;
    Colours colours = Colours::toolkit;
    bool centred = false;
};
void PrintTo(const StatedWidget& w, std::ostream* os) {
    *os << w.name;
}

// Every widget of the window, as it is meant to be.
const StatedWidget stated[] = {
    {"Frame1", "frame", "Form1", {0, 0, 6735, 5895}, "", 0, ""},
    {"Label1", "label", "Frame1", {120, 480, 735, 375}, "IP Address"},
    {"ip1", "text field", "Frame1", {840, 600, 495, 285}, "", 1, hints::first_octet},
    {"ip2", "text field", "Frame1", {1320, 600, 495, 285}, "", 2, hints::octet},
    {"ip3", "text field", "Frame1", {1800, 600, 495, 285}, "", 3, hints::octet},
    {"ip4", "text field", "Frame1", {2280, 600, 495, 285}, "", 4, hints::octet},
    {"Label2", "label", "Frame1", {3240, 600, 495, 255}, "Mask"},
    {"sub1", "read-only text field", "Frame1", {3720, 600, 495, 285}, "", 5, hints::mask},
    {"sub2", "read-only text field", "Frame1", {4200, 600, 495, 285}, "", 6, hints::mask},
    {"sub3", "read-only text field", "Frame1", {4680, 600, 495, 285}, "", 7, hints::mask},
    {"sub4", "read-only text field", "Frame1", {5160, 600, 495, 285}, "", 8, hints::mask},
    {"SSCommand1",
     "push button",
     "Frame1",
     {840, 1080, 1455, 375},
     "Display IP address",
     29,
     hints::report_button,
     disabled},
    {"SSCommand2",
     "push button",
     "Frame1",
     {840, 1440, 1455, 375},
     "Print IP Address",
     30,
     hints::print_button},
    {"SSCommand4",
     "push button",
     "Frame1",
     {2280, 1080, 615, 735},
     "About",
     33,
     hints::about_button},
    {"Slider1",
     "horizontal slider",
     "Frame1",
     {3600, 960, 2175, 255},
     "0",
     18,
     hints::slider,
     disabled | click_focus_only},
    {"Label5", "label", "Frame1", {3720, 1320, 1455, 375}, "Bits used for subnet"},
    {"bits", "read-only text field", "Frame1", {5160, 1320, 495, 285}, "0", 19},
    {"Frame2", "frame", "Frame1", {360, 2040, 2175, 1575}, "Network Class"},
    {"Option1", "option button", "Frame2", {360, 360, 975, 375}, "Class A", 13, nullptr, disabled},
    {"Option2", "option button", "Frame2", {360, 720, 855, 255}, "Class B", 14, nullptr, disabled},
    {"Option3", "option button", "Frame2", {360, 1080, 855, 195}, "Class C", 15, nullptr, disabled},
    {"Frame3", "frame", "Frame1", {2640, 2040, 3735, 1575}, "Network Stats"},
    {"Label6", "label", "Frame3", {120, 360, 1455, 255}, "Number of Networks"},
    {"Label7", "label", "Frame3", {120, 600, 2055, 255}, "Number of hosts / Network"},
    {"networks",
     "read-only text field",
     "Frame1",
     {4800, 2400, 1215, 285},
     "",
     16,
     hints::networks},
    {"hosts", "read-only text field", "Frame1", {4800, 2640, 1215, 285}, "", 17, hints::hosts},
    {"txtList", "multi-line text box", "Frame1", {360, 3720, 6015, 1575}, "", 27},
    {"class", "text field, never shown", "Frame1", {3480, 3840, 855, 285}, "", 0, nullptr, hidden},
    {"Label3", "label with a single-line border", "Frame1", {0, 5520, 4215, 255}, ""},
    {"ProgressBar1", "progress bar", "Frame1", {0, 5520, 4215, 255}, "0", 0, nullptr, hidden},
    {"Label4", "label with a single-line border", "Frame1", {4200, 5520, 2535, 255}, own_wording},
    {"SSPanel1",
     "panel",
     "Frame1",
     {1680, 1920, 3615, 1815},
     "There is nothing to Print...",
     0,
     nullptr,
     hidden,
     Type::bold_12_point,
     Colours::black_on_light_grey},
    {"SSCommand3", "push button", "SSPanel1", {1200, 1200, 1095, 375}, "OK", 32, nullptr, hidden},
    // Why a print failed, in the nothing-to-print panel's place and look: the printer's words
    // above an OK where that panel has its own, and nothing until a print fails. Its OK comes
    // before the nothing-to-print panel's in the Tab order.
    {"printFailurePanel",
     "panel",
     "Frame1",
     {1680, 1920, 3615, 1815},
     "",
     0,
     nullptr,
     hidden,
     Type::regular_8_point,
     Colours::black_on_light_grey},
    // 120 twips in from the panel's edges, above its OK.
    {"printFailureMessage", "label", "printFailurePanel", {120, 120, 3375, 1020}, ""},
    {"printFailureOk", "push button", "printFailurePanel", {1200, 1200, 1095, 375}, "OK", 31},
    {"SSPanel2", "panel", "Frame1", {600, 840, 5415, 3975}, "", 0, nullptr, hidden},
    {"Label8",
     "label",
     "SSPanel2",
     {120, 240, 5175, 255},
     "Quorvex Version " QUORVEX_VERSION,
     0,
     nullptr,
     shown,
     Type::regular_8_point,
     Colours::blue_text,
     true},
    {"Label9",
     "label",
     "SSPanel2",
     {120, 3600, 5175, 255},
     own_wording,
     0,
     nullptr,
     shown,
     Type::regular_8_point,
     Colours::blue_text},
    {"SSCommand5", "push button", "SSPanel2", {1080, 2640, 1455, 495}, "OK", 36},
};

bool is_stated(const QString& name) {
    return std::any_of(std::begin(stated), std::end(stated),
                       [&](const StatedWidget& s) { return name == QLatin1String(s.name); });
}

constexpr const char* stated_caption = "Quorvex     Version " QUORVEX_VERSION " ";
constexpr QRect stated_client_area{1905, 975, 6735, 5880}; // place on the screen and size

QRect in_pixels(QRect twips) {
    return {twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15};
}

// --- The built window, read back through Qt in the terms of the data above. ---

// What a label shows: a mnemonic's marker is not shown.
QString shown_text(const QLabel& label) {
    QString text = label.text();
    if (label.buddy() != nullptr) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x02"))
            .remove(QLatin1Char('&'))
            .replace(QLatin1Char('\x02'), QLatin1Char('&'));
    }
    return text;
}

bool is_stated(const QString& name);

// The labels a panel shows its own text in: those it holds that are no widgets of their own.
std::vector<const QLabel*> panel_labels(const QWidget& panel) {
    std::vector<const QLabel*> labels;
    for (const QLabel* label : panel.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!label->isHidden() && !is_stated(label->objectName())) {
            labels.push_back(label);
        }
    }
    return labels;
}

QString kind_of(const QWidget& w) {
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        const bool boxed = label->frameShape() == QFrame::Box && label->lineWidth() == 1;
        return boxed ? QStringLiteral("label with a single-line border") : QStringLiteral("label");
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        if (edit->isHidden()) {
            return QStringLiteral("text field, never shown");
        }
        return edit->isReadOnly() ? QStringLiteral("read-only text field")
                                  : QStringLiteral("text field");
    }
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(&w)) {
        const bool both_bars = box->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                               box->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        if (both_bars && !box->isReadOnly() && box->lineWrapMode() == QPlainTextEdit::NoWrap) {
            return QStringLiteral("multi-line text box");
        }
        return QStringLiteral("text box that lacks a scroll bar, is read-only or wraps");
    }
    if (qobject_cast<const QRadioButton*>(&w) != nullptr) {
        return QStringLiteral("option button");
    }
    if (qobject_cast<const QPushButton*>(&w) != nullptr) {
        return QStringLiteral("push button");
    }
    if (const auto* slider = qobject_cast<const QSlider*>(&w)) {
        return slider->orientation() == Qt::Horizontal ? QStringLiteral("horizontal slider")
                                                       : QStringLiteral("vertical slider");
    }
    if (const auto* bar = qobject_cast<const QProgressBar*>(&w)) {
        return bar->minimum() == 0 && bar->maximum() == 100
                   ? QStringLiteral("progress bar")
                   : QStringLiteral("progress bar of another range");
    }
    if (qobject_cast<const QGroupBox*>(&w) != nullptr) {
        return QStringLiteral("frame");
    }
    if (const auto* frame = qobject_cast<const QFrame*>(&w)) {
        // A panel stands out raised from the window, painted in its own colours.
        if (frame->frameShadow() == QFrame::Raised && frame->autoFillBackground()) {
            return QStringLiteral("panel");
        }
        return QStringLiteral("frame");
    }
    return QString::fromLatin1(w.metaObject()->className());
}

// The caption or content a widget shows.
QString text_of(const QWidget& w) {
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        return shown_text(*label);
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        return edit->text();
    }
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(&w)) {
        return box->toPlainText();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        return button->text();
    }
    if (const auto* slider = qobject_cast<const QSlider*>(&w)) {
        return QString::number(slider->value());
    }
    if (const auto* bar = qobject_cast<const QProgressBar*>(&w)) {
        return QString::number(bar->value());
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&w)) {
        return frame->title();
    }
    if (kind_of(w) != QLatin1String("panel")) {
        return {};
    }
    QStringList texts;
    for (const QLabel* label : panel_labels(w)) {
        texts << shown_text(*label);
    }
    return texts.join(QLatin1Char('\n'));
}

// The widgets whose type and colours show a row's text: a panel's labels, or the widget itself.
std::vector<const QWidget*> text_bearers(const QWidget& w) {
    if (kind_of(w) != QLatin1String("panel") || text_of(w).isEmpty()) {
        return {&w};
    }
    const std::vector<const QLabel*> labels = panel_labels(w);
    return {labels.begin(), labels.end()};
}

bool is_light_grey(const QColor& c) {
    return c.red() == c.green() && c.green() == c.blue() && c.red() >= 0xA0 && c.red() <= 0xE0;
}

bool is_blue(const QColor& c) {
    return c.hue() >= 200 && c.hue() <= 250 && c.saturation() >= 200 && c.value() >= 128;
}

class StatedLayout : public testing_support::WindowTest {
protected:
    QString hint() const { return find<QLabel>("Label3")->text(); }
};

class StatedWidgets : public testing::WithParamInterface<StatedWidget>, public StatedLayout {};

TEST_P(StatedWidgets, TheBuiltWidgetIsWhatItIsMeantToBe) {
    const StatedWidget& s = GetParam();
    QWidget* w = find(s.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(kind_of(*w), s.kind);
    EXPECT_EQ(w->parentWidget()->objectName(), s.parent);
    EXPECT_EQ(w->geometry(), in_pixels(s.twips));
    if (s.text == own_wording) {
        EXPECT_FALSE(text_of(*w).trimmed().isEmpty());
    } else {
        EXPECT_EQ(text_of(*w), QString::fromUtf8(s.text));
    }

    EXPECT_EQ(w->isEnabled(), (s.start & disabled) == 0);
    EXPECT_EQ(w->isVisibleTo(w->parentWidget()), (s.start & hidden) == 0);
    const Qt::FocusPolicy focus = w->focusPolicy();
    if (s.tab == 0) {
        EXPECT_FALSE(focus & Qt::TabFocus) << "takes the focus from Tab";
    } else if (s.start & click_focus_only) {
        EXPECT_FALSE(focus & Qt::TabFocus) << "takes the focus from Tab";
        EXPECT_TRUE(focus & Qt::ClickFocus) << "takes no focus from a click";
    } else {
        EXPECT_TRUE(focus & Qt::TabFocus) << "takes no focus from Tab";
    }

    // Assistive technology reads a captioned widget by its caption, and every other control by a
    // name of its own.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(accessible, nullptr);
    const QString name = accessible->text(QAccessible::Name);
    const std::string_view kind = s.kind;
    const bool captioned = kind == "push button" || kind == "option button" ||
                           kind.starts_with("label") || (kind == "frame" || kind == "panel");
    if (captioned && s.text != own_wording && *s.text != '\0') {
        EXPECT_EQ(name, QString::fromUtf8(s.text)) << "accessible name";
    } else if (s.tab > 0) {
        EXPECT_FALSE(name.isEmpty()) << "a control without an accessible name";
    }

    const std::vector<const QWidget*> bearers = text_bearers(*w);
    ASSERT_FALSE(bearers.empty()) << "no label shows the panel's text";
    for (const QWidget* bearer : bearers) {
        SCOPED_TRACE(bearer->objectName().toStdString());
        const QFont font = bearer->font();
        if (s.type == Type::bold_12_point) {
            EXPECT_EQ(font.pointSizeF(), 12);
            EXPECT_TRUE(font.bold());
        } else {
            EXPECT_EQ(font.pointSizeF(), 8);
            EXPECT_FALSE(font.bold());
        }
        const QColor text_colour = bearer->palette().color(QPalette::WindowText);
        switch (s.colours) {
        case Colours::toolkit:
            break;
        case Colours::blue_text:
            EXPECT_TRUE(is_blue(text_colour)) << text_colour.name().toStdString();
            break;
        case Colours::black_on_light_grey:
            EXPECT_EQ(text_colour, QColor(Qt::black)) << text_colour.name().toStdString();
            break;
        }
        if (const auto* label = qobject_cast<const QLabel*>(bearer)) {
            if (s.centred) {
                EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
            }
        }
    }
    if (s.colours == Colours::black_on_light_grey) {
        const QColor background = w->palette().color(QPalette::Window);
        EXPECT_TRUE(w->autoFillBackground());
        EXPECT_TRUE(is_light_grey(background)) << background.name().toStdString();
        // What is painted there: the panel's own grey, a little inside its raised edge.
        const QImage painted = w->grab().toImage();
        const QColor corner = painted.pixelColor(painted.width() / 30, painted.height() / 2);
        EXPECT_TRUE(is_light_grey(corner)) << corner.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Window, StatedWidgets, testing::ValuesIn(stated),
                         testing_support::RowName{});

// A widget of the table is stated by a row of its own, or as the label that shows the stated text
// of a panel.
TEST_F(StatedLayout, EveryWidgetOfTheWidgetTableIsStated) {
    for (const WidgetRow& row : widget_rows) {
        if (is_stated(QString::fromLatin1(row.name))) {
            continue;
        }
        const QWidget* w = find(row.name);
        ASSERT_NE(w, nullptr) << row.name;
        const QWidget* panel = w->parentWidget();
        const auto panel_row =
            std::find_if(std::begin(stated), std::end(stated), [&](const StatedWidget& s) {
                return panel->objectName() == QLatin1String(s.name);
            });
        const std::vector<const QLabel*> labels = panel_labels(*panel);
        const bool shows_a_panels_text =
            panel_row != std::end(stated) && std::string_view(panel_row->kind) == "panel" &&
            *panel_row->text != '\0' && std::find(labels.begin(), labels.end(), w) != labels.end();
        EXPECT_TRUE(shows_a_panels_text) << row.name << " is in the widget table but not stated";
    }
}

TEST_F(StatedLayout, TheWindowHasItsCaptionClientAreaAndPlaceAndStartsInTheFirstOctet) {
    EXPECT_EQ(window->windowTitle(), stated_caption);
    EXPECT_EQ(window->size(), in_pixels(stated_client_area).size());
    EXPECT_EQ(window->pos(), in_pixels(stated_client_area).topLeft());
    EXPECT_EQ(focused(), "ip1");
    const auto* slider = find<QSlider>("Slider1");
    EXPECT_EQ(slider->minimum(), 0);
}

TEST_F(StatedLayout, TabVisitsTheWidgetsInTheStatedOrder) {
    std::vector<const StatedWidget*> by_tab;
    for (const StatedWidget& s : stated) {
        if (s.tab > 0) {
            by_tab.push_back(&s);
        }
    }
    std::sort(by_tab.begin(), by_tab.end(),
              [](const StatedWidget* a, const StatedWidget* b) { return a->tab < b->tab; });
    QStringList expected;
    for (const StatedWidget* s : by_tab) {
        expected << QString::fromLatin1(s->name);
    }
    // The order of the focus chain, which Tab follows, among the widgets stated above.
    QStringList chain;
    QWidget* w = window.get();
    for (int i = 0; i < 1000; ++i) {
        w = w->nextInFocusChain();
        if (w == window.get()) {
            break;
        }
        if (expected.contains(w->objectName())) {
            chain << w->objectName();
        }
    }
    EXPECT_EQ(chain, expected);
}

// Later siblings are drawn above earlier ones. A print failure's panel lies above the
// nothing-to-print panel in the same place, and the About panel above both.
TEST_F(StatedLayout, PanelsBarAndCountsLieAboveWhatTheyCover) {
    const QObjectList& children = find("Frame1")->children();
    const auto height = [&](const char* name) { return children.indexOf(find(name)); };
    for (const StatedWidget& s : stated) {
        const std::string_view name = s.name;
        if (std::string_view(s.parent) == "Frame1" && name != "SSPanel1" &&
            name != "printFailurePanel" && name != "SSPanel2") {
            EXPECT_LT(height(s.name), height("SSPanel1")) << s.name;
        }
    }
    EXPECT_LT(height("SSPanel1"), height("printFailurePanel"));
    EXPECT_LT(height("printFailurePanel"), height("SSPanel2"));
    EXPECT_LT(height("Label3"), height("ProgressBar1"));
    EXPECT_LT(height("Frame3"), height("networks"));
    EXPECT_LT(height("Frame3"), height("hosts"));
}

TEST_F(StatedLayout, PointingAtEachWidgetWritesItsHintOrLeavesTheLineStanding) {
    type("192");       // enables the slider
    drag_slider_to(2); // enables the report button
    const char32_t* const standing = U"a hint left standing";
    for (const StatedWidget& s : stated) {
        QWidget* w = find(s.name);
        if (!w->isVisible()) {
            continue;
        }
        SCOPED_TRACE(s.name);
        window->state().set_text(Field::Label3, standing);
        if (std::string_view(s.name) == "Frame1") {
            point_at_background({5, 5});
        } else {
            point_at(s.name);
        }
        EXPECT_EQ(hint(), s.hint != nullptr ? QString::fromUtf8(s.hint)
                                            : QStringLiteral("a hint left standing"));
    }
}

} // namespace
} // namespace quorvex
