// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// Writing a long text into the record: a keystroke at the end of a long report box, and a write
// of the text it already holds. Deciding whether the text changed must not walk the whole text
// when the lengths already differ.
#include "quorvex/form_state.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace quorvex {
namespace {

Text long_box(std::int64_t length) {
    return Text(static_cast<std::size_t>(length), U'7');
}

// The box and the box with one character typed at its end, in turn.
void SetText_KeystrokeAtEndOfLongBox(benchmark::State& timing) {
    const Text shorter = long_box(timing.range(0));
    const Text longer = shorter + U"8";
    FormState state;
    bool grow = true;
    for (auto _ : timing) {
        state.set_text(Field::txtList, grow ? longer : shorter);
        grow = !grow;
    }
    if (state.text(Field::txtList) != (grow ? shorter : longer)) {
        timing.SkipWithError("the box does not hold the last text written");
    }
    timing.SetComplexityN(timing.range(0));
}
BENCHMARK(SetText_KeystrokeAtEndOfLongBox)
    ->RangeMultiplier(16)
    ->Range(1 << 10, 1 << 20)
    ->Complexity(benchmark::oN);

// The same text written again: every character must be compared, and nothing is notified.
void SetText_SameLongBox(benchmark::State& timing) {
    const Text box = long_box(timing.range(0));
    FormState state;
    state.set_text(Field::txtList, box);
    for (auto _ : timing) {
        state.set_text(Field::txtList, box);
    }
    if (state.text(Field::txtList) != box) {
        timing.SkipWithError("the box does not hold the text written");
    }
    timing.SetComplexityN(timing.range(0));
}
BENCHMARK(SetText_SameLongBox)
    ->RangeMultiplier(16)
    ->Range(1 << 10, 1 << 20)
    ->Complexity(benchmark::oN);

} // namespace
} // namespace quorvex
