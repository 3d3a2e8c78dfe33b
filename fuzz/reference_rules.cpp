// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "reference_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace quorvex::reference {

namespace {

// States the expected results of the subnet calculator in plain form: address classes, masks and
// counts, the class C report, the handling of typed and pasted text, UTF-8 decoding and the layout
// of printed pages. An octet's text passes through leading_number to class_row, whose row
// class_code turns into the code that host_bits, counts and slider_limit work from. For printing,
// pages splits a document with lines_of, sets each line with a LineSetter measured by
// paper_columns, and then fills the pages. No state is kept between calls.
bool within(double value, double low, double high) {
    return low <= value && value <= high;
}

// Codes other than 1, 2 and 3, the empty one included, have no host bits, and the callers'
// arithmetic carries that 0 on.
int host_bits(std::u32string_view class_code) {
    if (class_code == U"1") {
        return 24;
    }
    if (class_code == U"2") {
        return 16;
    }
    return class_code == U"3" ? 8 : 0;
}

} // namespace

double leading_number(std::u32string_view text) {
    // The characters of the number in the C locale's notation, handed to strtod. Nothing but a
    // sign, digits and one full stop ever reaches it, so its own notations (exponents,
    // hexadecimal, "inf", "nan") cannot apply.
    std::string number;
    number.reserve(text.size());
    bool first = true;
    bool point = false;
    for (char32_t c : text) {
        // Blanks are skipped wherever they stand, even between digits, so "1 2" reads as 12. A
        // carriage return is not among them and ends the number.
        if (c == U' ' || c == U'\t' || c == U'\n') {
            continue;
        }
        // A sign counts only before any other kept character: "-5" is negative, while "5-" stops
        // at 5.
        if (first && (c == U'+' || c == U'-')) {
            number.push_back(static_cast<char>(c));
        } else if (c >= U'0' && c <= U'9') {
            number.push_back(static_cast<char>(c));
        } else if (c == U'.' && !point) {
            // A second full stop ends the number, so "1.2.3" reads as 1.2.
            point = true;
            number.push_back('.');
        } else {
            break;
        }
        first = false;
    }
    if (number.find_first_of("0123456789") == std::string::npos) {
        return 0;
    }
    return std::strtod(number.c_str(), nullptr);
}

// The value may be fractional, and one that falls between two ranges is refused: 126.5 is neither
// class A nor loopback. Text without a number reads as 0 and is refused too.
ClassRow class_row(std::u32string_view first_octet) {
    const double value = leading_number(first_octet);
    if (within(value, 1, 126)) {
        return ClassRow::class_a;
    }
    if (value == 127) {
        return ClassRow::loopback;
    }
    if (within(value, 128, 191)) {
        return ClassRow::class_b;
    }
    if (within(value, 192, 223)) {
        return ClassRow::class_c;
    }
    if (within(value, 224, 239)) {
        return ClassRow::class_d;
    }
    if (within(value, 240, 255)) {
        return ClassRow::class_e;
    }
    return ClassRow::refused;
}

std::u32string class_code(ClassRow row) {
    switch (row) {
    case ClassRow::class_a:
        return U"1";
    case ClassRow::class_b:
        return U"2";
    case ClassRow::class_c:
        return U"3";
    // Loopback, class D, class E and refused octets share the empty code.
    default:
        return U"";
    }
}

std::u32string decimal(long long value) {
    const std::string digits = std::to_string(value);
    return std::u32string(digits.begin(), digits.end());
}

