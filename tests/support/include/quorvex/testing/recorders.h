// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/beeper.h"
#include "quorvex/report_printer.h"

#include <string>
#include <vector>

namespace quorvex::testing_support {

// A printer that keeps every job's text, and can be told to refuse them.
class RecordingPrinter : public ReportPrinter {
public:
    std::vector<std::u32string> jobs;
    std::string refusal; // when set, every job fails with this text

    PrintResult print(TextView document) override {
        if (!refusal.empty()) {
            return {false, refusal};
        }
        jobs.emplace_back(document);
        return {true, {}};
    }
};

class CountingBeeper : public Beeper {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

} // namespace quorvex::testing_support
