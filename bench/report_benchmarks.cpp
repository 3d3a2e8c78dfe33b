// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// The subnet report for 2, 3 and 6 bits (2, 6 and 62 subnets) and the About panel, on the record
// alone and through the window.
#include "measure.h"

namespace quorvex::bench {
namespace {

void SubnetReport_Record(benchmark::State& timing) {
    RecordBench bench;
    bench.prepare(Action::report, static_cast<int>(timing.range(0)));
    for (auto _ : timing) {
        bench.build_report();
    }
    if (const std::string problem = bench.check_after(Action::report); !problem.empty()) {
        timing.SkipWithError(problem.c_str());
    }
}
BENCHMARK(SubnetReport_Record)
    ->ArgName("bits")
    ->Arg(2)
    ->Arg(3)
    ->Arg(6)
    ->Unit(benchmark::kMicrosecond);

// The report button on the record: the report with the progress bar's flags and values.
void ReportButton_Record(benchmark::State& timing) {
    RecordBench bench;
    bench.prepare(Action::report, static_cast<int>(timing.range(0)));
    measure(timing, bench, Action::report);
}
BENCHMARK(ReportButton_Record)
    ->ArgName("bits")
    ->Arg(2)
    ->Arg(3)
    ->Arg(6)
    ->Unit(benchmark::kMicrosecond);

// A click on "Display IP address", the progress bar painted once a frame, until the box holds
// the report.
void ReportButton_Window(benchmark::State& timing) {
    WindowBench bench;
    bench.prepare(Action::report, static_cast<int>(timing.range(0)));
    measure(timing, bench, Action::report);
}
BENCHMARK(ReportButton_Window)
    ->ArgName("bits")
    ->Arg(2)
    ->Arg(3)
    ->Arg(6)
    ->Unit(benchmark::kMicrosecond);

void AboutPanel_Record(benchmark::State& timing) {
    RecordBench bench;
    bench.prepare(Action::about_panel);
    measure(timing, bench, Action::about_panel);
}
BENCHMARK(AboutPanel_Record);

// A click on "About" until the panel is shown; its "OK" hides it again, untimed.
void AboutPanel_Window(benchmark::State& timing) {
    WindowBench bench;
    bench.prepare(Action::about_panel);
    measure(timing, bench, Action::about_panel);
}
BENCHMARK(AboutPanel_Window)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quorvex::bench