Counts counts(std::u32string_view class_code, int bits) {
    // The mask is the network part of the class followed by the subnet bits.
    const int prefix = 32 - host_bits(class_code) + bits;
    // Shifting a 32-bit value by 32 is undefined, so prefix 0 gets its mask without a shift.
    const std::uint32_t mask = prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix);
    auto octet = [mask](int k) { return decimal((mask >> (24 - 8 * k)) & 0xFF); };
    const int host_part = host_bits(class_code) - bits;
    // The subnet count leaves out the all zeros and all ones subnets, so 1 bit gives 0; with no
    // bits the formula would give -1, hence the fixed "0". The host count carries a leading space.
    return {octet(0),
            octet(1),
            octet(2),
            octet(3),
            bits == 0 ? U"0" : decimal((1LL << bits) - 2),
            U" " + decimal((1LL << host_part) - 2)};
}

// Leaves two host bits, the fewest that still give 2 hosts: the limits are 22, 14 and 6 for codes
// 1, 2 and 3, and -2 for other codes.
int slider_limit(std::u32string_view class_code) {
    return host_bits(class_code) - 2;
}

bool report_offered(std::u32string_view class_code, int bits, std::u32string_view first_octet) {
    // The code and the octet are separate inputs, so both must say class C. One bit is not enough,
    // since it leaves no subnet to list.
    return class_code == U"3" && bits > 1 && within(leading_number(first_octet), 192, 223);
}

std::u32string class_c_report(std::u32string_view ip1, std::u32string_view ip2,
                              std::u32string_view ip3, std::u32string_view ip4, int bits) {
    const std::u32string crlf = U"\r\n";
    const std::u32string stars(72, U'*');
    std::u32string prefix;
    prefix.append(ip1).append(U".").append(ip2).append(U".").append(ip3).append(U".");
    // `block` is the number of addresses in one subnet. With 3 bits it is 32, which makes the last
    // mask octet 256 - 32 = 224. `bits` must be from 0 to 8.
    const long long block = 1LL << (8 - bits);
    const long long subnets = (1LL << bits) - 2;

    // Version 2.0B and the credit text the program was built with.
    std::u32string report =
        stars + crlf + U"        Quorvex 2.0B      by the Quorvex developers" + crlf + stars + crlf;
    report += U"IP Address          \t" + prefix;
    report.append(ip4);
    report += crlf + U"Subnet Mask         \t255.255.255." + decimal(256 - block) + crlf;
    report += U"Number of Networks  \t" + decimal(subnets) + crlf;
    report += U"Hosts per Network   \t " + decimal(block - 2) + crlf;
    report += stars + crlf + U"         IP ranges for each SubNet              " +
              std::u32string(16, U' ') + crlf + stars + crlf;
    // Subnet 0 and the last one are skipped, as are each subnet's own first and last address. With
    // 3 bits the lines run from 33 to 62 for subnet 1 up to 193 to 222 for subnet 6.
    for (long long i = 1; i <= subnets; ++i) {
        report += crlf + U"SubNet  " + decimal(i) + U":    " + prefix + decimal(i * block + 1) +
                  U"\tto\t" + prefix + decimal((i + 1) * block - 2);
    }
    // The list's last line has no line end of its own, so one comes first here; the report itself
    // ends without one.
    report += crlf + stars + crlf +
              U"Note:  The all zeros and all ones subnet can be used with some routers.  Check "
              U"your documentation.";
    return report;
}

std::u32string without_final_dots(std::u32string_view text) {
    std::size_t length = text.size();
    while (length > 0 && text[length - 1] == U'.') {
        --length;
    }
    return std::u32string(text.substr(0, length));
}

bool is_complete_octet(std::u32string_view text) {
    // Three characters of any kind complete an octet, and so does a final full stop after fewer or
    // more.
    return text.size() == 3 || (!text.empty() && text.back() == U'.');
}

bool middle_octet_moves_on(std::u32string_view text) {
    // Empty text and text of full stops alone do not move on.
    return std::any_of(text.begin(), text.end(), [](char32_t c) { return c != U'.'; });
}

std::u32string without_edge_spaces(std::u32string_view text) {
    const auto first = text.find_first_not_of(U' ');
    // Without this return, text of spaces alone would make substr start at npos and throw.
    if (first == std::u32string_view::npos) {
        return {};
    }
    return std::u32string(text.substr(first, text.find_last_not_of(U' ') - first + 1));
}

