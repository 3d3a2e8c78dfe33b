// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/window/group_box_frame.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace quorvex {
namespace {

const char* const frame_image = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

TEST(GroupBoxFrame, TheStyleFindsThePreloadedImageAndItIsTheImageQtWouldRead) {
    ASSERT_EQ(QApplication::style()->name().toLower(), "fusion");
    const QPixmap preloaded = preload_group_box_frame(*QApplication::style());
    ASSERT_FALSE(preloaded.isNull());
    // Loading by file name, as the style does, hands back the cached pixmap itself: a key that
    // no longer matched the toolkit's would load a second copy here.
    const QPixmap as_the_style_loads_it(QString::fromLatin1(frame_image));
    EXPECT_EQ(as_the_style_loads_it.cacheKey(), preloaded.cacheKey());
    const QImage read_by_qt(QString::fromLatin1(frame_image));
    EXPECT_EQ(preloaded.toImage(), QPixmap::fromImage(read_by_qt).toImage());
}

TEST(GroupBoxFrame, AnotherStyleGetsNothingPreloaded) {
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(windows, nullptr);
    EXPECT_TRUE(preload_group_box_frame(*windows).isNull());
}

} // namespace
} // namespace quorvex
