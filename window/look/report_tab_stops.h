// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

class QPlainTextEdit;

namespace quorvex {

// Sets the report box's tab stops so that its columns line up in its own type: the values after
// the header lines' names ("IP Address", "Subnet Mask", ...) stand at the first stop, and so does
// "to" in every subnet line, the addresses after it at the second. The first stop lies past the
// widest start a subnet line of a class C plan can have; the header names are shorter. With the
// toolkit's regular stops every 80 pixels, the shortest header name reached only the first stop
// and the others the second, and the subnet lines' columns moved with the width of their digits.
void set_report_tab_stops(QPlainTextEdit& box);

} // namespace quorvex
