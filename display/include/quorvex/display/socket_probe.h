// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/display_address.h"

#include <chrono>

namespace quorvex {

// How long a start may wait for a display's socket to take a connection: far longer than any
// display in reach needs, far shorter than the system's own limit for a TCP host that does not
// answer (about two minutes).
inline constexpr std::chrono::milliseconds display_patience{3000};

// Whether a server takes a connection on the socket within the patience. The connection is
// closed at once, before a word of the display's protocol: the server never counts it as a
// client, so an X server that resets when its last client leaves does not reset for it.
bool socket_answers(const SocketAddress& address,
                    std::chrono::milliseconds patience = display_patience);

} // namespace quorvex
