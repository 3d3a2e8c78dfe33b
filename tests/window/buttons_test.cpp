// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "progress_paint_pacing.h"
#include "quorvex/testing/named_rows.h"
#include "quorvex/testing/window_fixture.h"
#include "quorvex/version.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace quorvex {
namespace {

// Presses the window's buttons with mouse and key events and checks what follows: the report in
// the box, the paints of the progress bar, the print jobs, the beeps and the panels with their
// focus and Tab order. Most tests first plan a class C network, then click and read the widgets,
// the form state and the recording printer and beeper. The progress tests replace the clock of the
// paint pacing with a counter that observers of the state advance, so their frame counts do not
// depend on the speed of the machine.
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

// Two bits split the last octet into blocks of 64. The first and the last block are left out,
// which leaves 64 to 127 and 128 to 191; without the lowest and the highest address of each they
// give the ranges 65 to 126 and 129 to 190.
TEST_F(Buttons, TheReportButtonFillsTheBoxOnceAndHidesTheBarAfterwards) {
    plan_class_c(2);
    ASSERT_EQ(text("ip3"), "1");
    click("SSCommand1");
    EXPECT_EQ(box()->toPlainText(), two_bit_report_shown);
    EXPECT_FALSE(find("ProgressBar1")->isVisible());
    EXPECT_TRUE(find("Label3")->isVisible());
    // The second build has to replace the first report, not add to it.
    click("SSCommand1");
    EXPECT_EQ(box()->toPlainText(), two_bit_report_shown);
    // The bar is hidden after a build but keeps its final value.
    EXPECT_EQ(find<QProgressBar>("ProgressBar1")->value(), 100);
}

// Counts the paints of a widget, each at the time of the clock it is given.
class PaintTimes : public QObject {
public:
    explicit PaintTimes(const qint64& clock)
        : clock_(clock) {}
    // One entry for each paint, in order. Two paints at the same clock time give two equal
    // entries, which is what lets a test find a frame painted twice.
    std::vector<qint64> at;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            at.push_back(clock_);
        }
        return false;
    }

private:
    // A reference and not a copy, so each paint reads the time as it is then. The clock has to
    // outlive this object.
    const qint64& clock_;
};

// What the screen shows of a widget of the window once the window has painted what it had to (on
// the offscreen platform, the window's backing store): unlike QWidget::grab, which paints the
// widget anew, it shows what was left standing.
QImage on_screen(QWidget* widget) {
    // Lets the paints still waiting take place first; otherwise the picture could show the state
    // before them.
    QApplication::processEvents();
    QWidget* window = widget->window();
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    // Cuts the widget's rectangle out of the picture of the whole window, with its corner in the
    // window's coordinates.
    return shot.copy(QRect(widget->mapTo(window, QPoint()), widget->size()));
}

class ReportBuild : public Buttons {
protected:
    // The test's clock, in milliseconds: each progress step of the build takes 5 ms.
    qint64 clock = 0;

    void SetUp() override {
        Buttons::SetUp();
        // The pacing now reads the test's clock, so time stands still for it except where an
        // observer moves it on.
        window->findChild<ProgressPaintPacing*>()->set_clock([this] { return clock; });
        window->state().add_observer([this](const Change& change) {
            if (change.kind == Change::Kind::progress_value) {
                clock += 5;
            }
        });
    }
};

// The values the bar shows, at every paint.
class PaintedValues : public QObject {
public:
    std::vector<int> values;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The cast is unchecked, so this filter may be installed on a QProgressBar only. It
            // runs before the bar handles the event, and the value read is the one about to be
            // painted.
            values.push_back(static_cast<QProgressBar*>(watched)->value());
        }
        return false;
    }
};

TEST_F(ReportBuild, EveryBuildPaintsTheBarFromZeroToHundred) {
    // Every change of the record takes a frame and more, so every step of a build is painted.
    window->state().add_observer([this](const Change&) { clock += 20; });
    plan_class_c(2);
    auto* bar = find<QProgressBar>("ProgressBar1");
    PaintedValues painted;
    bar->installEventFilter(&painted);
    // The bar stands at 100 after a build, so the second and third rounds show that a new build
    // starts again from 0. With two subnets the steps are 0, 50 and 100.
    for (int build = 1; build <= 3; ++build) {
        painted.values.clear();
        click("SSCommand1");
        EXPECT_EQ(painted.values, (std::vector<int>{0, 50, 100})) << "build " << build;
        EXPECT_FALSE(bar->isVisible()) << "build " << build;
    }
    bar->removeEventFilter(&painted);
}

