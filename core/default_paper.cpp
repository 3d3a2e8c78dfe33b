// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/default_paper.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace quorvex {

namespace {

constexpr double millimetres_per_inch = 25.4;
constexpr double points_per_inch = 72;

// Every Paper in the table is stored in millimetres; this helper passes sizes through, while the
// next two convert.
constexpr Paper mm(std::string_view name, double width, double height) {
    return {name, width, height};
}
// Letter, 8.5 by 11 inches, becomes 215.9 by 279.4 mm.
constexpr Paper inches(std::string_view name, double width, double height) {
    return {name, width * millimetres_per_inch, height * millimetres_per_inch};
}
// There are 72 points to the inch, so quarto, 610 by 780 points, becomes about 215.2 by 275.2 mm.
constexpr Paper points(std::string_view name, double width, double height) {
    return {name, width * millimetres_per_inch / points_per_inch,
            height * millimetres_per_inch / points_per_inch};
}

// Has a name of its own because it is also the fallback for an unknown paper name and for a
// settings file that cannot be read.
constexpr Paper a4 = mm("a4", 210, 297);

// Every paper libpaper 1 knows (paperconf -a), in the units its standard gives; upright.
constexpr std::array known_papers{
    a4,
    inches("letter", 8.5, 11),
    inches("note", 8.5, 11),
    inches("legal", 8.5, 14),
    inches("executive", 7.25, 10.5),
    inches("halfletter", 5.5, 8.5),
    inches("halfexecutive", 5.25, 7.25),
    inches("11x17", 11, 17),
    inches("statement", 5.5, 8.5),
    inches("folio", 8.5, 13),
    points("quarto", 610, 780),
    inches("10x14", 10, 14),
    inches("ledger", 11, 17),
    inches("tabloid", 11, 17),
    mm("a0", 841, 1189),
    mm("a1", 594, 841),
    mm("a2", 420, 594),
    mm("a3", 297, 420),
    mm("a5", 148, 210),
    mm("a6", 105, 148),
    mm("a7", 74, 105),
    mm("a8", 52, 74),
    mm("a9", 37, 52),
    mm("a10", 26, 37),
    mm("b0", 1000, 1414),
    mm("b1", 707, 1000),
    mm("b2", 500, 707),
    mm("b3", 353, 500),
    mm("b4", 250, 353),
    mm("b5", 176, 250),
    mm("b6", 125, 176),
    mm("b7", 88, 125),
    mm("b8", 62, 88),
    mm("b9", 44, 62),
    mm("b10", 31, 44),
    mm("c2", 458, 648),
    mm("c3", 324, 458),
    mm("c4", 229, 324),
    mm("c5", 162, 229),
    mm("c6", 114, 162),
    mm("c7", 81, 114),
    mm("c8", 57, 81),
    mm("DL", 110, 220),
    inches("Comm10", 4.125, 9.5),
    inches("Monarch", 3.875, 7.5),
    inches("archE", 36, 48),
    inches("archD", 24, 36),
    inches("archC", 18, 24),
    inches("archB", 12, 18),
    inches("archA", 9, 12),
    inches("flsa", 8.5, 13),
    inches("flse", 8.5, 13),
    inches("csheet", 17, 22),
    inches("dsheet", 22, 34),
    inches("esheet", 34, 44),
};

// The blanks of the C locale, as libpaper skips them.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Folds ASCII letters only, whatever the process locale; any other byte comes back unchanged.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Both sides are folded because the table itself holds capitals, as in "DL" and "Comm10". Passing
// both end iterators makes texts of different length unequal, so "a1" does not match "a10".
bool same_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}

// The file's first word outside comments; empty when there is none.
std::string_view first_word(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (is_blank(text[i])) {
            ++i;
        } else if (text[i] == '#') {
            // Leaves i on the line end, which the next pass skips as a blank. A comment on a last
            // line without a line end runs to the end of the text.
            const std::size_t line_end = text.find('\n', i);
            i = line_end == std::string_view::npos ? text.size() : line_end;
        } else {
            // Only a blank ends a word, so a '#' inside one belongs to it: "a4#x" is read whole
            // and then matches no paper.
            const auto end =
                std::find_if(text.begin() + static_cast<long>(i), text.end(), is_blank);
            // The result is a view into the caller's text and must not outlive it.
            return text.substr(i, static_cast<std::size_t>(end - text.begin()) - i);
        }
    }
    return {};
}

} // namespace

// For "# size\nLetter\n" the comment is skipped and "Letter" finds the letter entry. A text
// without a word gives an empty name, which equals no entry, so it ends at A4 like an unknown
// name.
Paper paper_named_by(std::string_view papersize_text) {
    const std::string_view word = first_word(papersize_text);
    const auto known = std::find_if(known_papers.begin(), known_papers.end(),
                                    [&](const Paper& p) { return same_name(p.name, word); });
    return known != known_papers.end() ? *known : a4;
}

PaperSettings system_paper_settings() {
    return {
        [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            // A variable that is set but empty gives an empty string, not nullopt; default_paper
            // treats the two alike.
            return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        },
        [](const std::string& path) -> std::optional<std::string> {
            std::ifstream file(path, std::ios::binary);
            if (!file) {
                return std::nullopt;
            }
            std::ostringstream text;
            // An empty file sets failbit on the string stream only, so it is returned as an empty
            // text.
            text << file.rdbuf();
            return file.bad() ? std::nullopt : std::optional<std::string>(text.str());
        },
    };
}

// PAPERCONF holds the path of a file, not a paper name: the value "letter" would open a file
// called letter in the working directory.
Paper default_paper(const PaperSettings& settings) {
    // An empty PAPERCONF counts as unset, as libpaper takes it; a file it names that cannot be
    // read gives the fallback, not /etc/papersize.
    const std::optional<std::string> named = settings.environment("PAPERCONF");
    const std::string path = named && !named->empty() ? *named : "/etc/papersize";
    const std::optional<std::string> text = settings.read_file(path);
    return text ? paper_named_by(*text) : a4;
}

} // namespace quorvex
