// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
#include "quorvex/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace quorvex {

namespace {

bool is_blank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n';
}
bool is_digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

} // namespace

double numeric_value(TextView text) {
    // One pass collects the number's characters without its blanks; from_chars then converts
    // them exactly and independently of the locale.
    std::string number;
    // At most one character for each of the text's, taken in one allocation: a long number
    // would otherwise be copied at every doubling of its buffer.
    number.reserve(text.size());
    bool negative = false;
    bool seen_sign = false;
    bool seen_point = false;
    bool seen_digit = false;
    bool nonzero_whole_digit = false;
    for (char32_t c : text) {
        if (is_blank(c)) {
            continue;
        }
        if ((c == U'+' || c == U'-') && !seen_sign && !seen_digit && !seen_point) {
            seen_sign = true;
            negative = c == U'-';
        } else if (is_digit(c)) {
            seen_digit = true;
            if (!seen_point && c != U'0') {
                nonzero_whole_digit = true;
            }
            number.push_back(static_cast<char>(c));
        } else if (c == U'.' && !seen_point) {
            seen_point = true;
            number.push_back('.');
        } else {
            break;
        }
    }
    if (!seen_digit) {
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        value = nonzero_whole_digit ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

Text plain_number_text(double whole) {
    if (whole == 0.0 || !std::isfinite(whole)) {
        // Every number the program writes is whole and finite; zero never gets a minus sign.
        return U"0";
    }
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::round(whole),
                                      std::chars_format::fixed, 0);
    return Text(buffer, result.ptr);
}

Text signed_number_text(double whole) {
    Text text = plain_number_text(whole);
    return text.front() == U'-' ? text : U" " + text;
}

} // namespace quorvex
