// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "form_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace quorvex {

namespace {

QColor mixed(const QColor& from, const QColor& to, qreal share_of_to) {
    const auto mix = [&](float a, float b) { return a + (b - a) * float(share_of_to); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

// The outline of indicators and frames: on a light window the style's own grey, and as plain on
// a dark one.
QColor outline_colour(const QPalette& palette) {
    return mixed(palette.window().color(), palette.windowText().color(), 1.0 / 3);
}

void draw_option_indicator(const QStyleOption& option, QPainter& painter) {
    const QPalette& palette = option.palette;
    const qreal size = std::min(option.rect.width(), option.rect.height());
    QRectF square(0, 0, size, size);
    square.moveCenter(QRectF(option.rect).center());
    // The pen's middle half a pixel inside the square, so that the whole line lies within it.
    const QRectF circle = square.adjusted(0.5, 0.5, -0.5, -0.5);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor outline = outline_colour(palette);
    if ((option.state & QStyle::State_HasFocus) &&
        (option.state & QStyle::State_KeyboardFocusChange)) {
        outline = palette.highlight().color().darker(125);
    }
    painter.setPen(QPen(outline, 1));
    painter.setBrush((option.state & QStyle::State_Sunken)
                         ? mixed(palette.base().color(), palette.windowText().color(), 0.15)
                         : palette.base().color());
    painter.drawEllipse(circle);
    if (option.state & QStyle::State_On) {
        QColor mark = palette.text().color().darker(120);
        mark.setAlpha(200);
        painter.setPen(mark);
        mark.setAlpha(180);
        painter.setBrush(mark);
        const qreal radius = circle.width() / 2 / 2.32;
        painter.drawEllipse(circle.center(), radius, radius);
    }
    painter.restore();
}

} // namespace

FormStyle::FormStyle(int indicator_size)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    , indicator_size_(indicator_size) {}

int FormStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    if ((metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight) &&
        qobject_cast<const QRadioButton*>(widget) != nullptr) {
        return std::min(indicator_size_, QProxyStyle::pixelMetric(metric, option, widget));
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void FormStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    if (element == PE_IndicatorRadioButton) {
        draw_option_indicator(*option, *painter);
        return;
    }
    if (element == PE_FrameGroupBox) {
        // The frame starts below the title, where the style's own starts. It is placed from the
        // group box itself: Qt 6.4 hands the whole box over in the option, Qt 6.8 only the part
        // below the title, which would put the frame a title's height too low.
        const QRect box = widget != nullptr ? widget->rect() : option->rect;
        const int title_height =
            std::max(QProxyStyle::pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                     option->fontMetrics.height());
        const QRectF frame =
            QRectF(box.adjusted(1, title_height + 4, 0, 0)).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(outline_colour(option->palette), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(frame, 2, 2);
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void apply_form_style(QWidget* window) {
    const QList<QRadioButton*> options = window->findChildren<QRadioButton*>();
    int lowest = QWIDGETSIZE_MAX;
    for (const QRadioButton* option : options) {
        lowest = std::min(lowest, option->height());
    }
    // Made after the widgets, so that as a child of the window it is deleted after them.
    auto* style = new FormStyle(lowest);
    style->setParent(window);
    for (QRadioButton* option : options) {
        option->setStyle(style);
    }
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        frame->setStyle(style);
    }
}

} // namespace quorvex
