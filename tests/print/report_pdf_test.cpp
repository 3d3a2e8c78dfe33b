// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "report_pdf.h"

#include "quorvex/testing/wired_form.h"

#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

namespace quorvex {
namespace {

// Checks the PDF report at two depths: first from the renderer's own result and raw bytes, then
// from the words pdftotext finds on the pages. A wired form supplies the report text,
// render_report_pdf turns it into bytes, a page count and a grid, and read_pages turns the bytes
// back into pages of word boxes in points. Those boxes are compared with report_margins_mm,
// converted by points(). The tests that read pages back skip when pdftotext is absent, or fail
// where the environment variable CI is "true".
std::u32string class_c_report(int bits) {
    return testing_support::WiredForm().class_c_report(bits);
}

// Counts the page objects by their type entry in the raw bytes. The lookahead keeps the page
// tree's own node out: "/Type /Page" counts, "/Type /Pages" does not. Latin-1 maps every byte to
// one character, so the binary streams in between cannot upset the decoding. It sees only page
// objects that stand uncompressed in the file.
int pdf_page_objects(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

struct Paper {
    const char* name;
    QPageSize::PageSizeId id;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Paper's namespace;
// without it a failure would show the parameter as raw bytes.
void PrintTo(const Paper& p, std::ostream* os) {
    *os << p.name;
}

class ReportPdf : public testing::TestWithParam<Paper> {};

TEST_P(ReportPdf, FitsTheWidestReportLineAndBreaksTheLongestReportIntoPages) {
    // Six subnet bits give 2^6 - 2 = 62 subnet lines, enough to force a page break.
    const std::u32string report = class_c_report(6);
    const RenderedReport rendered = render_report_pdf(report, QPageSize(GetParam().id));

    ASSERT_TRUE(rendered.pdf.startsWith("%PDF-"));
    // The 72 stars and every subnet line stand on one printed line each.
    EXPECT_GE(rendered.grid.columns, 72);
    // 62 subnet lines and the header do not fit on one sheet at a readable size.
    EXPECT_LT(rendered.grid.lines_per_page, 80);
    // The page count is checked against two other sources: the layout computed from the same text
    // and grid, and the page objects in the bytes. A renderer that drew fewer sheets than it
    // reported would pass the first and fail the second.
    const auto laid_out = lay_out_pages(report, rendered.grid);
    EXPECT_EQ(rendered.pages, static_cast<int>(laid_out.size()));
    EXPECT_GE(rendered.pages, 2);
    EXPECT_EQ(pdf_page_objects(rendered.pdf), rendered.pages);
}

INSTANTIATE_TEST_SUITE_P(Papers, ReportPdf,
                         testing::Values(Paper{"A4", QPageSize::A4},
                                         Paper{"Letter", QPageSize::Letter}),
                         testing_support::RowName{});

// An empty text has no lines to place, yet the result must still be a PDF with one page object and
// not a document of zero pages.
TEST(ReportPdfOfAnEmptyDocument, IsOneBlankPage) {
    const RenderedReport rendered = render_report_pdf(U"", QPageSize(QPageSize::A4));
    ASSERT_TRUE(rendered.pdf.startsWith("%PDF-"));
    EXPECT_EQ(rendered.pages, 1);
    EXPECT_EQ(pdf_page_objects(rendered.pdf), 1);
}

// --- The printed pages, read back from the PDF's own text positions. ---

// A word as pdftotext places it, in points from the page's top left corner.
struct Word {
    QString text;
    QRectF box;
};
struct PdfPage {
    QSizeF size;
    std::vector<Word> words;
};

// In CI every tool a test needs is installed, so a missing one is a failure there.
#define SKIP_OR_FAIL_WITHOUT(condition, why)                                                       \
    if (!(condition)) {                                                                            \
        if (qEnvironmentVariable("CI") == QLatin1String("true")) {                                 \
            FAIL() << why;                                                                         \
        }                                                                                          \
        GTEST_SKIP() << why;                                                                       \
    }

bool have_pdftotext() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Every page's size and words, as `pdftotext -bbox` reads them.
std::vector<PdfPage> read_pages(const QByteArray& pdf) {
    // The folder and the PDF in it are removed when this object goes out of scope, so it has to
    // outlive the pdftotext run.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    QFile out(file);
    // A short write counts as a failure too, since pdftotext would otherwise read a truncated PDF.
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size()) {
        ADD_FAILURE() << "cannot write " << file.toStdString();
        return {};
    }
    // Closing flushes QFile's buffer; the other process could otherwise find the end of the file
    // missing.
    out.close();
    QProcess pdftotext;
    // The last argument, "-", sends the result to standard output, where it is read below.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    // The wait also returns false when the program could not be started. ADD_FAILURE does not end
    // the test; the empty result then trips the caller's assertion on the page count.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << pdftotext.readAllStandardError().toStdString();
        return {};
    }
    const QString xhtml = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression page(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    // Groups 1 to 4 are the box edges and group 5 the text, which is kept as the XHTML writes it,
    // with entities undecoded.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfPage> pages;
    // Cutting at the closing tag leaves each page's words in the same part as its size, so the
    // word search cannot run into the next page. The tail after the last page has no page element
    // and is skipped.
    for (const QString& part : xhtml.split(QStringLiteral("</page>"))) {
        const QRegularExpressionMatch size = page.match(part);
        if (!size.hasMatch()) {
            continue;
        }
        PdfPage read{{size.captured(1).toDouble(), size.captured(2).toDouble()}, {}};
        for (auto it = word.globalMatch(part); it.hasNext();) {
            const QRegularExpressionMatch w = it.next();
            read.words.push_back(
                {w.captured(5),
                 QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                        QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
        }
        pages.push_back(std::move(read));
    }
    return pages;
}

// An inch is 25.4 mm or 72 points, so 10 mm become about 28.35 points.
qreal points(qreal millimetres) {
    return millimetres * 72 / 25.4;
}

// pdftotext rounds the page size and places words to a few hundredths of a point.
constexpr qreal tolerance = 0.6;

class PrintedPages : public testing::TestWithParam<Paper> {};

TEST_P(PrintedPages, KeepEveryWordOutOfTheMarginsAndHoldAsManyLinesAsFit) {
    // The macro returns from the function it stands in, so it belongs in the test body itself and
    // not in a helper that returns a value.
    SKIP_OR_FAIL_WITHOUT(have_pdftotext(), "no pdftotext (package poppler-utils)");
    const RenderedReport rendered = render_report_pdf(class_c_report(6), QPageSize(GetParam().id));
    const std::vector<PdfPage> pages = read_pages(rendered.pdf);
    ASSERT_EQ(static_cast<int>(pages.size()), rendered.pages);
    ASSERT_GE(pages.size(), 2u);

    qreal line_step = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const PdfPage& page = pages[p];
        ASSERT_FALSE(page.words.empty());
        // The printable area comes from the page size pdftotext reports, so the same code serves
        // each paper.
        const QRectF inside(
            QPointF(points(report_margins_mm.left()), points(report_margins_mm.top())),
            QPointF(page.size.width() - points(report_margins_mm.right()),
                    page.size.height() - points(report_margins_mm.bottom())));
        // The set sorts the tops and merges equal ones, so words on one line count once and the
        // first element is the page's highest line.
        std::set<qreal> line_tops;
        qreal lowest = 0;
        for (const Word& w : page.words) {
            EXPECT_TRUE(
                inside.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(w.box))
                << w.text.toStdString() << " at " << w.box.left() << "," << w.box.top() << " to "
                << w.box.right() << "," << w.box.bottom() << ", outside " << inside.left() << ","
                << inside.top() << " to " << inside.right() << "," << inside.bottom();
            line_tops.insert(w.box.top());
            lowest = std::max(lowest, w.box.bottom());
        }
        if (p == 0) {
            // The report's first lines follow one another; the smallest gap is one line.
            ASSERT_GE(line_tops.size(), 2u);
            // Measured on the first page and reused for the later ones. Tops at 40 and 52 give a
            // step of 12 points.
            line_step = *std::next(line_tops.begin()) - *line_tops.begin();
        }
        EXPECT_LT(*line_tops.begin() - inside.top(), line_step) << "a blank line at the top";
        // The last page is exempt, as the report may end anywhere on it. On the others one more
        // line must overshoot the margin: with a step of 12 and the margin at 790, a lowest edge
        // of 780 passes (792 is above 790.6), while 775 fails (787).
        if (p + 1 < pages.size()) {
            EXPECT_GT(lowest + line_step, inside.bottom() + tolerance)
                << "another line fits below the last one, " << inside.bottom() - lowest
                << " pt above the bottom margin with lines " << line_step << " pt apart";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintedPages,
                         testing::Values(Paper{"A4", QPageSize::A4},
                                         Paper{"Letter", QPageSize::Letter}),
                         testing_support::RowName{});

// A wide character takes two columns: each stands at its own, and the text after them at the
// columns it would take after narrow characters, so a report's columns stay lined up.
TEST(PrintedWideCharacters, StandTwoColumnsApartAndKeepTheTextAfterThemAtItsColumn) {
    SKIP_OR_FAIL_WITHOUT(have_pdftotext(), "no pdftotext (package poppler-utils)");
    SKIP_OR_FAIL_WITHOUT(!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty(),
                         "no font for CJK characters (package fonts-noto-cjk): without one they "
                         "print as the fixed-pitch font's boxes, and no wide glyph is placed");
    const QPageSize a4(QPageSize::A4);
    // Even an empty document reports its grid, so the line width is known before the real text is
    // built.
    const int columns = render_report_pdf(U"", a4).grid.columns;
    // As many wide characters as leave room for a blank and two letters on the line.
    const int wide = (columns - 3) / 2;
    // A line of ten narrow characters, from whose width the column pitch is measured below.
    std::u32string document = U"0123456789\r\n";
    document.append(static_cast<std::size_t>(wide), U'\u6F22');
    document += U" AB";
    const std::vector<PdfPage> pages = read_pages(render_report_pdf(document, a4).pdf);
    ASSERT_EQ(pages.size(), 1u);
    std::optional<Word> digits, letters;
    qreal wide_left = 1e9, wide_right = 0;
    qsizetype wide_read = 0;
    for (const Word& w : pages[0].words) {
        if (w.text == QLatin1String("0123456789")) {
            digits = w;
        } else if (w.text == QLatin1String("AB")) {
            letters = w;
        } else if (w.text.startsWith(QChar(0x6F22))) {
            wide_read += w.text.size();
            wide_left = std::min(wide_left, w.box.left());
            wide_right = std::max(wide_right, w.box.right());
        }
    }
    // Both optionals are dereferenced from here on, so a missing word has to end the test.
    ASSERT_TRUE(digits && letters) << "the narrow words are not on the page";
    // Ten digits span ten columns, so a tenth of their width is one column.
    const qreal pitch = digits->box.width() / 10;
    const qreal left = points(report_margins_mm.left());
    // The letters follow two columns per wide character and one blank: after 38 wide characters
    // they start at column 77, counted from zero at the left margin.
    EXPECT_NEAR(letters->box.left(), left + (2 * wide + 1) * pitch, tolerance)
        << "the letters after " << wide << " wide characters stand at column "
        << (letters->box.left() - left) / pitch << ", not " << 2 * wide + 1;
    // The nearly full line must also end inside the right margin.
    EXPECT_LE(letters->box.right(),
              pages[0].size.width() - points(report_margins_mm.right()) + tolerance);
}

} // namespace
} // namespace quorvex
