// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex {

// A sheet of paper, standing upright: its width is never more than its height.
struct Paper {
    std::string_view name; // as libpaper names it: "a4", "letter", "DL"
    double width_mm;
    double height_mm;

    friend bool operator==(const Paper&, const Paper&) = default;
};

// What a papersize file (man 5 papersize) names: its first word, in any case, where a word that
// starts with "#" begins a comment to the end of its line. A4 when the text names no paper or one
// that libpaper does not know. A paper libpaper lists lying on its side (ledger) stands upright.
Paper paper_named_by(std::string_view papersize_text);

// Where the system's default paper is written down: the environment and the files, behind a seam
// so that tests need neither.
struct PaperSettings {
    // The value of an environment variable; nothing when it is not set.
    std::function<std::optional<std::string>(const char* name)> environment;
    // A file's whole text; nothing when it cannot be read.
    std::function<std::optional<std::string>(const std::string& path)> read_file;
};

// The process's environment and the machine's files.
PaperSettings system_paper_settings();

// The paper Debian's programs use when nothing else names one, read as libpaper 1 reads it: the
// file that PAPERCONF names (when set and not empty), else /etc/papersize. A4 when that file
// cannot be read or names no paper libpaper knows.
Paper default_paper(const PaperSettings& settings = system_paper_settings());

} // namespace quorvex
