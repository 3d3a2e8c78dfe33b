// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "form_style.h"

#include "edge_colours.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace quorvex {

namespace {

// How far from the window's colour towards its text the group frames' outline lies: on a light
// window that is the style's own grey, and as plain on a dark one. A frame only groups; the
// controls inside it show their own edges.
constexpr qreal group_frame_share_of_text = 1.0 / 3;
// A pressed button's face goes this share of the way towards its text: darker on a light theme,
// lighter on a dark one, enough to see it go down and far from its edge's contrast.
constexpr qreal pressed_face_share_of_text = 0.12;
// A raised button's and the slider handle's top line, lit: the face this much lighter, in percent
// (QColor::lighter).
constexpr int lit_top_line_lightness = 112;
// A round edge goes this much further towards the text than a straight one: the smoothing of a
// round line lightens each pixel it crosses.
constexpr qreal round_edge_extra_share_of_text = 1.0 / 3;
// The indicator's radius over the radius of the dot that marks the chosen option: the dot fills
// the middle of the circle, with a ring of the field's colour between it and the edge.
constexpr qreal circle_over_dot_radius = 2.32;

QColor outline_colour(const QPalette& palette) {
    return mixed(palette.window().color(), palette.windowText().color(), group_frame_share_of_text);
}

// A ring `width` pixels wide along the inside of `rect`. Filled rather than stroked, so that it
// lies on whole pixels at any scale and reaches the rectangle's last pixel, where a touching
// neighbour begins.
void draw_ring(QPainter& painter, const QRect& rect, const QColor& colour, int width) {
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), colour);
    painter.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), colour);
}

// Fills `rect` with `fill` inside a ring of `ring`.
void fill_ringed(QPainter& painter, const QRect& rect, const QColor& ring, int width,
                 const QColor& fill) {
    painter.fillRect(rect.adjusted(width, width, -width, -width), fill);
    draw_ring(painter, rect, ring, width);
}

// The edge of a control whose `fill` lies on `ground`, with `ink` its text colour: dimmed when the
// control is disabled, the focus colour when it has the focus.
struct Edge {
    QColor colour;
    int width;
};

Edge control_edge(const QStyleOption& option, const QColor& fill, const QColor& ground,
                  const QColor& ink, int focus_width) {
    const QColor edge = edge_colour(fill, ground, ink);
    if (!(option.state & QStyle::State_Enabled)) {
        return {disabled_edge_colour(fill, edge), 1};
    }
    if (option.state & QStyle::State_HasFocus) {
        return {focus_edge_colour(option.palette.highlight().color(), edge, fill, ink),
                focus_width};
    }
    return {edge, 1};
}

// A text field: its base inside its edge, or the read-only fill where it takes no typing. Two
// fields that touch share the later one's edge.
void draw_field_panel(const QStyleOption& option, QPainter& painter) {
    const QPalette& palette = option.palette;
    const QColor fill = (option.state & QStyle::State_ReadOnly)
                            ? read_only_fill(palette.base().color(), palette.window().color(),
                                             palette.text().color())
                            : palette.base().color();
    const Edge edge =
        control_edge(option, fill, palette.window().color(), palette.text().color(), 2);
    fill_ringed(painter, option.rect, edge.colour, edge.width, fill);
}

// A push button: its face inside its edge, lit along the top while raised, darker while pressed.
void draw_button_panel(const QStyleOption& option, QPainter& painter) {
    const QPalette& palette = option.palette;
    const QColor ink = palette.buttonText().color();
    QColor face = palette.button().color();
    const bool pressed = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const Edge edge = control_edge(option, face, palette.window().color(), ink, 2);
    if (pressed) {
        face = mixed(face, ink, pressed_face_share_of_text);
    }
    fill_ringed(painter, option.rect, edge.colour, edge.width, face);
    if (!pressed) {
        const QRect inside = option.rect.adjusted(edge.width, edge.width, -edge.width, 0);
        painter.fillRect(QRect(inside.topLeft(), QSize(inside.width(), 1)),
                         face.lighter(lit_top_line_lightness));
    }
}

// A horizontal slider: the groove as a bar five pixels high of the field colour inside its edge,
// filled with the highlight up to the handle, and the handle as a small button.
void draw_slider(const QStyleOptionSlider& slider, QPainter& painter, const QStyle& style,
                 const QWidget* widget) {
    const QPalette& palette = slider.palette;
    const QColor ground = palette.window().color();
    const QRect groove =
        style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderGroove, widget);
    // Within the slider: a style's handle may be taller than the slider (Breeze's round one).
    const QRect handle =
        style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle, widget)
            .intersected(slider.rect);

    const QColor base = palette.base().color();
    QStyleOption plain = slider;
    plain.state &= ~QStyle::State_HasFocus;
    const Edge groove_edge = control_edge(plain, base, ground, palette.text().color(), 1);
    const QRect bar(groove.left(), handle.center().y() - 2, groove.width(), 5);
    fill_ringed(painter, bar, groove_edge.colour, 1, base);
    if (slider.state & QStyle::State_Enabled) {
        // From the minimum's end, which is on the right where the slider runs right to left.
        QRect filled = bar.adjusted(1, 1, -1, -1);
        if (slider.upsideDown) {
            filled.setLeft(handle.center().x());
        } else {
            filled.setRight(handle.center().x());
        }
        painter.fillRect(filled, palette.highlight().color());
    }

    const QColor face = palette.button().color();
    const Edge handle_edge = control_edge(slider, face, ground, palette.buttonText().color(), 2);
    fill_ringed(painter, handle, handle_edge.colour, handle_edge.width, face);
    painter.fillRect(QRect(handle.left() + handle_edge.width, handle.top() + handle_edge.width,
                           handle.width() - 2 * handle_edge.width, 1),
                     face.lighter(lit_top_line_lightness));
}

