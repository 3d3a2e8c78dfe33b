// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/text.h"

#include <string>

namespace quorvex {

// What became of a print job.
struct PrintResult {
    bool printed = false;
    // Why nothing was printed, in words for the user (UTF-8); empty when printed.
    std::string error;
};

// The default printer, behind a seam so tests can see each job without a device.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    // Prints `document` (lines separated by CR LF, LF or CR) as one job on the default printer
    // and reports whether the print server accepted it.
    virtual PrintResult print(TextView document) = 0;
};

} // namespace quorvex
