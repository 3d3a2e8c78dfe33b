// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "cups_library.h"

#include <dlfcn.h>

namespace quorvex {

namespace {

const CupsLibrary* load() {
    void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return nullptr;
    }
    // Kept for the program's life: the library is never unloaded.
    static CupsLibrary library;
    bool complete = true;
#define QUORVEX_CUPS_RESOLVE(name)                                                                 \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                 \
    complete = complete && library.name != nullptr;
    QUORVEX_CUPS_FUNCTIONS(QUORVEX_CUPS_RESOLVE)
#undef QUORVEX_CUPS_RESOLVE
    return complete ? &library : nullptr;
}

} // namespace

const CupsLibrary* cups_library() {
    static const CupsLibrary* const library = load();
    return library;
}

} // namespace quorvex
