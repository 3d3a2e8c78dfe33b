// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

namespace quorvex {

// Gives the form's frames the roles that assistive technology reads as parts of one window.
//
// Qt exports a plain QFrame with the role *frame*, which AT-SPI reserves for top-level windows: a
// screen reader then takes the background frame for the window, finds it inactive and drops every
// focus change inside it. So the background frame `Frame1` becomes a pane, and the three panels
// (`SSPanel1`, `SSPanel2`, `printFailurePanel`) and the message announcer become notifications; the
// window itself is a window. The group frames are QGroupBoxes, which Qt already exports as
// groupings. The hint line `Label3` is a status bar whose name and text are what it shows. Which
// widget reads as what is the widget table's `role` column; the window goes by its object name
// (the table's `window_name`), the announcer by its class.
//
// Installs an interface factory for the whole application; safe to call more than once. It must
// run before the first accessible interface of a form widget is asked for, and it knows a widget
// by its object name, which the window therefore sets before anything else.
void install_accessible_roles();

} // namespace quorvex
