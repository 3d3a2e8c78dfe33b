// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/window/group_box_frame.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace quorvex {
namespace {

const char* const frame_image = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

TEST(GroupBoxFrame, TheStyleFindsThePreloadedImageAndItIsTheImageQtWouldRead) {
    const QPixmap preloaded = preload_group_box_frame();
    ASSERT_FALSE(preloaded.isNull());
    // Loading by file name, as the style does, hands back the cached pixmap itself: a key that
    // no longer matched the toolkit's would load a second copy here.
    const QPixmap as_the_style_loads_it(QString::fromLatin1(frame_image));
    EXPECT_EQ(as_the_style_loads_it.cacheKey(), preloaded.cacheKey());
    const QImage read_by_qt(QString::fromLatin1(frame_image));
    EXPECT_EQ(preloaded.toImage(), QPixmap::fromImage(read_by_qt).toImage());
}

} // namespace
} // namespace quorvex
