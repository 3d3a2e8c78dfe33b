// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "report_tab_stops.h"

#include <QFontMetricsF>
#include <QList>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

namespace quorvex {

void set_report_tab_stops(QPlainTextEdit& box) {
    const QFontMetricsF metrics(box.font());
    QChar widest_digit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) >
            metrics.horizontalAdvance(widest_digit)) {
            widest_digit = QLatin1Char(digit);
        }
    }
    // A class C plan has at most 62 subnets, and each octet of its addresses three digits. The
    // subnet's number is written with a blank before it, as a signed number is. The digits' place
    // holder is a character the words around them do not have.
    QString widest_start = QStringLiteral("SubNet  ##:    ###.###.###.###");
    widest_start.replace(QLatin1Char('#'), widest_digit);
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("  "));
    const qreal first = metrics.horizontalAdvance(widest_start) + gap;
    const qreal second = first + metrics.horizontalAdvance(QStringLiteral("to")) + gap;

    QTextOption option = box.document()->defaultTextOption();
    option.setTabs({QTextOption::Tab(first, QTextOption::LeftTab),
                    QTextOption::Tab(second, QTextOption::LeftTab)});
    box.document()->setDefaultTextOption(option);
}

} // namespace quorvex
