// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/testing/recorders.h"
#include "quorvex/window/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace quorvex::testing_support {

// The real window, shown on the platform the tests run on (offscreen unless QT_QPA_PLATFORM names
// another, gui_test_main.cpp), with recording seams and helpers that act as a user does: real key
// and mouse events.
class WindowTest : public testing::Test {
protected:
    RecordingPrinter printer;
    CountingBeeper beeper;
    std::unique_ptr<MainWindow> window;

    void SetUp() override {
        window = std::make_unique<MainWindow>(printer, beeper);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override { window.reset(); }

    template <class W = QWidget> W* find(const char* name) const {
        W* widget = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString text(const char* name) const { return find<QLineEdit>(name)->text(); }
    QString focused() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    // Types into whichever widget has the keyboard focus, one key at a time.
    void type(const QString& keys) {
        for (QChar key : keys) {
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
        }
    }
    void click(const char* name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    void point_at(const char* name, QPoint at = {}) {
        QWidget* widget = find(name);
        QTest::mouseMove(widget, at.isNull() ? widget->rect().center() : at);
    }
    void point_at_background(QPoint at) { QTest::mouseMove(find("Frame1"), at); }

    // Types the class C plan for 192.168.1, as a user does, and drags the slider to
    // `subnet_bits`.
    void plan_class_c(int subnet_bits) {
        type(QStringLiteral("192168"));
        type(QStringLiteral("1."));
        drag_slider_to(subnet_bits);
    }

    // Drags the slider's handle to the point of `value` with the mouse.
    void drag_slider_to(int value) {
        auto* slider = find<QSlider>("Slider1");
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                             QStyle::SC_SliderHandle, slider);
        const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                             QStyle::SC_SliderGroove, slider);
        const int span = groove.width() - handle.width();
        const int x =
            groove.x() + handle.width() / 2 +
            QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value, span);
        QTest::mousePress(slider, Qt::LeftButton, {}, handle.center());
        QTest::mouseMove(slider, {x, handle.center().y()});
        QTest::mouseRelease(slider, Qt::LeftButton, {}, {x, handle.center().y()});
    }
};

} // namespace quorvex::testing_support
