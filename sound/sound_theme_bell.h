// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

struct ca_context;

namespace quorvex {

// The sound theme's "bell" event, played through libcanberra on the user's sound server as
// desktop programs play their event sounds. Playing returns at once; the sound plays on.
class SoundThemeBell {
public:
    SoundThemeBell(const char* application_name, const char* application_id);
    ~SoundThemeBell();
    SoundThemeBell(const SoundThemeBell&) = delete;
    SoundThemeBell& operator=(const SoundThemeBell&) = delete;

    // False when no sound could be started (no sound server, no theme); there is nothing else
    // to sound then.
    bool play();

private:
    ca_context* context_ = nullptr;
};

} // namespace quorvex
