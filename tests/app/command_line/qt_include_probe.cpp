// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// Compiled with the command line's include paths only, by Layers.TheCommandLineCannotIncludeQt,
// which passes when the Qt header below cannot be found.
#include "quorvex/command_line/command_line.h"

#include <QString>