TEST_F(ReportBuild, ALongBuildPaintsTheBarOnceInEveryFrameAndLeavesTheHintLineOnScreen) {
    // 62 subnets: 62 steps of 5 ms after the first, a build of 310 ms that spans 19 frames
    // after its first.
    plan_class_c(6);
    auto* bar = find<QProgressBar>("ProgressBar1");
    // Puts a hint in the line, so that the comparison of pictures at the end has text to find. The
    // assertion below stops the test if the line is empty.
    point_at("SSCommand1");
    ASSERT_FALSE(find<QLabel>("Label3")->text().isEmpty());
    const QImage hint_line = on_screen(find("Label3"));
    PaintTimes paints(clock);
    bar->installEventFilter(&paints);
    click("SSCommand1");
    // Removed before the later calls that process events, so that only paints made during the
    // build are counted.
    bar->removeEventFilter(&paints);
    // 62 steps of 5 ms. The clock was still at 0 before the click, because planning the network
    // changes no progress value. The frame numbers below count from that zero.
    ASSERT_EQ(clock, 310);

    std::map<qint64, int> paints_in_frame;
    for (qint64 at : paints.at) {
        // Whole-number division gives the frame a paint falls in, with frame 0 for the time before
        // the first full frame has passed.
        ++paints_in_frame[at / ProgressPaintPacing::frame_milliseconds];
    }
    EXPECT_EQ(paints_in_frame.count(0), 0u) << "a build within its first frame shows only its end";
    for (qint64 frame = 1; frame <= clock / ProgressPaintPacing::frame_milliseconds; ++frame) {
        // The index operator adds a missing frame with the count 0, so a frame without a paint
        // fails here like a frame with two.
        EXPECT_EQ(paints_in_frame[frame], 1) << "frame " << frame;
    }
    EXPECT_EQ(bar->value(), 100);
    EXPECT_FALSE(bar->isVisible());
    // Six bits make blocks of 4 addresses. Block 62 starts at 62 * 4 = 248, and its usable
    // addresses are 249 and 250.
    EXPECT_TRUE(box()->toPlainText().contains("SubNet  62:    192.168.1.249\tto\t192.168.1.250"));

    // The strip shows the hint line again, not the bar last painted over it.
    EXPECT_EQ(on_screen(find("Label3")), hint_line);
}

// One plan whose report is measured. The octets are typed in one go: an octet of three digits
// moves on by itself, and a shorter one needs a dot, so 1921681. gives 192, 168 and 1.
struct ColumnsCase {
    const char* name;
    const char* octets; // typed into the first three octet fields
    int subnet_bits;
    int subnets;
};
void PrintTo(const ColumnsCase& c, std::ostream* os) {
    *os << c.name;
}

// Measures positions in the laid-out box and not in the text, because a column made with tabs
// lines up only if the tab stops suit the font and the widest entry before them.
class ReportColumns : public testing::WithParamInterface<ColumnsCase>, public Buttons {};

// The widest addresses have three digits in every octet.
TEST_P(ReportColumns, TheReportBoxLinesUpTheHeaderValuesAndTheSubnetColumns) {
    type(QString::fromLatin1(GetParam().octets));
    drag_slider_to(GetParam().subnet_bits);
    // Makes sure the slider took the wanted value before the subnets are counted.
    ASSERT_EQ(text("bits"), QString::number(GetParam().subnet_bits));
    click("SSCommand1");
    // Where each column starts, in pixels of the box's own layout; one place per column.
    std::set<qreal> header_values, to_words, last_addresses;
    qreal widest_first_address_end = 0;
    int header_lines = 0, subnet_lines = 0;
    QTextDocument* document = box()->document();
    // Each line of the report is one block. Lines without a tab, such as the rulers and the note,
    // have no columns and are passed over.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        const int tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            continue;
        }
        document->documentLayout()->blockBoundingRect(block); // lays the line out
        const QTextLine laid_out = block.layout()->lineAt(0);
        if (line.startsWith(QStringLiteral("SubNet"))) {
            ++subnet_lines;
            // The position after the tab is where the next column starts, while the position of
            // the tab itself is where the first address ends. The sets keep different positions
            // only, so a column that lines up leaves one entry however many lines there are.
            to_words.insert(laid_out.cursorToX(tab + 1));
            widest_first_address_end = std::max(widest_first_address_end, laid_out.cursorToX(tab));
            // The second tab of the line, the one behind "to".
            last_addresses.insert(laid_out.cursorToX(line.indexOf(QLatin1Char('\t'), tab + 1) + 1));
        } else {
            ++header_lines;
            header_values.insert(laid_out.cursorToX(tab + 1));
        }
    }
    // The four lines with the address, the mask, the number of networks and the hosts.
    EXPECT_EQ(header_lines, 4);
    EXPECT_EQ(subnet_lines, GetParam().subnets);
    EXPECT_EQ(header_values.size(), 1u)
        << "the header values stand in " << header_values.size() << " columns";
    EXPECT_EQ(to_words.size(), 1u);
    EXPECT_EQ(last_addresses.size(), 1u);
    // The widest first address keeps a gap of two blanks before "to".
    const qreal two_blanks = QFontMetricsF(box()->font()).horizontalAdvance(QStringLiteral("  "));
    // Half a pixel is allowed for rounding in the layout.
    EXPECT_GE(*to_words.begin() - widest_first_address_end, two_blanks - 0.5);
}

