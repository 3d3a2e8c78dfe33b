// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// The numeric-value rule on the short texts the fields hold, and on long texts, where its cost
// must grow linearly with the length.
#include "quorvex/numbers.h"

#include <benchmark/benchmark.h>

namespace quorvex {
namespace {

void NumericValue_Short(benchmark::State& timing, TextView text) {
    for (auto _ : timing) {
        benchmark::DoNotOptimize(numeric_value(text));
    }
}
BENCHMARK_CAPTURE(NumericValue_Short, empty, U"");
BENCHMARK_CAPTURE(NumericValue_Short, octet, U"192");
BENCHMARK_CAPTURE(NumericValue_Short, octet_with_dot, U"10.");
BENCHMARK_CAPTURE(NumericValue_Short, signed_hosts, U" 62");
BENCHMARK_CAPTURE(NumericValue_Short, letters_first, U"abc");
BENCHMARK_CAPTURE(NumericValue_Short, digits_then_letters, U"12abc");
BENCHMARK_CAPTURE(NumericValue_Short, fraction, U"-1.5");

void run_long(benchmark::State& timing, const Text& text) {
    for (auto _ : timing) {
        benchmark::DoNotOptimize(numeric_value(text));
    }
    timing.SetComplexityN(timing.range(0));
    timing.SetBytesProcessed(timing.iterations() * timing.range(0) *
                             static_cast<std::int64_t>(sizeof(char32_t)));
}

// One long number: every character is read and kept.
void NumericValue_LongNumber(benchmark::State& timing) {
    Text text(static_cast<std::size_t>(timing.range(0)), U'7');
    text.front() = U'1';
    run_long(timing, text);
}
BENCHMARK(NumericValue_LongNumber)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Complexity(benchmark::oN);

// Blanks everywhere between the digits, which are skipped.
void NumericValue_BlanksBetweenDigits(benchmark::State& timing) {
    Text text(static_cast<std::size_t>(timing.range(0)), U' ');
    for (std::size_t i = 0; i < text.size(); i += 8) {
        text[i] = U'4';
    }
    text.back() = U'x';
    run_long(timing, text);
}
BENCHMARK(NumericValue_BlanksBetweenDigits)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Complexity(benchmark::oN);

// Leading blanks, then 62 and a long tail that reading stops before.
void NumericValue_LeadingBlanks(benchmark::State& timing) {
    Text text(static_cast<std::size_t>(timing.range(0)), U'\t');
    text.replace(text.size() / 2, 3, U"62x");
    run_long(timing, text);
}
BENCHMARK(NumericValue_LeadingBlanks)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Complexity(benchmark::oN);

} // namespace
} // namespace quorvex
