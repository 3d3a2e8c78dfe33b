// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "progress_paint_pacing.h"

#include <QElapsedTimer>
#include <QProgressBar>

namespace quorvex {

ProgressPaintPacing::ProgressPaintPacing(QProgressBar* bar)
    : QObject(bar)
    , bar_(bar)
    , clock_([] {
        static const QElapsedTimer since_start = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return since_start.elapsed();
    }) {}

void ProgressPaintPacing::build_started() {
    build_start_ = clock_();
    painted_frame_ = 0;
}

void ProgressPaintPacing::value(int value) {
    // Turned on again at once: a bar hidden, or shown, with its updates off repaints nothing.
    bar_->setUpdatesEnabled(false);
    bar_->setValue(value);
    bar_->setUpdatesEnabled(true);
}

void ProgressPaintPacing::step_done() {
    const qint64 frame = frame_now();
    if (frame > painted_frame_ && bar_->isVisible()) {
        bar_->repaint();
        painted_frame_ = frame;
    }
}

qint64 ProgressPaintPacing::frame_now() const {
    return (clock_() - build_start_) / frame_milliseconds;
}

} // namespace quorvex
