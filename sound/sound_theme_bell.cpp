// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "sound_theme_bell.h"

#include <canberra.h>

namespace quorvex {

// Holds one libcanberra context for the object's lifetime and plays the theme's bell through it. A
// context that could not be created stays null, which makes play() return false and leaves the
// destructor nothing to free.
SoundThemeBell::SoundThemeBell(const char* application_name, const char* application_id) {
    if (ca_context_create(&context_) != CA_SUCCESS) {
        context_ = nullptr;
        return;
    }
    // The closing null ends the list of property names and values.
    ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, application_name,
                            CA_PROP_APPLICATION_ID, application_id, nullptr);
}

SoundThemeBell::~SoundThemeBell() {
    if (context_ != nullptr) {
        ca_context_destroy(context_);
    }
}

bool SoundThemeBell::play() {
    if (context_ == nullptr) {
        return false;
    }
    return ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                           "Nothing to print", nullptr) == CA_SUCCESS;
}

} // namespace quorvex