std::u32string without_edge_blanks(std::u32string_view text) {
    constexpr std::u32string_view blanks = U" \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::u32string_view::npos) {
        return {};
    }
    return std::u32string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

bool is_pasted_address(std::u32string_view pasted) {
    const std::u32string keys = without_edge_blanks(pasted);
    // A full stop in last place does not count: "10." is a single octet, "10.1" an address.
    // Writing the bound as i + 1 keeps empty text from wrapping around.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        if (keys[i] == U'.') {
            return true;
        }
    }
    return false;
}

std::u32string decoded(std::string_view bytes) {
    std::u32string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned lead = static_cast<unsigned char>(bytes[i++]);
        // How many continuation bytes the lead byte announces, and its own payload bits.
        int more = 0;
        if (lead >= 0xF0 && lead <= 0xF7) {
            more = 3;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
        } else if (lead >= 0xC0 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0x80) {
            text.push_back(U'\uFFFD'); // a continuation byte or 0xF8..0xFF: leads nothing
            continue;
        }
        // The mask keeps the payload and the zero bit that ends the lead's marker. C3 A9 gives 3,
        // then 3 * 64 + 41 = 233, the letter U+00E9.
        std::uint32_t code = lead & (0x7Fu >> more);
        int got = 0;
        // A byte that is not a continuation is left unread and becomes the next lead: E2 82 41
        // gives one replacement character and then "A".
        while (got < more && i < bytes.size() && (static_cast<unsigned char>(bytes[i]) >> 6) == 2) {
            code = code * 64 + (static_cast<unsigned char>(bytes[i++]) & 0x3F);
            ++got;
        }
        // The smallest code that needs each number of continuation bytes. Anything below it is an
        // overlong form, as C0 80 is for 0, and is replaced as a whole, like surrogates and codes
        // above 0x10FFFF.
        static constexpr std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        const bool character = got == more && code >= least[more] && code <= 0x10FFFF &&
                               (code < 0xD800 || code > 0xDFFF);
        text.push_back(character ? static_cast<char32_t>(code) : U'\uFFFD');
    }
    return text;
}

std::u32string as_box_shows(std::u32string_view text) {
    std::u32string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a carriage return directly before a line feed is dropped; a lone one stays.
        if (!(text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')) {
            shown.push_back(text[i]);
        }
    }
    return shown;
}

int paper_columns(char32_t c) {
    if (c < 0x1100) {
        return 1; // nothing before the Hangul jamo is wide
    }
    struct Range {
        char32_t first, last;
    };
    static constexpr Range wide[] = {
        {0x1100, 0x115F},   // Hangul jamo, leading consonants
        {0x2E80, 0x303E},   // CJK and Kangxi radicals, description characters, CJK punctuation
        {0x3041, 0x33FF},   // kana, bopomofo, compatibility jamo, enclosed and compatibility CJK
        {0x3400, 0x4DBF},   // CJK ideographs, extension A
        {0x4E00, 0x9FFF},   // CJK unified ideographs
        {0xA000, 0xA4CF},   // Yi syllables and radicals
        {0xAC00, 0xD7A3},   // Hangul syllables
        {0xF900, 0xFAFF},   // CJK compatibility ideographs
        {0xFE30, 0xFE4F},   // CJK compatibility forms
        {0xFF00, 0xFF60},   // fullwidth ASCII forms
        {0xFFE0, 0xFFE6},   // fullwidth signs
        {0x1F300, 0x1F64F}, // pictographs and emoticons
        {0x1F900, 0x1F9FF}, // supplemental pictographs
        {0x20000, 0x3FFFD}, // the supplementary and tertiary ideographic planes
    };
    return std::any_of(std::begin(wide), std::end(wide),
                       [c](Range r) { return r.first <= c && c <= r.last; })
               ? 2
               : 1;
}

