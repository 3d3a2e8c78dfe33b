// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/window/group_box_frame.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

namespace quorvex {

namespace {

// Qt's own encoding of numbers in its pixmap cache keys: each byte of the value in memory order,
// low hex digit first.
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

QPixmap preload_group_box_frame() {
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
    // QPixmap::load's key: path, modification time, size and the platform pixmap's kind (0:
    // pixmap).
    QPixmapCache::insert(QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
                             cache_key_hex(uint(file.lastModified().toSecsSinceEpoch())) +
                             cache_key_hex(quint64(file.size())) + cache_key_hex(uint(0)),
                         frame);
    return frame;
}

} // namespace quorvex
