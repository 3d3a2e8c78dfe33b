// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <cups/cups.h>
#include <cups/pwg.h>

namespace quorvex {

// The libcups functions the printer uses.
#define QUORVEX_CUPS_FUNCTIONS(F)                                                                  \
    F(cupsAddOption)                                                                               \
    F(cupsCancelJob2)                                                                              \
    F(cupsCreateJob)                                                                               \
    F(cupsDoRequest)                                                                               \
    F(cupsEncryption)                                                                              \
    F(cupsFinishDocument)                                                                          \
    F(cupsFreeDests)                                                                               \
    F(cupsFreeOptions)                                                                             \
    F(cupsGetNamedDest)                                                                            \
    F(cupsGetOption)                                                                               \
    F(cupsLastError)                                                                               \
    F(cupsLastErrorString)                                                                         \
    F(cupsServer)                                                                                  \
    F(cupsSetPasswordCB2)                                                                          \
    F(cupsStartDocument)                                                                           \
    F(cupsWriteRequestData)                                                                        \
    F(httpClose)                                                                                   \
    F(httpConnect2)                                                                                \
    F(httpSetTimeout)                                                                              \
    F(httpShutdown)                                                                                \
    F(ippAddInteger)                                                                               \
    F(ippAddString)                                                                                \
    F(ippAddStrings)                                                                               \
    F(ippDelete)                                                                                   \
    F(ippFindAttribute)                                                                            \
    F(ippGetInteger)                                                                               \
    F(ippGetString)                                                                                \
    F(ippNewRequest)                                                                               \
    F(ippPort)                                                                                     \
    F(pwgMediaForLegacy)                                                                           \
    F(pwgMediaForPPD)                                                                              \
    F(pwgMediaForPWG)                                                                              \
    F(pwgMediaForSize)

// libcups, loaded by the first print rather than at start-up: linked in, it and the twenty
// libraries behind it would be loaded before the window shows, though most runs never print.
struct CupsLibrary {
// Each member takes its type from the function's own declaration in the CUPS headers, so a call
// through the table is checked like a direct one. For cupsServer this gives a pointer to a
// function that takes nothing and returns const char*. The operand of decltype is never evaluated,
// so naming the function here does not make the program need its symbol at link time. The leading
// :: is needed because the member has the same name as the function and would otherwise hide it.
// The pointers are null until load() fills them with what dlsym finds.
#define QUORVEX_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    // The same list drives load(), which looks up each name as a string, so one new entry in the
    // list yields both the member and its lookup. The table is all or nothing: if dlsym finds 32
    // of the 33 names, load() still returns null and print() stops before it contacts a server. An
    // added function therefore also raises what the installed libcups must offer. Code that gets
    // the table from cups_library() need not test single members, and it sees them as const, since
    // they are written only during the first call.
    QUORVEX_CUPS_FUNCTIONS(QUORVEX_CUPS_POINTER)
#undef QUORVEX_CUPS_POINTER
};

// Loads libcups on the first call; null when it cannot be loaded.
const CupsLibrary* cups_library();

} // namespace quorvex
