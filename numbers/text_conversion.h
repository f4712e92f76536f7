// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The text conversions of numbers, as the user types and reads them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "numbers/extended.h"

namespace numbers {

// A digit as the conversions read it: 0 to 9 only, whatever the locale.
constexpr bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// A text that a conversion cannot read. The message is the conversion's format with the text
// in place of %s exactly as it was given, blanks and all.
struct EConvertError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A signed 32-bit integer from decimal digits, or from hexadecimal ones after "$", "x", "X",
// "0x" or "0X" (at most 8 significant digits, read as a 32-bit pattern). Leading spaces and one
// sign are allowed, nothing else. Throws EConvertError "'%s' is not a valid integer value".
std::int32_t IntFromText(std::string_view text);

// An extended real from [spaces][sign][digits][separator digits][E[sign]digits][spaces], formed
// digit by digit and scaled by tables of powers of ten, each step rounded to extended (exact for
// up to 19 digits and a scale of at most 27) in the number model that `numberModel` holds. Throws
// EConvertError "'%s' is not a valid floating point value", also when the result is beyond the
// extended range.
Extended RealFromText(const NumberModelScope& numberModel, std::string_view text,
                      char decimalSeparator);

// General format with 15 significant digits: fixed notation for decimal exponents from -3 to
// 15, scientific ("2.5E-7") otherwise; no thousands separators. Never fails.
std::string RealToText(Extended value, char decimalSeparator);

// The one-character decimal symbol of the user's regional settings (LC_NUMERIC as the user set
// it in the environment); "." when the symbol is longer or cannot be read. Independent of the
// process's global C locale.
char UserDecimalSeparator();

} // namespace numbers
