// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/testing/window_fixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <algorithm>

namespace quorvex {
namespace {

using Window = testing_support::WindowTest;

TEST_F(Window, StartsWithTheInitialContentsAndFlags) {
    EXPECT_EQ(text("bits"), "0");
    EXPECT_FALSE(find("SSCommand1")->isEnabled());
    EXPECT_FALSE(find("Slider1")->isEnabled());
    for (const char* option : {"Option1", "Option2", "Option3"}) {
        EXPECT_FALSE(find<QRadioButton>(option)->isEnabled()) << option;
        EXPECT_FALSE(find<QRadioButton>(option)->isChecked()) << option;
    }
    // isVisible() is also false for a child of a hidden parent, so this checks what is on screen,
    // not each widget's own hidden flag.
    for (const char* hidden :
         {"class", "ProgressBar1", "SSPanel1", "SSPanel2", "printFailurePanel"}) {
        EXPECT_FALSE(find(hidden)->isVisible()) << hidden;
    }
    for (const char* read_only : {"sub1", "sub2", "sub3", "sub4", "bits", "networks", "hosts"}) {
        EXPECT_TRUE(find<QLineEdit>(read_only)->isReadOnly()) << read_only;
    }
    for (const char* editable : {"ip1", "ip2", "ip3", "ip4"}) {
        EXPECT_FALSE(find<QLineEdit>(editable)->isReadOnly()) << editable;
    }
    EXPECT_EQ(find<QPlainTextEdit>("txtList")->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(Window, TabVisitsTheControlsInOrderAndPassesOverTheSlider) {
    // Class C with two bits enables the slider, the class C button and the report button.
    type("192");
    drag_slider_to(2);
    // With the slider known to be enabled, its absence from the expected order can only come from
    // how it takes focus, not from being disabled.
    ASSERT_TRUE(find("Slider1")->isEnabled());
    ASSERT_TRUE(find("SSCommand1")->isEnabled());
    // Typing and dragging may have moved the focus, so the walk starts from a fixed place; its
    // last Tab must wrap round to ip1 again.
    find("ip1")->setFocus();
    // Disabled widgets (Option1, Option2) and the hidden panels' buttons are passed over.
    const QStringList expected{"ip2",        "ip3",        "ip4",        "sub1",  "sub2", "sub3",
                               "sub4",       "Option3",    "networks",   "hosts", "bits", "txtList",
                               "SSCommand1", "SSCommand2", "SSCommand4", "ip1"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        // The key goes to whichever widget holds the focus at that moment, so one that kept Tab
        // for itself would show up as a repeated name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focused();
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(Window, TheSliderTakesTheFocusWhenClicked) {
    type("192");
    // Focus starts on another control, so only the click can account for the slider having it
    // afterwards.
    find("ip3")->setFocus();
    QTest::mouseClick(find("Slider1"), Qt::LeftButton);
    EXPECT_EQ(focused(), "Slider1");
}

// findChildren searches the whole tree, so captions inside the hidden panels are measured as well.
// Widths come from each widget's own font.
TEST_F(Window, EveryCaptionFitsItsWidget) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        // The rectangle is laid out inside the label's contents with its alignment and wrapping,
        // so text too tall after wrapping fails just as text too wide does.
        const QRect needed = metrics.boundingRect(
            label->contentsRect(),
            int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
        EXPECT_TRUE(label->contentsRect().contains(needed))
            << label->objectName().toStdString() << " needs " << needed.width() << "x"
            << needed.height();
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QSize hint = button->sizeHint();
        const QFontMetrics metrics(button->font());
        int needed = metrics.horizontalAdvance(button->text());
        // A radio button's text starts after its round indicator and a gap, so both take up width
        // that the caption cannot use.
        if (qobject_cast<QRadioButton*>(button)) {
            needed += button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                      button->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
        }
        EXPECT_LE(needed, button->width())
            << button->objectName().toStdString() << " " << hint.width();
    }
    // Every hint fits the hint line after the label's indent, with a pixel to spare; the line is
    // set in the type of every other widget, or, where a hint would not fit in that, in the widest
    // narrower stretch in which every hint fits.
    QLabel* hint_line = find<QLabel>("Label3");
    // A negative indent means none was set, and QLabel then uses half the width of an x in a
    // framed label. For example, contents 279 pixels wide and an x of 7 give an indent of 3 and
    // room for 275. The font is a parameter because the indent changes with it.
    const auto room_in = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        const int indent = hint_line->indent() >= 0
                               ? hint_line->indent()
                               : metrics.horizontalAdvance(QLatin1Char('x')) / 2;
        return hint_line->contentsRect().width() - indent - 1;
    };
    // Takes the hints from the widgets' accessible descriptions; a widget without one counts as 0.
    const auto widest_hint_in = [&](const QFont& font) {
        int widest = 0;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            widest = std::max(
                widest, QFontMetrics(font).horizontalAdvance(widget->accessibleDescription()));
        }
        return widest;
    };
    EXPECT_LE(widest_hint_in(hint_line->font()), room_in(hint_line->font()));
    EXPECT_LE(hint_line->font().stretch(), window->font().stretch());
    // Only a narrowed line needs this check: one step more stretch must already be too wide, which
    // shows that the chosen stretch is the largest that fits. At 85, say, the widest hint has to
    // overflow at 86.
    if (hint_line->font().stretch() < window->font().stretch()) {
        QFont wider = hint_line->font();
        wider.setStretch(wider.stretch() + 1);
        EXPECT_GT(widest_hint_in(wider), room_in(wider)) << "a wider type fits every hint";
    }
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        EXPECT_LE(QFontMetrics(frame->font()).horizontalAdvance(frame->title()), frame->width());
    }
}

} // namespace
} // namespace quorvex
