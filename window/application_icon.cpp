// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "application_icon.h"

#include <QDirIterator>
#include <QImageReader>
#include <QPixmap>

#include "quorvex/version.h"

namespace quorvex {

namespace {

// The project's drawing at each size the build rendered it (window/CMakeLists.txt): PNGs, which
// Qt reads itself, where an SVG would load Qt's SVG library and icon engine into every start. The
// reader is held to PNG: one that may detect the format asks every image format plugin whether it
// reads PNG too, and so loads them all (the SVG one among them).
QIcon built_in_icon() {
    QIcon icon;
    QDirIterator images(QStringLiteral(":/icons/" QUORVEX_APP_ID), QDir::Files);
    while (images.hasNext()) {
        QImageReader reader(images.next(), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImageReader(&reader));
    }
    return icon;
}

} // namespace

QIcon application_icon() {
    return QIcon::fromTheme(QStringLiteral(QUORVEX_APP_ID), built_in_icon());
}

} // namespace quorvex
