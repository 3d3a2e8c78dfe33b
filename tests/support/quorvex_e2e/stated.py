# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
"""What the window is meant to show, written once for the end-to-end tests from what it is meant
to be, never read from the program (tests/window/stated_layout_test.cpp is the same for the Qt
tests): the hint under the pointer for every widget that has one, and the report's subnet lines.
Where a widget lies, what kind it is and its accessible name come from the widget table
(widgets.py); which widgets have a hint does too, so that a hint the table gains and this does
not state fails the tests that read every hint."""

OCTET_HINT = "Enter IP address Here."
MASK_HINT = "This is the subnet used to get all results."
HINTS = {
    "ip1": "Enter IP address here.",
    "ip2": OCTET_HINT, "ip3": OCTET_HINT, "ip4": OCTET_HINT,
    "sub1": MASK_HINT, "sub2": MASK_HINT, "sub3": MASK_HINT, "sub4": MASK_HINT,
    "networks": "This will display the total number of network for this mask.",
    "hosts": "Number of hosts per network.",
    "Slider1": "Slide to change number of bits used for subnet mask.",
    "SSCommand1": "Displays address ranges by SubNets.  Only for Class C Networks.",
    "SSCommand2": "Prints out a hard copy of the IP address space.",
    "SSCommand4": "Information about this program.",
}


def hint(name):
    """The hint stated for a widget; a widget the table hints and this does not is a failure."""
    from .patience import Failed
    if name not in HINTS:
        raise Failed(f"{name} has a hint in the widget table but none is stated for it")
    return HINTS[name]


def class_c_subnets(network="192.168.1", bits=3):
    """The usable subnets of a class C network with `bits` subnet bits, as (number, first host's
    last octet, last host's): subnet i of a block of 2^(8 - bits) addresses runs from its own
    address plus one to its broadcast address less one; the all-zeros and all-ones subnets are
    left out."""
    size = 2 ** (8 - bits)
    return [(i, i * size + 1, (i + 1) * size - 2) for i in range(1, 2 ** bits - 1)]


def subnet_lines(network="192.168.1", bits=3):
    """The report's line for each of those subnets."""
    return [f"SubNet {i:2d}:    {network}.{first}\tto\t{network}.{last}"
            for i, first, last in class_c_subnets(network, bits)]
