// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// One keystroke in the first octet and one slider step, on the record alone and through the
// window.
#include "measure.h"

namespace quorvex::bench {
namespace {

// 19 and 192 in turn: every keystroke changes the class between A and C, which moves the mask,
// the slider's limit, the option buttons and the read-only octets, and clears ip2, ip3 and the
// report.
void KeystrokeInIp1_Record(benchmark::State& timing) {
    RecordBench bench;
    bench.prepare(Action::ip1_keystroke);
    measure(timing, bench, Action::ip1_keystroke);
}
BENCHMARK(KeystrokeInIp1_Record);

void KeystrokeInIp1_Window(benchmark::State& timing) {
    WindowBench bench;
    bench.prepare(Action::ip1_keystroke);
    measure(timing, bench, Action::ip1_keystroke);
}
BENCHMARK(KeystrokeInIp1_Window)->Unit(benchmark::kMicrosecond);

// 192.168.1 with three and four subnet bits in turn: the mirror writes bits, whose handler
// recomputes the mask and the counts.
void SliderStep_Record(benchmark::State& timing) {
    RecordBench bench;
    bench.prepare(Action::slider_step);
    measure(timing, bench, Action::slider_step);
}
BENCHMARK(SliderStep_Record);

void SliderStep_Window(benchmark::State& timing) {
    WindowBench bench;
    bench.prepare(Action::slider_step);
    measure(timing, bench, Action::slider_step);
}
BENCHMARK(SliderStep_Window)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quorvex::bench
