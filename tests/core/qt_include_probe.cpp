// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// Compiled with the core's include paths only, by Layers.TheCoreCannotIncludeQt, which passes
// when the Qt header below cannot be found.
#include "quorvex/form_state.h"

#include <QString>