// Both ends of the slider's class C range are covered: 2 bits give 2^2 - 2 = 2 subnets and 6 bits
// give 62, where the subnet numbers grow to two digits.
INSTANTIATE_TEST_SUITE_P(Plans, ReportColumns,
                         testing::Values(ColumnsCase{"short_at_6_bits", "1921681.", 6, 62},
                                         ColumnsCase{"three_digits_at_2_bits", "192168100", 2, 2},
                                         ColumnsCase{"three_digits_at_6_bits", "192168100", 6, 62},
                                         ColumnsCase{"widest_at_2_bits", "223255255", 2, 2},
                                         ColumnsCase{"widest_at_6_bits", "223255255", 6, 62}),
                         testing_support::RowName{});

// The box can be edited and Ctrl+Z works on it, but the built report has to stand whole: what the
// box holds is what the print button sends.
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
    // Moves the cursor behind the note, so that the typed words end up at the end of the job.
    box()->moveCursor(QTextCursor::End);
    QTest::keyClicks(box(), "  checked");
    click("SSCommand2");
    ASSERT_EQ(printer.jobs.size(), 1u);
    const std::string job = to_utf8(printer.jobs.front());
    // The last 25 characters are the 14 of the word with its full stop, the 9 typed ones and the
    // line end. The job ends its lines with a carriage return and a line feed, unlike the text of
    // the box.
    EXPECT_EQ(job.substr(job.size() - 25), "documentation.  checked\r\n");
    // Three bits make blocks of 32, so subnet 6 starts at 6 * 32 = 192 and runs from 193 to 222.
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
    // The panel is already open, but each failed attempt beeps again.
    EXPECT_EQ(beeper.beeps, 2);
    click("SSCommand3");
    EXPECT_FALSE(find("SSPanel1")->isVisible());
}

TEST_F(Buttons, PrintRightAfterAChangeOfTheFirstOctetFindsTheBoxCleared) {
    plan_class_c(2);
    click("SSCommand1");
    find("ip1")->setFocus();
    // Turns 192 into 19. Any report in the box belongs to the old address, so it has to be gone by
    // the time of the click, and the printer must get no job.
    QTest::keyClick(find("ip1"), Qt::Key_Backspace);
    click("SSCommand2");
    EXPECT_TRUE(find("SSPanel1")->isVisible());
    EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(Buttons, AFailedPrintShowsWhyBeepsAndLeavesEveryFieldAsItWas) {
    plan_class_c(2);
    click("SSCommand1");
    const QString report = box()->toPlainText();
    // The box and the form state each hold the report, so both are kept and compared after the
    // failed print.
    const std::u32string recorded = window->state().text(Field::txtList);
    printer.refusal = "No default printer is set up. Nothing was printed.";
    click("SSCommand2");
    EXPECT_TRUE(find("printFailurePanel")->isVisible());
    EXPECT_EQ(find<QLabel>("printFailureMessage")->text(),
              "No default printer is set up. Nothing was printed.");
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(box()->toPlainText(), report);
    EXPECT_EQ(window->state().text(Field::txtList), recorded);
    EXPECT_EQ(text("ip1"), "192");
    EXPECT_EQ(text("bits"), "2");
    click("printFailureOk");
    EXPECT_FALSE(find("printFailurePanel")->isVisible());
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
        // Brought into the coordinates of the panel's parent, the ones the panel's geometry uses,
        // because a control may lie in another frame.
        const QRect area(widget->mapTo(about->parentWidget(), QPoint()), widget->size());
        EXPECT_TRUE(about->geometry().contains(area)) << covered;
        // The topmost child at the centre of the control may be the panel or a label on it, so
        // either is accepted below.
        QWidget* on_top = find("Frame1")->childAt(area.center());
        EXPECT_TRUE(on_top == about || about->isAncestorOf(on_top)) << covered;
    }
    // A click where the print button lies reaches the panel, not the button.
    QTest::mouseClick(about, Qt::LeftButton, {},
                      about->mapFrom(find("Frame1"), find("SSCommand2")->geometry().center()));
    // The box is empty, so a click that reached the print button would have beeped.
    EXPECT_EQ(beeper.beeps, 0);
    EXPECT_EQ(focused(), "SSCommand4"); // the click focused About; the panel took nothing
    // About is clicked while its panel is already open; one OK still has to close it.
    click("SSCommand4");
    click("SSCommand5");
    EXPECT_FALSE(about->isVisible());
}

