// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/report_printer.h"

#include <chrono>

namespace quorvex {

// Prints on the print server's default destination: lays the document out on upright pages of
// the destination's default paper, or of the system's default paper (default_paper) where the
// destination names none, renders it as a PDF in memory and sends that through libcups as one
// job titled "Quorvex report" that asks for that paper. Reports success only once the server has
// confirmed the whole job; before sending, it refuses a destination that is stopped or not
// accepting jobs. Needs a running QGuiApplication.
class CupsReportPrinter : public ReportPrinter {
public:
    // However the server behaves (gone, hung, slow), a print gives up once `patience` has passed,
    // at most about a second later (libcups checks the clock only between its waits).
    explicit CupsReportPrinter(std::chrono::milliseconds patience = std::chrono::seconds(5));

    PrintResult print(TextView document) override;

private:
    std::chrono::milliseconds patience_;
};

} // namespace quorvex
