// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "form_style.h"

#include "edge_colours.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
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

// The rows left free between a group frame's title and the frame's top line.
constexpr int group_frame_gap_below_title = 3;
// The report box's edge, one pixel wide (focused or not), which its inside must leave free.
constexpr int report_box_edge_width = 1;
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

// The slider's tick marks where the style puts them, in the colour that makes them seen on the
// window (dimmed as an edge is while the slider is disabled): the style draws them into a layer
// of their own, whose every drawn pixel then takes that colour, keeping the style's smoothing.
void draw_tick_marks(const QStyleOptionSlider& slider, QPainter& painter, const QProxyStyle& style,
                     const QWidget* widget) {
    const QPalette& palette = slider.palette;
    const QColor ground = palette.window().color();
    QColor colour = tick_mark_colour(ground, palette.windowText().color());
    if (!(slider.state & QStyle::State_Enabled)) {
        colour = disabled_edge_colour(ground, colour);
    }
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1;
    QImage layer(slider.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter on_layer(&layer);
        on_layer.translate(-slider.rect.topLeft());
        QStyleOptionSlider ticks = slider;
        ticks.subControls = QStyle::SC_SliderTickmarks;
        style.baseStyle()->drawComplexControl(QStyle::CC_Slider, &ticks, &on_layer, widget);
        on_layer.setCompositionMode(QPainter::CompositionMode_SourceIn);
        on_layer.fillRect(slider.rect, colour);
    }
    painter.drawImage(slider.rect.topLeft(), layer);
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

// A group frame's outline along the inside of `rect`, its corners slightly rounded.
void draw_group_frame(const QStyleOption& option, const QRect& rect, QPainter& painter) {
    const QPalette& palette = option.palette;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(
        QPen(group_frame_colour(palette.window().color(), palette.windowText().color()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.restore();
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
    if (metric == PM_DefaultFrameWidth &&
        qobject_cast<const QAbstractScrollArea*>(widget) != nullptr) {
        // The report box's contents stay inside the edge drawn around it: a style that draws the
        // box without a frame (Breeze) lays its text and scroll bars over the whole box.
        return std::max(report_box_edge_width, QProxyStyle::pixelMetric(metric, option, widget));
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect FormStyle::subElementRect(SubElement element, const QStyleOption* option,
                                const QWidget* widget) const {
    if ((element == SE_RadioButtonIndicator || element == SE_RadioButtonContents) &&
        qobject_cast<const QRadioButton*>(widget) != nullptr) {
        // The indicator at the button's left, as high and wide as this style draws it, centred
        // down the button, and the caption after it: a style that leaves room for a larger
        // indicator of its own (Breeze) would push the caption past the narrow button's end.
        const QRect& area = option->rect;
        const int size = pixelMetric(PM_ExclusiveIndicatorWidth, option, widget);
        const QRect indicator(area.left(), area.top() + (area.height() - size) / 2, size, size);
        if (element == SE_RadioButtonIndicator) {
            return visualRect(option->direction, area, indicator);
        }
        const int start = indicator.right() + 1 +
                          QProxyStyle::pixelMetric(PM_RadioButtonLabelSpacing, option, widget);
        return visualRect(option->direction, area,
                          QRect(start, area.top(), area.right() + 1 - start, area.height()));
    }
    if (element == SE_RadioButtonFocusRect &&
        qobject_cast<const QRadioButton*>(widget) != nullptr) {
        // The style's own focus mark, moved with the caption.
        const QRect own = QProxyStyle::subElementRect(SE_RadioButtonContents, option, widget);
        const QRect moved = subElementRect(SE_RadioButtonContents, option, widget);
        const int shift = option->direction == Qt::RightToLeft ? moved.right() - own.right()
                                                               : moved.left() - own.left();
        return QProxyStyle::subElementRect(element, option, widget).translated(shift, 0);
    }
    return QProxyStyle::subElementRect(element, option, widget);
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
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QRect FormStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl part, const QWidget* widget) const {
    if (control == CC_GroupBox && part == SC_GroupBoxFrame) {
        // Below the title wherever the style puts it (Fusion on the frame's top left, Breeze
        // centred above it), a few rows apart from it, and so above the controls inside, which
        // the layout places a title's height and more below the frame's top.
        const QRect title = QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget);
        const QRect& box = option->rect;
        return box.adjusted(1, title.bottom() + 1 + group_frame_gap_below_title - box.top(), 0, 0);
    }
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

// Some styles (Breeze) draw a push button's panel, a scroll area's frame, a group box's frame and
// an option button's parts inside their own drawing of the whole control, without asking this
// style for the part or its place: the form's panel and frames are drawn here instead, in place of
// the style's, so that a control shows one edge, never the style's and the form's together.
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
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element == CE_RadioButton && button != nullptr &&
        qobject_cast<const QRadioButton*>(widget) != nullptr) {
        // The parts where this style places them, which a style's own drawing of the whole
        // button does not ask it for: the indicator, the caption after it and the focus mark.
        QStyleOptionButton part = *button;
        part.rect = subElementRect(SE_RadioButtonIndicator, button, widget);
        drawPrimitive(PE_IndicatorRadioButton, &part, painter, widget);
        part.rect = subElementRect(SE_RadioButtonContents, button, widget);
        drawControl(CE_RadioButtonLabel, &part, painter, widget);
        if (button->state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*button);
            focus.rect = subElementRect(SE_RadioButtonFocusRect, button, widget);
            drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void FormStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
    const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control == CC_GroupBox && group != nullptr && (group->subControls & SC_GroupBoxFrame)) {
        // The frame as the form draws it, then the title as the style does.
        draw_group_frame(*group, subControlRect(control, group, SC_GroupBoxFrame, widget),
                         *painter);
        QStyleOptionGroupBox titled = *group;
        titled.subControls &= ~SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(control, &titled, painter, widget);
        return;
    }
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control == CC_Slider && slider != nullptr && slider->orientation == Qt::Horizontal) {
        if (slider->subControls & SC_SliderTickmarks) {
            draw_tick_marks(*slider, *painter, *this, widget);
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
