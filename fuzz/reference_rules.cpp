// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "reference_rules.h"

#include "quorvex/subnet_report.h"
#include "quorvex/version.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace quorvex::reference {

namespace {

bool within(double value, double low, double high) {
    return low <= value && value <= high;
}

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
    bool first = true;
    bool point = false;
    for (char32_t c : text) {
        if (c == U' ' || c == U'\t' || c == U'\n') {
            continue;
        }
        if (first && (c == U'+' || c == U'-')) {
            number.push_back(static_cast<char>(c));
        } else if (c >= U'0' && c <= U'9') {
            number.push_back(static_cast<char>(c));
        } else if (c == U'.' && !point) {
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
    const std::uint32_t mask = prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix);
    auto octet = [mask](int k) { return decimal((mask >> (24 - 8 * k)) & 0xFF); };
    const int host_part = host_bits(class_code) - bits;
    return {octet(0),
            octet(1),
            octet(2),
            octet(3),
            bits == 0 ? U"0" : decimal((1LL << bits) - 2),
            U" " + decimal((1LL << host_part) - 2)};
}

int slider_limit(std::u32string_view class_code) {
    return host_bits(class_code) - 2;
}

bool report_offered(std::u32string_view class_code, int bits, std::u32string_view first_octet) {
    return class_code == U"3" && bits > 1 && within(leading_number(first_octet), 192, 223);
}

std::u32string class_c_report(std::u32string_view ip1, std::u32string_view ip2,
                              std::u32string_view ip3, std::u32string_view ip4, int bits) {
    const std::u32string crlf = U"\r\n";
    const std::u32string stars(72, U'*');
    std::u32string prefix;
    prefix.append(ip1).append(U".").append(ip2).append(U".").append(ip3).append(U".");
    const long long block = 1LL << (8 - bits);
    const long long subnets = (1LL << bits) - 2;

    std::u32string report = stars + crlf + U"        Quorvex " QUORVEX_VERSION "B      " +
                            report_credit_text + crlf + stars + crlf;
    report += U"IP Address          \t" + prefix;
    report.append(ip4);
    report += crlf + U"Subnet Mask         \t255.255.255." + decimal(256 - block) + crlf;
    report += U"Number of Networks  \t" + decimal(subnets) + crlf;
    report += U"Hosts per Network   \t " + decimal(block - 2) + crlf;
    report += stars + crlf + U"         IP ranges for each SubNet              " +
              std::u32string(16, U' ') + crlf + stars + crlf;
    for (long long i = 1; i <= subnets; ++i) {
        report += crlf + U"SubNet  " + decimal(i) + U":    " + prefix + decimal(i * block + 1) +
                  U"\tto\t" + prefix + decimal((i + 1) * block - 2);
    }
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
    return text.size() == 3 || (!text.empty() && text.back() == U'.');
}

std::u32string without_edge_spaces(std::u32string_view text) {
    const auto first = text.find_first_not_of(U' ');
    if (first == std::u32string_view::npos) {
        return {};
    }
    return std::u32string(text.substr(first, text.find_last_not_of(U' ') - first + 1));
}

} // namespace quorvex::reference
