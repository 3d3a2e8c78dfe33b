// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include "quorvex/form_state.h"

namespace quorvex {

// Determines the address class from the first octet's numeric value and sets what follows from
// it: the option buttons, the default mask, the slider's limit, the class code and which octet
// fields stay editable. Loopback, class D and class E are refused with a message in the hint
// line; any other value outside the classes is refused silently.
void network_class(FormState& state, double ip_address);

} // namespace quorvex
