// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// The frame-budget check: every user action, processed and painted through the real window,
// must fit in one 60 Hz frame at the 99th percentile. Prints the record-only figure beside each
// window figure and exits with 1 when a window's 99th percentile is over the budget.
//
// Usage: quorvex_frame_budget [--repetitions N]
#include "actions.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <string>
#include <vector>

namespace {

using quorvex::bench::Action;
using quorvex::bench::RecordBench;
using quorvex::bench::WindowBench;
using Clock = std::chrono::steady_clock;

constexpr double frame_budget_ms = 1000.0 / 60.0;
constexpr int warm_up_repetitions = 20;

struct Row {
    const char* name;
    Action action;
    int bits; // subnet bits of the planned network, for the report
};

const Row rows[] = {
    {"keystroke in ip1 (class A <-> C)", Action::ip1_keystroke, 6},
    {"slider step (3 <-> 4 bits)", Action::slider_step, 6},
    {"report, 2 bits (2 subnets)", Action::report, 2},
    {"report, 3 bits (6 subnets)", Action::report, 3},
    {"report, 6 bits (62 subnets)", Action::report, 6},
    {"About panel shown", Action::about_panel, 6},
};

struct Percentiles {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

// Nearest-rank percentiles of the samples, in milliseconds.
Percentiles percentiles_of(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const auto rank = [&](double share) {
        const auto index =
            static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size())));
        return samples[std::clamp<std::size_t>(index, 1, samples.size()) - 1];
    };
    return {rank(0.50), rank(0.99), samples.back()};
}

double elapsed_ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Times `act` (and, for the window, the forced paint) `repetitions` times; settling between
// two actions is not timed. Returns the samples, or an empty list after printing what went wrong.
template <class Bench> std::vector<double> sample(const Row& row, int repetitions) {
    constexpr bool is_window = std::is_same_v<Bench, WindowBench>;
    Bench bench;
    bench.prepare(row.action, row.bits);
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(repetitions));
    for (int i = -warm_up_repetitions; i < repetitions; ++i) {
        const Clock::time_point start = Clock::now();
        bench.act(row.action);
        if constexpr (is_window) {
            bench.paint();
        }
        const double ms = elapsed_ms(start);
        if (const std::string problem = bench.check_after(row.action); !problem.empty()) {
            std::fprintf(stderr, "%s (%s): %s\n", row.name, is_window ? "window" : "record",
                         problem.c_str());
            return {};
        }
        if (i >= 0) {
            samples.push_back(ms);
        }
        bench.settle(row.action);
    }
    return samples;
}

std::string format_ms(double ms) {
    char text[32];
    if (ms < 0.1) {
        std::snprintf(text, sizeof text, "%.2f us", ms * 1000);
    } else {
        std::snprintf(text, sizeof text, "%.3f ms", ms);
    }
    return text;
}

int allowed_cpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : -1;
}

} // namespace

int main(int argc, char** argv) {
    int repetitions = 1000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repetitions") == 0 && i + 1 < argc) {
            repetitions = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--repetitions N]\n", argv[0]);
            return 2;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::printf("Frame budget %.1f ms at the 99th percentile; %d repetitions per action; "
                "platform %s; CPUs allowed: %d\n",
                frame_budget_ms, repetitions, qPrintable(QGuiApplication::platformName()),
                allowed_cpus());
    std::printf("Window figures: event in, processed, whole window repainted (QWidget::repaint), "
                "event loop drained.\n\n");
    std::printf("%-34s %12s %12s | %12s %12s %12s  %s\n", "action", "record p50", "record p99",
                "window p50", "window p99", "window max", "verdict");

    bool over_budget = false;
    for (const Row& row : rows) {
        const std::vector<double> record = sample<RecordBench>(row, repetitions);
        const std::vector<double> window = sample<WindowBench>(row, repetitions);
        if (record.empty() || window.empty()) {
            return 2;
        }
        const Percentiles r = percentiles_of(record);
        const Percentiles w = percentiles_of(window);
        const bool fits = w.p99 <= frame_budget_ms;
        over_budget = over_budget || !fits;
        std::printf("%-34s %12s %12s | %12s %12s %12s  %s\n", row.name, format_ms(r.p50).c_str(),
                    format_ms(r.p99).c_str(), format_ms(w.p50).c_str(), format_ms(w.p99).c_str(),
                    format_ms(w.max).c_str(), fits ? "ok" : "OVER BUDGET");
        std::fflush(stdout);
    }
    std::printf("\nframe_budget=%s\n", over_budget ? "exceeded" : "met");
    return over_budget ? 1 : 0;
}
