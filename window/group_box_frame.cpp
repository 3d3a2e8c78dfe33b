// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/window/group_box_frame.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>
#include <QStyle>

namespace quorvex {

namespace {

// What this mirrors is internal to Qt; a test (group_box_frame_test.cpp) trips when it changes.
// Read from Qt 6.4.2, the same in 6.8.2:
// - QFusionStyle::drawPrimitive, case PE_FrameGroupBox (src/widgets/styles/qfusionstyle.cpp),
//   constructs QPixmap(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), which
//   calls QPixmap::load;
// - QPixmap::load (src/gui/image/qpixmap.cpp) first looks in QPixmapCache under the key "qt_pixmap"
//   followed by the file's absolute path, its modification time in seconds since the epoch (uint),
//   its size (quint64) and the platform pixmap's kind (uint, 0 for a pixmap), each number written
//   by HexString (src/corelib/tools/qhexstring_p.h).

// HexString's encoding: each byte of the value in memory order, low hex digit first.
template <class T> QString cache_key_hex(T value) {
    static constexpr char digits[] = "0123456789abcdef";
    const auto* byte = reinterpret_cast<const unsigned char*>(&value);
    QString hex;
    for (std::size_t i = 0; i < sizeof value; ++i) {
        hex += QChar::fromLatin1(digits[byte[i] & 0xf]);
        hex += QChar::fromLatin1(digits[byte[i] >> 4]);
    }
    return hex;
}

} // namespace

QPixmap preload_group_box_frame(const QStyle& style) {
    if (style.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        return {};
    }
    const QFileInfo file(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    // Without detection by content or suffix, only the built-in PNG reader is asked.
    QImageReader reader(file.filePath(), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    const QPixmap frame = QPixmap::fromImage(image);
    // QPixmap::load's key.
    QPixmapCache::insert(QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
                             cache_key_hex(uint(file.lastModified().toSecsSinceEpoch())) +
                             cache_key_hex(quint64(file.size())) + cache_key_hex(uint(0)),
                         frame);
    return frame;
}

} // namespace quorvex
