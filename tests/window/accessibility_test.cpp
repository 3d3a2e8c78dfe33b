// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "message_announcer.h"
#include "quorvex/testing/stated_hints.h"
#include "quorvex/testing/window_fixture.h"
#include "quorvex/version.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QSlider>
#include <vector>

namespace quorvex {
namespace {

namespace hints = testing_support::stated_hints;

// What a screen reader is told when a notification appears: Qt announces an object of role
// notification when it is shown (offscreen sends the same Show events, though no bridge listens).
struct Announcement {
    QString name;    // the notification's accessible name
    QString labels;  // the texts of the labels it holds, one per line
    QString focused; // the widget holding the keyboard focus as it was shown
};

// As an event filter on the application it sees the events of all objects, and keeps one record
// for each time a widget with the notification role is shown. It always returns false, so the
// event still reaches its target and the window behaves as it would without the recorder.
class AnnouncementRecorder : public QObject {
public:
    std::vector<Announcement> heard;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Objects other than widgets, such as a QWindow, can receive Show events too; they are
        // passed over so that one appearance is not counted twice.
        if (event->type() != QEvent::Show || !watched->isWidgetType()) {
            return false;
        }
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(watched);
        if (shown == nullptr || shown->role() != QAccessible::Notification) {
            return false;
        }
        // The texts are copied at the moment of showing, because the same widget may later be
        // hidden or given another message.
        Announcement announcement{shown->text(QAccessible::Name), {}, {}};
        for (const QLabel* label : watched->findChildren<QLabel*>()) {
            announcement.labels += label->text() + '\n';
        }
        // No widget may have the focus, in which case `focused` stays empty.
        if (const QWidget* focus = QApplication::focusWidget()) {
            announcement.focused = focus->objectName();
        }
        heard.push_back(announcement);
        return false;
    }
};

class Accessibility : public testing_support::WindowTest {
protected:
    AnnouncementRecorder announcements;

    void SetUp() override {
        WindowTest::SetUp();
        // The filter goes in only after the base class has shown the window, so the window's own
        // start-up leaves nothing in `heard`. TearDown undoes this in reverse, removing the filter
        // before the window is destroyed.
        qApp->installEventFilter(&announcements);
    }
    void TearDown() override {
        qApp->removeEventFilter(&announcements);
        WindowTest::TearDown();
    }
    QAccessibleInterface* accessible(const char* name) const {
        return QAccessible::queryAccessibleInterface(find(name));
    }
    QAccessibleInterface* announcer() const {
        return QAccessible::queryAccessibleInterface(window->findChild<MessageAnnouncer*>());
    }
    // Replaces the first octet from wherever the focus is. Both steps before the typing matter: a
    // complete octet has moved the focus on to ip2, and without the selection the keys would be
    // added to the old digits instead of replacing them.
    void retype_first_octet(const QString& keys) {
        auto* ip1 = find<QLineEdit>("ip1");
        ip1->setFocus();
        ip1->selectAll();
        type(keys);
    }
};

struct NameCase {
    const char* widget;
    const char* name;
    const char* description;
};
// googletest finds this overload through the namespace of its argument, so it must stay beside the
// struct; a failing case is then shown by its widget's name rather than as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.widget;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one that the window fixture already has.
class AccessibleNames : public testing::WithParamInterface<NameCase>, public Accessibility {};

TEST_P(AccessibleNames, EveryControlIsNamedAndDescribedByItsHint) {
    QAccessibleInterface* control = accessible(GetParam().widget);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->text(QAccessible::Name), GetParam().name);
    EXPECT_EQ(control->text(QAccessible::Description), GetParam().description);
}

// The widget's name becomes the end of the test's name, so a widget can have only one row here,
// and its name must consist of characters googletest accepts.
INSTANTIATE_TEST_SUITE_P(
    Controls, AccessibleNames,
    testing::Values(NameCase{"ip1", "IP address octet 1", hints::first_octet},
                    NameCase{"ip4", "IP address octet 4", hints::octet},
                    NameCase{"sub2", "Subnet mask octet 2", hints::mask},
                    NameCase{"networks", "Number of Networks", hints::networks},
                    NameCase{"hosts", "Number of hosts / Network", hints::hosts},
                    NameCase{"bits", "Bits used for subnet", ""},
                    NameCase{"Slider1", "Bits used for subnet", hints::slider},
                    NameCase{"Label5", "Bits used for subnet", ""},
                    NameCase{"SSCommand1", "Display IP address", hints::report_button},
                    NameCase{"SSCommand2", "Print IP Address", hints::print_button},
                    NameCase{"SSCommand4", "About", hints::about_button},
                    NameCase{"Option1", "Class A", ""}, NameCase{"txtList", "Report", ""},
                    NameCase{"SSCommand3", "OK", ""}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.widget; });

