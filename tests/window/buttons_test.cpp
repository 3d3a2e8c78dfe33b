// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/testing/window_fixture.h"
#include "quorvex/version.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <string_view>

namespace quorvex {
namespace {

class Buttons : public testing_support::WindowTest {
protected:
    QPlainTextEdit* box() const { return find<QPlainTextEdit>("txtList"); }
};

// What the report box shows for 192.168.1 with two subnet bits, one line per report line.
const char* const two_bit_report_shown =
    "************************************************************************\n"
    "        Quorvex " QUORVEX_VERSION "B      by the Quorvex developers\n"
    "************************************************************************\n"
    "IP Address          \t192.168.1.\n"
    "Subnet Mask         \t255.255.255.192\n"
    "Number of Networks  \t2\n"
    "Hosts per Network   \t 62\n"
    "************************************************************************\n"
    "         IP ranges for each SubNet                              \n"
    "************************************************************************\n"
    "\n"
    "SubNet  1:    192.168.1.65\tto\t192.168.1.126\n"
    "SubNet  2:    192.168.1.129\tto\t192.168.1.190\n"
    "************************************************************************\n"
    "Note:  The all zeros and all ones subnet can be used with some routers.  Check your "
    "documentation.";

TEST_F(Buttons, TheReportButtonFillsTheBoxOnceAndHidesTheBarAfterwards) {
    plan_class_c(2);
    ASSERT_EQ(text("ip3"), "1");
    click("SSCommand1");
    EXPECT_EQ(box()->toPlainText(), two_bit_report_shown);
    EXPECT_FALSE(find("ProgressBar1")->isVisible());
    EXPECT_TRUE(find("Label3")->isVisible());
    click("SSCommand1");
    EXPECT_EQ(box()->toPlainText(), two_bit_report_shown);
    EXPECT_EQ(find<QProgressBar>("ProgressBar1")->value(), 100);
}

// When each paint of a widget happened, in milliseconds since the recorder was made.
class PaintTimes : public QObject {
public:
    std::vector<qint64> at;

