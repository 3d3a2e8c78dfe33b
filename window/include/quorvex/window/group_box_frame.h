// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <QPixmap>

class QStyle;

namespace quorvex {

// Fusion draws every group box's frame from an image that it loads by file name. Loaded that way,
// Qt's image reader first loads each image format plugin (and libjpeg with one of them) only to
// ask whether it reads PNG: about 1 ms of processor time and 0.3 MiB before the first frame. This
// reads the same image with the built-in PNG reader and leaves it in the pixmap cache under the key
// the style's load looks for, so the style finds it there. It does so only when `style` is Fusion,
// whose image it is; any other style draws its frames its own way. Returns what was cached (null
// for another style, or when the image is missing, in which case the style loads whatever it
// finds itself).
QPixmap preload_group_box_frame(const QStyle& style);

} // namespace quorvex