TEST_F(Buttons, TheNothingToPrintPanelShowsAgainAfterTheAboutPanelCloses) {
    click("SSCommand2");
    click("SSCommand4");
    QWidget* nothing = find("SSPanel1");
    QWidget* about = find("SSPanel2");
    // The About panel has to cover the whole of the other one, or an edge of it would stay visible
    // and open to clicks.
    EXPECT_TRUE(about->geometry().contains(nothing->geometry()));
    EXPECT_TRUE(about->isAncestorOf(find("Frame1")->childAt(nothing->geometry().center())) ||
                find("Frame1")->childAt(nothing->geometry().center()) == about);
    click("SSCommand5");
    EXPECT_TRUE(nothing->isVisible());
    // Looked up again, because closing the About panel changes which child is on top.
    QWidget* on_top = find("Frame1")->childAt(nothing->geometry().center());
    EXPECT_TRUE(on_top == nothing || nothing->isAncestorOf(on_top));
}

// The properties are checked for each button, then the keys are tried. With the box empty, a print
// button pressed by Enter would beep and open the panel, so both signs have to be missing.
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
        {"print failed", "SSCommand2", "printFailurePanel", "printFailureOk"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The string view compares the characters; a comparison of two plain pointers would
        // compare addresses.
        if (row.panel == std::string_view("printFailurePanel")) {
            // With text in the box, the print reaches the printer and is refused there. This row
            // comes last, since the row before it needs an empty box.
            box()->setPlainText(QStringLiteral("x"));
            printer.refusal = "No default printer is set up. Nothing was printed.";
        }
        click(row.opener);
        ASSERT_TRUE(find(row.panel)->isVisible());
        // The click has to leave the focus on the opener first, or the check after the OK would
        // prove nothing.
        ASSERT_EQ(focused(), row.opener);
        click(row.ok);
        EXPECT_FALSE(find(row.panel)->isVisible());
        EXPECT_EQ(focused(), row.opener);
    }
}

// With a panel shown, its OK is in the Tab order: the message panels' before About, the About
// panel's after it. Space presses the OK.
TEST_F(Buttons, EveryShownPanelsOkIsInTheTabOrder) {
    struct Row {
        const char* name;
        const char* panel;
        std::vector<const char*> after_print; // where Tab goes from the print button, in turn
        const char* ok;
    };
    const Row rows[] = {
        {"nothing to print", "SSPanel1", {"SSCommand3", "SSCommand4"}, "SSCommand3"},
        {"print failed", "printFailurePanel", {"printFailureOk", "SSCommand4"}, "printFailureOk"},
        {"about", "SSPanel2", {"SSCommand4", "SSCommand5"}, "SSCommand5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.panel == std::string_view("SSPanel2")) {
            click("SSCommand4");
        } else {
            if (row.panel == std::string_view("printFailurePanel")) {
                box()->setPlainText(QStringLiteral("x"));
                printer.refusal = "No default printer is set up. Nothing was printed.";
            } else {
                // Empties the box, so that the print button opens the nothing-to-print panel
                // whatever an earlier row left in it.
                box()->clear();
            }
            click("SSCommand2");
        }
        ASSERT_TRUE(find(row.panel)->isVisible());
        // Opening a panel leaves the focus on the button clicked, About in one row, so each walk
        // is started from the print button.
        find("SSCommand2")->setFocus();
        for (const char* next : row.after_print) {
            // The key goes to the widget that has the focus at that moment, so each press goes on
            // from where the last one ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(focused(), next);
        }
        find(row.ok)->setFocus();
        QTest::keyClick(find(row.ok), Qt::Key_Space);
        EXPECT_FALSE(find(row.panel)->isVisible());
    }
}

} // namespace
} // namespace quorvex