    PaintTimes() { clock_.start(); }
    qint64 now() const { return clock_.elapsed(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            at.push_back(clock_.elapsed());
        }
        return false;
    }

private:
    QElapsedTimer clock_;
};

TEST_F(Buttons, TheProgressBarIsPaintedAtMostOnceAFrameWhileTheReportIsBuilt) {
    // 62 subnets: 63 progress steps, a chunk of the bar every few of them.
    plan_class_c(6);
    auto* bar = find<QProgressBar>("ProgressBar1");
    PaintTimes paints;
    bar->installEventFilter(&paints);
    click("SSCommand1");
    const qint64 took = paints.now();
    bar->removeEventFilter(&paints);
    // Every paint but the last one waits for the next 16 ms frame.
    for (std::size_t i = 1; i + 1 < paints.at.size(); ++i) {
        EXPECT_GE(paints.at[i] - paints.at[i - 1], 16)
            << "paint " << i << " of " << paints.at.size();
    }
    EXPECT_LE(paints.at.size(), static_cast<std::size_t>(took / 16 + 1)) << took << " ms";
    EXPECT_EQ(bar->value(), 100);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(find("Label3")->isVisible());
    EXPECT_TRUE(box()->toPlainText().contains("SubNet  62:    192.168.1.249\tto\t192.168.1.250"));
}

TEST_F(Buttons, UndoInTheBoxCannotTakeBackPartOfABuiltReport) {
    plan_class_c(2);
    click("SSCommand1");
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box()->toPlainText(), two_bit_report_shown);
}

TEST_F(Buttons, PrintSendsTheBoxAsOneJobAndAnEditedBoxPrintsTheEdit) {
    plan_class_c(3);
    click("SSCommand1");
    box()->setFocus();
    box()->moveCursor(QTextCursor::End);
    QTest::keyClicks(box(), "  checked");
    click("SSCommand2");
    ASSERT_EQ(printer.jobs.size(), 1u);
    const std::string job = to_utf8(printer.jobs.front());
    EXPECT_EQ(job.substr(job.size() - 25), "documentation.  checked\r\n");
    EXPECT_EQ(job.find("SubNet  6:    192.168.1.193\tto\t192.168.1.222\r\n") != std::string::npos,
              true);
    EXPECT_EQ(beeper.beeps, 0);
}

TEST_F(Buttons, PrintWithAnEmptyBoxShowsTheNothingToPrintPanelAndBeeps) {
    click("SSCommand2");
    EXPECT_TRUE(find("SSPanel1")->isVisible());
    EXPECT_TRUE(find("SSCommand3")->isVisible());
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_TRUE(printer.jobs.empty());
    click("SSCommand2"); // the print button lies outside the panel
    EXPECT_EQ(beeper.beeps, 2);
    click("SSCommand3");
    EXPECT_FALSE(find("SSPanel1")->isVisible());
}

TEST_F(Buttons, PrintRightAfterAChangeOfTheFirstOctetFindsTheBoxCleared) {
    plan_class_c(2);
    click("SSCommand1");
    find("ip1")->setFocus();
    QTest::keyClick(find("ip1"), Qt::Key_Backspace);
    click("SSCommand2");
    EXPECT_TRUE(find("SSPanel1")->isVisible());
    EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(Buttons, AFailedPrintShowsWhyBeepsAndLeavesEveryFieldAsItWas) {
    plan_class_c(2);
    click("SSCommand1");
    const QString report = box()->toPlainText();
    const std::u32string recorded = window->state().text(Field::txtList);
    printer.refusal = "No default printer is set up. Nothing was printed.";
    click("SSCommand2");
    EXPECT_TRUE(find("SSPanel3")->isVisible());
    EXPECT_EQ(find<QLabel>("Label10")->text(),
              "No default printer is set up. Nothing was printed.");
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(box()->toPlainText(), report);
    EXPECT_EQ(window->state().text(Field::txtList), recorded);
    EXPECT_EQ(text("ip1"), "192");
    EXPECT_EQ(text("bits"), "2");
    click("SSCommand6");
    EXPECT_FALSE(find("SSPanel3")->isVisible());
}

TEST_F(Buttons, TheAboutPanelCoversTheButtonsAndTheSliderUntilItsOk) {
    type("200");
    click("SSCommand4");
    QWidget* about = find("SSPanel2");
    ASSERT_TRUE(about->isVisible());
    EXPECT_EQ(find<QLabel>("Label8")->text(), "Quorvex Version " QUORVEX_VERSION);
    EXPECT_TRUE(find<QLabel>("Label8")->alignment() & Qt::AlignHCenter);
    for (const char* covered : {"SSCommand1", "SSCommand2", "SSCommand4", "Slider1"}) {
        QWidget* widget = find(covered);
        const QRect area(widget->mapTo(about->parentWidget(), QPoint()), widget->size());
        EXPECT_TRUE(about->geometry().contains(area)) << covered;
        QWidget* on_top = find("Frame1")->childAt(area.center());
        EXPECT_TRUE(on_top == about || about->isAncestorOf(on_top)) << covered;
    }
    // A click where the print button lies reaches the panel, not the button.
    QTest::mouseClick(about, Qt::LeftButton, {},
                      about->mapFrom(find("Frame1"), find("SSCommand2")->geometry().center()));
    EXPECT_EQ(beeper.beeps, 0);
    EXPECT_EQ(focused(), "SSCommand4"); // the click focused About; the panel took nothing
    click("SSCommand4");
    click("SSCommand5");
    EXPECT_FALSE(about->isVisible());
}

TEST_F(Buttons, TheNothingToPrintPanelShowsAgainAfterTheAboutPanelCloses) {
    click("SSCommand2");
    click("SSCommand4");
    QWidget* nothing = find("SSPanel1");
    QWidget* about = find("SSPanel2");
    EXPECT_TRUE(about->geometry().contains(nothing->geometry()));
    EXPECT_TRUE(about->isAncestorOf(find("Frame1")->childAt(nothing->geometry().center())) ||
                find("Frame1")->childAt(nothing->geometry().center()) == about);
    click("SSCommand5");
    EXPECT_TRUE(nothing->isVisible());
    QWidget* on_top = find("Frame1")->childAt(nothing->geometry().center());
    EXPECT_TRUE(on_top == nothing || nothing->isAncestorOf(on_top));
}

TEST_F(Buttons, NoButtonIsPressedByEnterOrEscape) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
    QTest::keyClick(find("ip1"), Qt::Key_Return);
    QTest::keyClick(find("ip1"), Qt::Key_Escape);
    EXPECT_EQ(beeper.beeps, 0);
    EXPECT_FALSE(find("SSPanel1")->isVisible());
}

// The focus stays on the button that opened the panel: it never visits the closing panel, where a
// screen reader would read the panel's message once more.
TEST_F(Buttons, AClickOnAPanelsOkClosesItAndLeavesTheFocusWhereItWas) {
    struct Row {
        const char* name;
        const char* opener;
        const char* panel;
        const char* ok;
    };
    const Row rows[] = {
        {"about", "SSCommand4", "SSPanel2", "SSCommand5"},
        {"nothing to print", "SSCommand2", "SSPanel1", "SSCommand3"},
        {"print failed", "SSCommand2", "SSPanel3", "SSCommand6"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.panel == std::string_view("SSPanel3")) {
            box()->setPlainText(QStringLiteral("x"));
            printer.refusal = "No default printer is set up. Nothing was printed.";
        }
        click(row.opener);
        ASSERT_TRUE(find(row.panel)->isVisible());
        ASSERT_EQ(focused(), row.opener);
        click(row.ok);
        EXPECT_FALSE(find(row.panel)->isVisible());
        EXPECT_EQ(focused(), row.opener);
    }
}

TEST_F(Buttons, PanelButtonsStayInTheTabOrderWhileThePanelIsShown) {
    click("SSCommand4");
    find("SSCommand2")->setFocus();
    QTest::keyClick(find("SSCommand2"), Qt::Key_Tab);
    EXPECT_EQ(focused(), "SSCommand4");
    QTest::keyClick(find("SSCommand4"), Qt::Key_Tab);
    EXPECT_EQ(focused(), "SSCommand5");
    QTest::keyClick(find("SSCommand5"), Qt::Key_Space);
    EXPECT_FALSE(find("SSPanel2")->isVisible());
}

} // namespace
} // namespace quorvex
