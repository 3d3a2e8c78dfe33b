// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "report_pdf.h"

#include "quorvex/qt/text_conversion.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace quorvex {

namespace {

// Fits the report to a character grid measured from the font and the paper, then paints it line by
// line into a PDF held in memory. The font comes first, because its advance and line spacing give
// the columns and lines per page that lay_out_pages works with. A painter that cannot begin or end
// yields a default-constructed report, whose empty PDF tells the caller of the failure.
constexpr qreal font_points = 10;

QFont fixed_pitch_font() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's fixed font can resolve to a proportional face, so the font actually matched is
    // asked. The style hint steers the choice where no family is called monospace.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFont(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    font.setPointSizeF(font_points);
    return font;
}

} // namespace

RenderedReport render_report_pdf(TextView document, const QPageSize& paper) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);

    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Quorvex report"));
    writer.setCreator(QStringLiteral("Quorvex"));
    writer.setPageLayout(
        QPageLayout(paper, QPageLayout::Portrait, report_margins_mm, QPageLayout::Millimeter));

    QPainter painter;
    if (!painter.begin(&writer)) {
        return {};
    }
    painter.setFont(fixed_pitch_font());
    // Measured on the writer, not the screen, so the advances are in the units of writer.width()
    // and of the drawing coordinates.
    const QFontMetricsF metrics(painter.font(), &writer);
    const qreal pitch = metrics.horizontalAdvance(QLatin1Char('M'));
    const qreal line_step = metrics.lineSpacing();
    const qreal width = writer.width();

    RenderedReport report;
    // Rounded down, so no part column runs into the margin: a width of 1000 with a pitch of 60
    // gives 16 columns. The minimum of 1 keeps the grid usable on tiny paper.
    report.grid.columns = std::max(1, static_cast<int>(std::floor(width / pitch)));
    report.grid.lines_per_page =
        std::max(1, static_cast<int>(std::floor(writer.height() / line_step)));

    const std::vector<Page> pages = lay_out_pages(document, report.grid);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) {
            writer.newPage();
        }
        // drawText places text by its baseline, so the first line sits one ascent below the top
        // edge.
        qreal baseline = metrics.ascent();
        for (const PrintedLine& line : pages[p]) {
            const QString text = to_qstring(line);
            const bool has_wide = std::any_of(line.begin(), line.end(),
                                              [](char32_t c) { return column_width(c) > 1; });
            if (!has_wide && metrics.horizontalAdvance(text) <= width) {
                painter.drawText(QPointF(0, baseline), text);
            } else {
                // A wide character's glyph comes from a fallback font and fills its two columns
                // only roughly, and fallback glyphs can be wider than their columns: placing each
                // one at its own column keeps the line inside the margins and the columns aligned.
                int column = 0;
                for (std::size_t i = 0; i < line.size(); ++i) {
                    painter.drawText(QPointF(column * pitch, baseline),
                                     to_qstring(TextView(line).substr(i, 1)));
                    // After a two-column character at column 0, the next one is drawn at 2 *
                    // pitch.
                    column += column_width(line[i]);
                }
            }
            baseline += line_step;
        }
    }
    // Ending the painter writes the closing part of the PDF, so the bytes are complete only after
    // this.
    if (!painter.end()) {
        return {};
    }
    report.pdf = bytes;
    report.pages = static_cast<int>(pages.size());
    return report;
}

} // namespace quorvex
