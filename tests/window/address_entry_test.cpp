// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/testing/window_fixture.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace quorvex {
namespace {

using AddressEntry = testing_support::WindowTest;

// The class is worked out again after each key: 1 and 19 are class A, 192 is class C. Only the
// complete octet moves the focus, so it is still on ip1 after the second key.
TEST_F(AddressEntry, TypingOneNineTwoGivesClassATwiceThenClassCAndMovesToTheSecondOctet) {
    type("1");
    EXPECT_TRUE(find<QRadioButton>("Option1")->isChecked());
    type("9");
    EXPECT_TRUE(find<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(focused(), "ip1");
    type("2");
    EXPECT_TRUE(find<QRadioButton>("Option3")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("Option3")->isEnabled());
    EXPECT_FALSE(find<QRadioButton>("Option1")->isEnabled());
    EXPECT_EQ(focused(), "ip2");
    EXPECT_EQ(QStringList({text("sub1"), text("sub2"), text("sub3"), text("sub4")}).join('.'),
              "255.255.255.0");
    EXPECT_EQ(text("networks"), "0");
    // With no subnet bits the last octet leaves 2^8 - 2 = 254 hosts. The leading blank belongs to
    // the text of the field.
    EXPECT_EQ(text("hosts"), " 254");
    // Six of the eight bits at most, which leaves two bits and so 2^2 - 2 = 2 hosts in a network.
    EXPECT_EQ(find<QSlider>("Slider1")->maximum(), 6);
    EXPECT_TRUE(find("Slider1")->isEnabled());
}

TEST_F(AddressEntry, ATypedDotIsRemovedAndTheFocusMovesIntoTheReadOnlySecondOctet) {
    type("10.");
    EXPECT_EQ(text("ip1"), "10");
    EXPECT_EQ(focused(), "ip2");
    EXPECT_TRUE(find<QLineEdit>("ip2")->isReadOnly());
    type("5");
    EXPECT_EQ(text("ip2"), ""); // a read-only field refuses typing
}

// The refused text 1921 stays in the field while the controls that depend on a class are locked.
// Networks and hosts still show the plan of three bits, 2^3 - 2 = 6 and 2^5 - 2 = 30.
TEST_F(AddressEntry, AFourthDigitAfterClassCIsRefusedSilently) {
    type("192");
    drag_slider_to(3);
    find("ip1")->setFocus();
    // Puts the cursor behind the last digit, so that the next key appends and gives 1921.
    QTest::keyClick(find("ip1"), Qt::Key_End);
    const QString hint_before = find<QLabel>("Label3")->text();
    type("1");
    EXPECT_EQ(text("ip1"), "1921");
    EXPECT_FALSE(find("Slider1")->isEnabled());
    for (const char* octet : {"ip2", "ip3", "ip4"}) {
        EXPECT_TRUE(find<QLineEdit>(octet)->isReadOnly()) << octet;
    }
    EXPECT_EQ(text("networks"), "6"); // recomputed from the class code already there
    EXPECT_EQ(text("hosts"), " 30");
    EXPECT_FALSE(find("SSCommand1")->isEnabled());
    EXPECT_EQ(find<QLabel>("Label3")->text(), hint_before); // no message
}

// 150 is complete with three digits and moves on by itself; the shorter 12 and 7 need the dot to
// do so.
TEST_F(AddressEntry, TwelveAndADotInTheSecondOctetMoveOnToTheThird) {
    type("150");
    type("12.");
    EXPECT_EQ(text("ip2"), "12");
    EXPECT_EQ(focused(), "ip3");
    type("7.");
    EXPECT_EQ(focused(), "ip4");
}

// The dot typed after the three digits that moved the focus on lands in the empty second octet;
// it is dropped there, and the next octet's digits land in their own box.
TEST_F(AddressEntry, AClassCAddressTypedWithItsDotsFillsOneOctetABox) {
    // 192 and 168 move the focus on at their third digit, so each dot after them reaches an empty
    // box and is dropped. The dot after 1 moves on to ip4, which is read-only and refuses the 0.
    type("192.168.1.0");
    // Joined with a slash, so that a dot left in a field would show.
    EXPECT_EQ(QStringList({text("ip1"), text("ip2"), text("ip3"), text("ip4")}).join('/'),
              "192/168/1/");
    EXPECT_EQ(focused(), "ip4");
    EXPECT_TRUE(find<QLineEdit>("ip4")->isReadOnly());
}

// In an empty octet dots are removed without moving on, even when two arrive in one paste. Only a
// dot after a digit ends the octet, as the 5 shows.
TEST_F(AddressEntry, ADotPastedIntoTheEmptyThirdOctetLeavesItEmptyWithTheFocus) {
    type("172.16.");
    EXPECT_EQ(focused(), "ip3");
    QApplication::clipboard()->setText("..");
    QTest::keyClick(find("ip3"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text("ip3"), "");
    EXPECT_EQ(focused(), "ip3");
    type("5.");
    EXPECT_EQ(text("ip3"), "5");
    EXPECT_EQ(focused(), "ip4");
}

// One bit would give 2^1 - 2 = 0 networks, so the slider goes to 2. Two bits make the last mask
// octet 128 + 64 = 192, and the third adds 32 for 224.
TEST_F(AddressEntry, DraggingTheSliderToOneEndsAtTwoAndToThreeGivesThirtyHosts) {
    type("192");
    drag_slider_to(1);
    EXPECT_EQ(find<QSlider>("Slider1")->value(), 2);
    EXPECT_EQ(text("bits"), "2");
    EXPECT_EQ(text("sub4"), "192");
    drag_slider_to(3);
    EXPECT_EQ(text("bits"), "3");
    EXPECT_EQ(text("sub4"), "224");
    EXPECT_EQ(text("networks"), "6");
    EXPECT_EQ(text("hosts"), " 30");
    EXPECT_TRUE(find("SSCommand1")->isEnabled());
}

TEST_F(AddressEntry, ClassCAfterClassAAtTenBitsLowersTheSliderToSix) {
    type("10.");
    find<QSlider>("Slider1")->setFocus();
    // The first step to 1 is turned into 2, so nine steps reach 10.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(find("Slider1"), Qt::Key_Right);
    }
    EXPECT_EQ(text("bits"), "10");
    find("ip1")->setFocus();
    QTest::keyClick(find("ip1"), Qt::Key_A, Qt::ControlModifier);
    type("200");
    // The new range pulls the value down from 10 to 6, and the fields have to follow: the mask
    // ends in 256 - 4 = 252, with 2^6 - 2 = 62 networks.
    EXPECT_EQ(find<QSlider>("Slider1")->maximum(), 6);
    EXPECT_EQ(find<QSlider>("Slider1")->value(), 6);
    EXPECT_EQ(text("bits"), "6");
    EXPECT_EQ(text("sub4"), "252");
    EXPECT_EQ(text("networks"), "62");
    EXPECT_EQ(text("hosts"), " 2");
}

// Starts in the last octet with no class entered. There is no octet after it, so the focus stays,
// and the hosts field stays empty because nothing was computed.
TEST_F(AddressEntry, ThreeCharactersIntoTheFourthOctetFirstMakeTheOtherOctetsReadOnly) {
    find("ip4")->setFocus();
    type("123");
    EXPECT_EQ(focused(), "ip4");
    for (const char* octet : {"ip2", "ip3", "ip4"}) {
        EXPECT_TRUE(find<QLineEdit>(octet)->isReadOnly()) << octet;
    }
    EXPECT_EQ(text("hosts"), "");
}

TEST_F(AddressEntry, APasteOverTheWholeFirstOctetIsOneChange) {
    type("10");
    QApplication::clipboard()->setText("200");
    QTest::keyClick(find("ip1"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(find("ip1"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text("ip1"), "200");
    EXPECT_TRUE(find<QRadioButton>("Option3")->isChecked());
    EXPECT_EQ(focused(), "ip2");
}

TEST_F(AddressEntry, ClassDDeselectsClassBButKeepsClassCSelectedAndGreyed) {
    // Typed over class B, 230 passes through the class A values 2 and 23 before it is refused.
    type("150");
    find("ip1")->setFocus();
    QTest::keyClick(find("ip1"), Qt::Key_A, Qt::ControlModifier);
    type("230");
    EXPECT_FALSE(find<QRadioButton>("Option2")->isChecked());
    EXPECT_EQ(find<QLabel>("Label3")->text(), "Invalid IP address (Class D Address)");
    find("ip1")->setFocus();
    QTest::keyClick(find("ip1"), Qt::Key_A, Qt::ControlModifier);
    type("200");
    find("ip1")->setFocus(); // the complete octet moved the focus on
    // Pasted, so that no class A value comes between C and D.
    QApplication::clipboard()->setText("230");
    QTest::keyClick(find("ip1"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(find("ip1"), Qt::Key_V, Qt::ControlModifier);
    // Selected and disabled at once: the refusal greys the button but does not clear it.
    EXPECT_TRUE(find<QRadioButton>("Option3")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("Option3")->isEnabled());
    EXPECT_FALSE(find("Slider1")->isEnabled());
}

TEST_F(AddressEntry, ALongPasteIsKeptWholeWithEveryCharacterCountedOnce) {
    type("200");
    // Characters outside the Basic Multilingual Plane are two UTF-16 units but one character.
    const QString pasted = QString(40000, '7') + QString::fromUcs4(U"\U0001F600");
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(find("ip2"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text("ip2"), pasted);
    // The state counts characters, 40000 sevens and one more. The QString of the same text has
    // 40002 units, so a size taken from it would be one too high.
    EXPECT_EQ(window->state().text(Field::ip2).size(), 40001u);
}

TEST_F(AddressEntry, ClickingTheSelectedClassButtonKeepsItSelected) {
    type("192");
    click("Option3");
    EXPECT_TRUE(find<QRadioButton>("Option3")->isChecked());
}

} // namespace
} // namespace quorvex