void draw_option_indicator(const QStyleOption& option, QPainter& painter) {
    const QPalette& palette = option.palette;
    const qreal size = std::min(option.rect.width(), option.rect.height());
    QRectF square(0, 0, size, size);
    square.moveCenter(QRectF(option.rect).center());
    // The pen's middle half its width inside the square, so that the whole line lies within it.
    // A line and a half wide, so that where it crosses a pixel row or column it covers one pixel
    // fully: a line of one pixel is smoothed over two, each at half its contrast.
    constexpr qreal line = 1.5;
    const QRectF circle = square.adjusted(line / 2, line / 2, -line / 2, -line / 2);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The edge against the window around it and the base inside it; the focus shows on it only
    // where the keyboard moved it, as the style's own does. Enabled, further towards the text
    // than a straight edge.
    QStyleOption state = option;
    if (!(option.state & QStyle::State_KeyboardFocusChange)) {
        state.state &= ~QStyle::State_HasFocus;
    }
    const QColor ink = palette.windowText().color();
    QColor outline =
        control_edge(state, palette.base().color(), palette.window().color(), ink, 1).colour;
    if (option.state & QStyle::State_Enabled) {
        outline = mixed(outline, ink, round_edge_extra_share_of_text);
    }
    painter.setPen(QPen(outline, line));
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
        const qreal radius = (square.width() - 1) / 2 / circle_over_dot_radius;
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
    if (element == PE_PanelLineEdit && qobject_cast<const QLineEdit*>(widget) != nullptr) {
        draw_field_panel(*option, *painter);
        return;
    }
    if (element == PE_PanelButtonCommand && qobject_cast<const QPushButton*>(widget) != nullptr) {
        draw_button_panel(*option, *painter);
        return;
    }
    if (element == PE_Frame && qobject_cast<const QAbstractScrollArea*>(widget) != nullptr) {
        // The report box: its edge only; the box draws its own inside.
        const QPalette& palette = option->palette;
        const QColor fill = palette.base().color();
        const Edge edge =
            control_edge(*option, fill, palette.window().color(), palette.text().color(), 1);
        draw_ring(*painter, option->rect, edge.colour, edge.width);
        return;
    }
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

QRect FormStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl part, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control == CC_Slider && part == SC_SliderHandle) {
        // The style centres the handle on the groove, which tick marks below push to the top, so
        // that the handle's top edge lies above the slider, where nothing is drawn. It is kept
        // inside; the pointer finds it where it is drawn.
        const QRect& area = option->rect;
        rect.setHeight(std::min(rect.height(), area.height()));
        rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() - rect.height() + 1));
    }
    return rect;
}

// Some styles (Breeze) draw a push button's panel, a scroll area's frame and a group box's frame
// inside their own drawing of the whole control, without asking this style for the part: the
// form's panel and frames are drawn here instead, in place of the style's, so that a control shows
// one edge, never the style's and the form's together.
void FormStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    if (element == CE_PushButtonBevel && qobject_cast<const QPushButton*>(widget) != nullptr) {
        drawPrimitive(PE_PanelButtonCommand, option, painter, widget);
        return;
    }
    if (element == CE_ShapedFrame && qobject_cast<const QAbstractScrollArea*>(widget) != nullptr) {
        drawPrimitive(PE_Frame, option, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void FormStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control == CC_GroupBox && group != nullptr && (group->subControls & SC_GroupBoxFrame)) {
        // The frame as the form draws it, then the title as the style does.
        drawPrimitive(PE_FrameGroupBox, option, painter, widget);
        QStyleOptionGroupBox titled = *group;
        titled.subControls &= ~SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(control, &titled, painter, widget);
        return;
    }
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control == CC_Slider && slider != nullptr && slider->orientation == Qt::Horizontal) {
        QStyleOptionSlider ticks = *slider;
        ticks.subControls &= SC_SliderTickmarks;
        if (ticks.subControls != SC_None) {
            QProxyStyle::drawComplexControl(control, &ticks, painter, widget);
        }
        painter->save();
        draw_slider(*slider, *painter, *this, widget);
        painter->restore();
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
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
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        field->setStyle(style);
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->setStyle(style);
    }
    for (QSlider* slider : window->findChildren<QSlider*>()) {
        slider->setStyle(style);
    }
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>()) {
        box->setStyle(style);
    }
}

} // namespace quorvex