struct RoleCase {
    const char* widget;
    QAccessible::Role role;
};
void PrintTo(const RoleCase& c, std::ostream* os) {
    *os << c.widget;
}

class AccessibleRoles : public testing::WithParamInterface<RoleCase>, public Accessibility {};

// Only the window itself may be a window to assistive technology: a frame reaching the bus as
// one hides every focus change inside it from the screen reader.
TEST_P(AccessibleRoles, FramesArePartsOfTheOneWindow) {
    EXPECT_EQ(accessible(GetParam().widget)->role(), GetParam().role);
}

INSTANTIATE_TEST_SUITE_P(Frames, AccessibleRoles,
                         testing::Values(RoleCase{"Frame1", QAccessible::Pane},
                                         RoleCase{"Frame2", QAccessible::Grouping},
                                         RoleCase{"Frame3", QAccessible::Grouping},
                                         RoleCase{"SSPanel1", QAccessible::Notification},
                                         RoleCase{"SSPanel2", QAccessible::Notification},
                                         RoleCase{"printFailurePanel", QAccessible::Notification}),
                         [](const testing::TestParamInfo<RoleCase>& info) {
                             return info.param.widget;
                         });

TEST_F(Accessibility, TheWindowIsAWindow) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.get())->role(), QAccessible::Window);
}

// Checked on a fresh window, before a class is known: the slider and the report button are
// disabled, while the print button stays enabled and answers a click with a message when there is
// nothing to print.
TEST_F(Accessibility, ReadOnlyFieldsSayTheyAreReadOnlyAndDisabledControlsUnavailable) {
    EXPECT_TRUE(accessible("sub1")->state().readOnly);
    EXPECT_FALSE(accessible("ip1")->state().readOnly);
    EXPECT_TRUE(accessible("SSCommand1")->state().disabled);
    EXPECT_TRUE(accessible("Slider1")->state().disabled);
    EXPECT_FALSE(accessible("SSCommand2")->state().disabled);
}

TEST_F(Accessibility, TheHintLineReadsAsWhatItShows) {
    QAccessibleInterface* line = accessible("Label3");
    ASSERT_NE(line->textInterface(), nullptr);
    // Fetches the whole text anew on each call, from 0 to the current character count, because the
    // line changes between the checks.
    const auto reads = [line] {
        QAccessibleTextInterface* text = line->textInterface();
        return text->text(0, text->characterCount());
    };
    EXPECT_EQ(line->role(), QAccessible::StatusBar);
    // The hint comes first and the refusal second, so the test also shows that a message takes the
    // place of a hint while the pointer rests on ip1.
    point_at("ip1");
    EXPECT_EQ(reads(), hints::first_octet);
    EXPECT_EQ(line->text(QAccessible::Name), hints::first_octet);
    type("127");
    EXPECT_EQ(reads(), "Invalid IP address (Used for loopback test)");
    EXPECT_EQ(line->text(QAccessible::Name), "Invalid IP address (Used for loopback test)");
}

