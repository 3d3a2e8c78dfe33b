// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/page_layout.h"
#include "quorvex/text.h"

#include <QByteArray>
#include <QMarginsF>
#include <QPageSize>

namespace quorvex {

// The blank margins around the printed text on every page, in millimetres.
inline const QMarginsF report_margins_mm{20, 15, 20, 15};

// A document rendered for paper: the PDF bytes and how the text was fitted onto the pages.
struct RenderedReport {
    QByteArray pdf; // empty when rendering failed
    PageGrid grid;
    int pages = 0;
};

// Renders `document` as a PDF in memory, in a fixed-pitch font inside margins on `paper`, one
// printed line per line of the page layout, so the report's columns line up. Needs a running
// QGuiApplication for its fonts.
RenderedReport render_report_pdf(TextView document, const QPageSize& paper);

} // namespace quorvex
