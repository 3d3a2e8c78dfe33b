// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "report_pdf.h"

#include "quorvex/testing/wired_form.h"

#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace quorvex {
namespace {

std::u32string class_c_report(int bits) {
    return testing_support::WiredForm().class_c_report(bits);
}

int pdf_page_objects(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

struct Paper {
    const char* name;
    QPageSize::PageSizeId id;
};
void PrintTo(const Paper& p, std::ostream* os) {
    *os << p.name;
}

class ReportPdf : public testing::TestWithParam<Paper> {};

TEST_P(ReportPdf, FitsTheWidestReportLineAndBreaksTheLongestReportIntoPages) {
    const std::u32string report = class_c_report(6);
    const RenderedReport rendered = render_report_pdf(report, QPageSize(GetParam().id));

    ASSERT_TRUE(rendered.pdf.startsWith("%PDF-"));
    // The 72 stars and every subnet line stand on one printed line each.
    EXPECT_GE(rendered.grid.columns, 72);
    // 62 subnet lines and the header do not fit on one sheet at a readable size.
    EXPECT_LT(rendered.grid.lines_per_page, 80);
    const auto laid_out = lay_out_pages(report, rendered.grid);
    EXPECT_EQ(rendered.pages, static_cast<int>(laid_out.size()));
    EXPECT_GE(rendered.pages, 2);
    EXPECT_EQ(pdf_page_objects(rendered.pdf), rendered.pages);
}

INSTANTIATE_TEST_SUITE_P(Papers, ReportPdf,
                         testing::Values(Paper{"A4", QPageSize::A4},
                                         Paper{"Letter", QPageSize::Letter}),
                         testing_support::RowName{});

TEST(ReportPdfOfAnEmptyDocument, IsOneBlankPage) {
    const RenderedReport rendered = render_report_pdf(U"", QPageSize(QPageSize::A4));
    ASSERT_TRUE(rendered.pdf.startsWith("%PDF-"));
    EXPECT_EQ(rendered.pages, 1);
    EXPECT_EQ(pdf_page_objects(rendered.pdf), 1);
}

} // namespace
} // namespace quorvex