namespace {

// The document's lines, without their line ends.
std::vector<std::u32string_view> lines_of(std::u32string_view document) {
    // The views point into the document's characters, which must outlive them. A line end closes a
    // line and opens none, so "a\n" is one line, while "a\n\nb" has an empty one in the middle.
    std::vector<std::u32string_view> lines;
    while (!document.empty()) {
        const std::size_t end = document.find_first_of(U"\r\n");
        if (end == std::u32string_view::npos) {
            lines.push_back(document);
            break;
        }
        lines.push_back(document.substr(0, end));
        const bool crlf = document.substr(end, 2) == U"\r\n";
        document.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
}

// Sets the words and blanks of one line onto printed lines of `columns` columns.
class LineSetter {
public:
    LineSetter(std::size_t columns, std::vector<std::u32string>& printed)
        : columns_(columns)
        , printed_(printed) {}

    void blanks(std::size_t count) {
        // Blanks that would pass the right edge are dropped, not carried to the next line.
        for (std::size_t i = 0; i < count && width_ < columns_; ++i) {
            line_ += U' ';
            ++width_;
        }
    }
    // Stops stand every 8 columns: from width 5 this adds 3 blanks, from 8 a full 8.
    void tab() { blanks(8 - width_ % 8); }

    void word(std::u32string_view word) {
        std::size_t width = 0;
        for (char32_t c : word) {
            width += static_cast<std::size_t>(paper_columns(c));
        }
        // A word that does not fit moves down whole, even one wider than the paper. On 4 columns,
        // 10 narrow letters print as 4, 4 and 2.
        if (width_ > 0 && width_ + width > columns_) {
            next_line();
        }
        for (char32_t c : word) { // cut at the edge only when wider than the paper
            const auto w = static_cast<std::size_t>(paper_columns(c));
            // The test for a started line lets a wide character stand alone on one-column paper
            // instead of leaving an empty line before it.
            if (width_ > 0 && width_ + w > columns_) {
                next_line();
            }
            line_ += c;
            width_ += w;
        }
    }

    // Pushes the line even when empty, so an empty document line still takes a printed one. Call
    // it once, as the last step.
    void finish() { printed_.push_back(std::move(line_)); }

private:
    void next_line() {
        printed_.push_back(std::move(line_));
        // A moved-from string has unspecified contents, so it is cleared before reuse.
        line_.clear();
        width_ = 0;
    }

    std::size_t columns_;
    std::vector<std::u32string>& printed_;
    std::u32string line_;
    // Columns taken by line_, not its length: a wide character adds 2.
    std::size_t width_ = 0;
};

} // namespace

Pages pages(std::u32string_view document, int columns, int lines_per_page) {
    std::vector<std::u32string> printed;
    for (std::u32string_view line : lines_of(document)) {
        LineSetter setter(static_cast<std::size_t>(columns), printed);
        std::size_t i = 0;
        while (i < line.size()) {
            if (line[i] == U' ') {
                setter.blanks(1);
                ++i;
            } else if (line[i] == U'\t') {
                setter.tab();
                ++i;
            } else {
                // line[i] is no blank here, so the word has at least one character and the loop
                // advances. The min turns npos into the line's end.
                const std::size_t end = std::min(line.find_first_of(U" \t", i), line.size());
                setter.word(line.substr(i, end - i));
                i = end;
            }
        }
        setter.finish();
    }
    // Starting with one page gives an empty document a single empty page.
    Pages result(1);
    for (std::u32string& line : printed) {
        // Tested before a line is added, so a page opens only when a line needs it: at 60 lines a
        // page, 60 lines fill one page and 61 take two.
        if (result.back().size() == static_cast<std::size_t>(lines_per_page)) {
            result.emplace_back();
        }
        result.back().push_back(std::move(line));
    }
    return result;
}

} // namespace quorvex::reference
