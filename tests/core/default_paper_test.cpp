// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/default_paper.h"

#include "quorvex/testing/named_rows.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace quorvex {
namespace {

// Paper sizes as their standards give them, in PostScript points (ISO 216, ANSI/ASME Y14.1 and
// the US sizes in inches): A4 is 210 × 297 mm, Letter 8.5 × 11 in.
struct Size {
    double width_pt;
    double height_pt;
};
// From millimetres: 210 × 72 / 25.4 = 595.276 and 297 × 72 / 25.4 = 841.890.
constexpr Size a4{595.276, 841.890};
constexpr Size a5{419.528, 595.276};
constexpr Size letter{612, 792};
constexpr Size legal{612, 1008};
// 11 × 17 inches at 72 points to the inch. The row for ledger expects this size too, with the
// short side as the width.
constexpr Size tabloid{792, 1224};
// 110 × 220 mm.
constexpr Size dl{311.811, 623.622};

// An inch is 25.4 mm and 72 points, so 25.4 mm gives 72.
double points(double millimetres) {
    return millimetres * 72 / 25.4;
}

// The sizes above are rounded to three decimals, so a tolerance of 0.01 point absorbs the rounding
// and still tells the papers apart. Width and height are checked separately, so a sheet lying on
// its side fails.
void expect_paper(const Paper& paper, std::string_view name, Size size) {
    EXPECT_EQ(paper.name, name);
    EXPECT_NEAR(points(paper.width_mm), size.width_pt, 0.01) << paper.name;
    EXPECT_NEAR(points(paper.height_mm), size.height_pt, 0.01) << paper.name;
}

struct NamedPaperCase {
    const char* name;
    // The content of a papersize file, not its path.
    std::string text;
    // The name expected in the result, which may differ in case from the one in the text: "dl"
    // gives "DL".
    std::string_view paper;
    Size size;
};
void PrintTo(const NamedPaperCase& c, std::ostream* os) {
    *os << c.name;
}

class PaperNamedBy : public testing::TestWithParam<NamedPaperCase> {};

TEST_P(PaperNamedBy, IsTheFirstWordOutsideCommentsOrA4) {
    expect_paper(paper_named_by(GetParam().text), GetParam().paper, GetParam().size);
}

// Only the first word counts, even when it is no paper: "foolscap\nletter" gives a4 and does not
// go on to letter. A hash starts a comment at the beginning of a line, but inside a word it is
// part of it, so "letter#a5" is one unknown word and gives a4 as well.
INSTANTIATE_TEST_SUITE_P(
    PapersizeFiles, PaperNamedBy,
    testing::Values(
        NamedPaperCase{"A4AsWritten", "a4\n", "a4", a4},
        NamedPaperCase{"Letter", "letter\n", "letter", letter},
        NamedPaperCase{"InAnyCaseAmongBlanks", " \t LeTTeR \r\n", "letter", letter},
        NamedPaperCase{"AfterACommentLine", "# set by the administrator\nlegal\n", "legal", legal},
        NamedPaperCase{"ACommentCoversItsWholeLine", "#a4 letter\n\n  a5 b5\n", "a5", a5},
        NamedPaperCase{"TheFirstOfTwoWords", "tabloid letter", "tabloid", tabloid},
        NamedPaperCase{"ANameLibpaperSpellsInCapitals", "dl", "DL", dl},
        NamedPaperCase{"LedgerStandsUpright", "ledger", "ledger", tabloid},
        NamedPaperCase{"AWordWithAHashInsideIsNoPaper", "letter#a5", "a4", a4},
        NamedPaperCase{"AnUnknownName", "foolscap\nletter", "a4", a4},
        NamedPaperCase{"NothingButAComment", "# letter", "a4", a4},
        NamedPaperCase{"AnEmptyFile", "", "a4", a4}),
    testing_support::RowName{});

// Where the default paper is looked up, through the seam.
struct SettingsCase {
    const char* name;
    std::map<std::string, std::string> environment;
    // Contents by path. A path that is not listed is a file that cannot be read, which is not the
    // same as an empty one.
    std::map<std::string, std::string> files;
    std::string_view paper;
    Size size;
};
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

// Both functions refer to the row instead of copying it, so the row must outlive the settings.
// GoogleTest keeps the parameter for the whole test, which is long enough.
PaperSettings settings_of(const SettingsCase& c) {
    return {
        [&c](const char* name) -> std::optional<std::string> {
            const auto it = c.environment.find(name);
            return it != c.environment.end() ? std::optional(it->second) : std::nullopt;
        },
        [&c](const std::string& path) -> std::optional<std::string> {
            const auto it = c.files.find(path);
            return it != c.files.end() ? std::optional(it->second) : std::nullopt;
        },
    };
}

class DefaultPaper : public testing::TestWithParam<SettingsCase> {};

// Nothing here touches the real environment or disk, so the machine's own /etc/papersize has no
// effect on the result.
TEST_P(DefaultPaper, ComesFromTheFileThatPaperconfNamesElseFromEtcPapersize) {
    expect_paper(default_paper(settings_of(GetParam())), GetParam().paper, GetParam().size);
}

// A set PAPERCONF is final: when its file is missing the answer is a4, although /etc/papersize
// says letter. An empty PAPERCONF counts as unset, so there /etc/papersize decides and gives
// legal.
INSTANTIATE_TEST_SUITE_P(
    Settings, DefaultPaper,
    testing::Values(
        SettingsCase{"PaperconfNamesAFile",
                     {{"PAPERCONF", "/home/user/papersize"}},
                     {{"/home/user/papersize", "letter\n"}, {"/etc/papersize", "a5\n"}},
                     "letter",
                     letter},
        SettingsCase{
            "EtcPapersizeWithoutPaperconf", {}, {{"/etc/papersize", "letter\n"}}, "letter", letter},
        SettingsCase{"AnEmptyPaperconfIsNotSet",
                     {{"PAPERCONF", ""}},
                     {{"/etc/papersize", "legal\n"}},
                     "legal",
                     legal},
        SettingsCase{"AFileThatPaperconfNamesAndIsMissing",
                     {{"PAPERCONF", "/nowhere/papersize"}},
                     {{"/etc/papersize", "letter\n"}},
                     "a4",
                     a4},
        SettingsCase{"NoFileAtAll", {}, {}, "a4", a4}),
    testing_support::RowName{});

// The settings of the running process: its environment and a real file.
TEST(SystemPaperSettings, ReadTheFileThatPaperconfNames) {
    // The process id in the name keeps test processes running at the same time from sharing a
    // file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("quorvex-papersize-" + std::to_string(::getpid()));
    // The stream is a temporary, closed at the end of this statement, so the text is on file
    // before default_paper reads it.
    std::ofstream(file) << "# written by the test\n  Legal\n";
    const char* before = std::getenv("PAPERCONF");
    // Copied, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("PAPERCONF", file.c_str(), 1);
    // Called without settings, so it takes the process's own, PAPERCONF as just set included.
    const Paper paper = default_paper();
    ::setenv("PAPERCONF", (file.string() + ".missing").c_str(), 1);
    // Nothing creates a file of this name, so the real file reader has to cope with a missing one.
    const Paper missing = default_paper();
    // Puts the variable back for tests that run later in this process. One that was not set is
    // removed again, not left empty.
    if (saved) {
        ::setenv("PAPERCONF", saved->c_str(), 1);
    } else {
        ::unsetenv("PAPERCONF");
    }
    std::filesystem::remove(file);
    // Checked last, on the results kept above, when the variable and the file are already cleared
    // up.
    expect_paper(paper, "legal", legal);
    expect_paper(missing, "a4", a4);
}

} // namespace
} // namespace quorvex
