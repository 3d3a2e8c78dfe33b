// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "actions.h"

#include <benchmark/benchmark.h>

namespace quorvex::bench {

// Repeats `action` for the benchmark; every iteration is one action. The window's iterations
// end when the event loop has nothing left to do, deferred paints included. Settling between
// two actions is not timed.
template <class Bench> void measure(benchmark::State& timing, Bench& bench, Action action) {
    constexpr bool is_window = std::is_same_v<Bench, WindowBench>;
    const bool settles =
        action == Action::about_panel || (is_window && action == Action::ip1_keystroke);
    for (auto _ : timing) {
        bench.act(action);
        if constexpr (is_window) {
            bench.process_events();
        }
        if (settles) {
            timing.PauseTiming();
            bench.settle(action);
            timing.ResumeTiming();
        }
    }
    if (settles) {
        bench.act(action);
    }
    if (const std::string problem = bench.check_after(action); !problem.empty()) {
        timing.SkipWithError(problem.c_str());
    }
}

} // namespace quorvex::bench