struct RefusalCase {
    const char* name;
    const char* before; // a first octet typed first, when the case needs one
    const char* octet;
    const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class SpokenRefusals : public testing::WithParamInterface<RefusalCase>, public Accessibility {};

// In the ClassDAfterClassC case "192" moves the focus to ip2; retyping then goes back to ip1 and
// enters 2, 3 and 0. Just one announcement is expected, so the partial values 2 and 23 must stay
// silent and only 230 may speak.
TEST_P(SpokenRefusals, ARefusalIsAnnouncedOnceAndLeavesTheFocusToTheOctetRule) {
    if (*GetParam().before != '\0') {
        type(GetParam().before);
    }
    retype_first_octet(GetParam().octet);
    ASSERT_EQ(announcements.heard.size(), 1u);
    EXPECT_EQ(announcements.heard[0].name, GetParam().message);
    // A complete first octet moves the focus on to ip2, and the announcement leaves it there.
    EXPECT_EQ(announcements.heard[0].focused, "ip1");
    EXPECT_EQ(focused(), "ip2");
}

INSTANTIATE_TEST_SUITE_P(
    Octets, SpokenRefusals,
    testing::Values(
        RefusalCase{"Loopback", "", "127", "Invalid IP address (Used for loopback test)"},
        RefusalCase{"ClassDAfterClassC", "192", "230", "Invalid IP address (Class D Address)"},
        RefusalCase{"ClassE", "", "240", "Invalid IP address (Class E)"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Covers three quiet paths: 192 is a valid class C octet, 0 is refused without a message, and
// pointing at ip1 or the About button changes only the hint line.
TEST_F(Accessibility, ValidClassesSilentRefusalsAndHintsAnnounceNothing) {
    type("192");
    retype_first_octet("0");
    point_at("ip1");
    point_at("SSCommand4");
    EXPECT_TRUE(announcements.heard.empty());
}

// A Show event comes only when a hidden widget becomes visible. The hint must therefore hide the
// announcer; if it stayed visible, the second 127 would bring the same message with no new record.
TEST_F(Accessibility, AHintReplacingAMessageWithdrawsItAndTheMessageIsAnnouncedAgainLater) {
    type("127");
    point_at("networks");
    EXPECT_EQ(find<QLabel>("Label3")->text(), hints::networks);
    EXPECT_TRUE(announcer()->state().invisible);
    retype_first_octet("127");
    ASSERT_EQ(announcements.heard.size(), 2u);
    EXPECT_EQ(announcements.heard[1].name, "Invalid IP address (Used for loopback test)");
    EXPECT_FALSE(announcer()->state().invisible);
}

// Nothing has been reported yet, so the print click shows the refusal panel as record 0, and the
// About click gives record 1.
TEST_F(Accessibility, ShownPanelsAreAnnouncedWithTheirTextsWithoutMovingTheFocus) {
    click("SSCommand2");
    // Read after the click rather than assumed, since clicking a button may itself move the focus.
    const QString after_print = focused();
    click("SSCommand4");
    ASSERT_EQ(announcements.heard.size(), 2u);
    EXPECT_EQ(announcements.heard[0].name, "There is nothing to Print...");
    EXPECT_EQ(announcements.heard[0].focused, after_print);
    EXPECT_TRUE(announcements.heard[1].labels.contains("Quorvex Version " QUORVEX_VERSION));
    EXPECT_TRUE(announcements.heard[1].labels.contains("Written by the Quorvex developers"));
    EXPECT_EQ(focused(), announcements.heard[1].focused);
}

// The plan and its report come first, because printing without a report ends in another message
// and never reaches the printer. The second click repeats the same failure: an unchanged text must
// still be announced again, which makes two records.
TEST_F(Accessibility, EveryPrintFailureIsAnnouncedWithItsMessage) {
    plan_class_c(2);
    click("SSCommand1");
    printer.refusal = "The print server is not running. Nothing was printed.";
    click("SSCommand2");
    click("SSCommand2");
    ASSERT_EQ(announcements.heard.size(), 2u);
    for (const Announcement& announcement : announcements.heard) {
        EXPECT_EQ(announcement.name, "The print server is not running. Nothing was printed.");
        EXPECT_EQ(announcement.focused, "SSCommand2");
    }
}

// The Tab key passes over the slider; its caption's mnemonic is the keyboard's way to it.
TEST_F(Accessibility, AltBPutsTheFocusOnTheSliderAndTheArrowsMoveItWithTheOneBitStep) {
    // Typing 192 sets a class and so enables the slider; without it the mnemonic would have no
    // effect. The key goes to the window, not to the slider, because the shortcut has to find its
    // own way there.
    type("192");
    QTest::keyClick(window.get(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(focused(), "Slider1");
    auto* slider = find<QSlider>("Slider1");
    QTest::keyClick(slider, Qt::Key_Right);
    // The step from 0 lands on 1, which is never used and is turned into 2; the next step is a
    // plain one, from 2 to 3.
    EXPECT_EQ(slider->value(), 2);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), 3);
    EXPECT_EQ(text("bits"), "3");
}

// With no octet typed the slider is still disabled and cannot take the focus, so it stays in ip1,
// where the window starts.
TEST_F(Accessibility, AltBLeavesTheFocusWhileTheSliderIsDisabled) {
    QTest::keyClick(window.get(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(focused(), "ip1");
}

} // namespace
} // namespace quorvex
