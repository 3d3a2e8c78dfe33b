// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <QProxyStyle>

class QWidget;

namespace quorvex {

// The application's style with parts of the form drawn to fit it, in light and dark palettes:
// - the option buttons' round indicator, as high as the lowest option button (the class C button
//   is a pixel lower than the style's indicator, which it cut off at the bottom), drawn whole and
//   centred inside its square, the same for every option button, with the caption right after
//   it, where a style's larger indicator of its own would push it past the narrow button's end;
// - the group frames' outline (group_frame_colour), a few rows below the title wherever the style
//   puts it, above the controls inside. The style's own frame is a faint dark image that all but
//   vanishes on a dark window;
// - the report box's text and scroll bars inside its edge, also where the style gives the box no
//   frame of its own;
// - the edges of the text fields, push buttons, slider, indicators and report box, at 3:1 or more
//   against the colours beside them (edge_colours.h), and a focused control's edge as far from an
//   unfocused one. The style's own edges are a grey at 2.3:1 on a light window and the field's own
//   colour on a dark one, so that the four octet fields read as one strip;
// - a text field that takes no typing filled apart from an editable one (read_only_fill);
// - the slider's handle kept whole inside the slider, all four of its edges drawn.
class FormStyle : public QProxyStyle {
public:
    explicit FormStyle(int indicator_size);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;

private:
    int indicator_size_;
};

// Gives the option buttons, group frames, text fields, push buttons, slider and report box of
// `window` a FormStyle, which `window` owns, with an indicator that fits the lowest option button.
void apply_form_style(QWidget* window);

} // namespace quorvex
