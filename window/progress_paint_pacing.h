// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <QObject>
#include <QtGlobal>
#include <functional>

class QProgressBar;

namespace quorvex {

// Paints the progress bar once in every 16 ms frame of a report build, no more often.
//
// No event loop runs while the report is built, so nothing paints the bar unless the build
// does; and QProgressBar::setValue paints the bar itself whenever it moves by a chunk, which for
// a report of many subnets is far more often than a screen shows frames. So each value is set
// with the bar's updates off, and the build paints the bar after the first step of every frame.
// The updates are off only inside value(): hiding the bar at the end of the build repaints what
// lies under it, the hint line.
class ProgressPaintPacing : public QObject {
    Q_OBJECT
public:
    // Milliseconds from any fixed point.
    using Clock = std::function<qint64()>;

    // A child of the bar; the steady clock.
    explicit ProgressPaintPacing(QProgressBar* bar);

    // For tests: the clock the frames are counted by.
    void set_clock(Clock clock) { clock_ = std::move(clock); }

    // A report build starts: its first frame starts now. A build that ends within its first frame
    // shows only its end; the bar is not painted at all.
    void build_started();
    // Shows a progress value on the bar without painting it.
    void value(int value);
    // A step of the build is done: paints the bar if this is the first step of a new frame.
    void step_done();

    static constexpr qint64 frame_milliseconds = 16;

private:
    qint64 frame_now() const;

    QProgressBar* bar_;
    Clock clock_;
    qint64 build_start_ = 0;
    qint64 painted_frame_ = 0; // the frame of the build in which the bar was last painted
};

} // namespace quorvex
