// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

// The hint each widget is meant to show under the pointer, written once for the Qt tests from what
// the window is meant to be, never read from the widget table they check
// (tests/support/quorvex_e2e/stated.py states the same for the end-to-end tests).
namespace quorvex::testing_support::stated_hints {

inline constexpr const char* first_octet = "Enter IP address here.";
inline constexpr const char* octet = "Enter IP address Here."; // ip2, ip3 and ip4
inline constexpr const char* mask = "This is the subnet used to get all results.";
inline constexpr const char* networks =
    "This will display the total number of network for this mask.";
inline constexpr const char* hosts = "Number of hosts per network.";
inline constexpr const char* slider = "Slide to change number of bits used for subnet mask.";
inline constexpr const char* report_button =
    "Displays address ranges by SubNets.  Only for Class C Networks.";
inline constexpr const char* print_button = "Prints out a hard copy of the IP address space.";
inline constexpr const char* about_button = "Information about this program.";

} // namespace quorvex::testing_support::stated_hints
