// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// RealToText on any extended value. The first byte picks the separator ("," for a comma,
// anything else for "."); the next ten are the value's bytes, as x87 stores them (significand,
// then sign and exponent), with the explicit integer bit set as a finite number has it. The text
// is the 15-digit rendering cut from an 18-digit correctly rounded one; it reads back within half
// a unit of its 15th digit, and the value read back writes as the same text.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "fuzz_check.h"
#include "numbers/text_conversion.h"
#include "tests/support/conversion_reference.h"
#include "tests/support/extended_values.h"

namespace {

using Limits = std::numeric_limits<long double>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::require;
    if (size < 11)
        return 0;
    const char separator = data[0] == ',' ? ',' : '.';
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, data + 1, 8);
    std::memcpy(&signExponent, data + 9, 2);
    const long double value = testing_support::extendedFromBits(significand, signExponent);
    const std::string input(reinterpret_cast<const char*>(data), 11);

    numbers::NumberModelScope numberModel;
    const std::string text = numbers::RealToText(numbers::Extended(value), separator);
    require(text == testing_support::referenceRealToText(value, separator),
            ("the 15-digit rendering of the 18-digit one, not \"" + text + "\""), input);
    if (!std::isfinite(value) || std::fabs(value) < Limits::min())
        return 0;

    long double back = 0;
    try {
        back = numbers::RealFromText(numberModel, text, separator).value();
    } catch (const numbers::EConvertError&) {
        require(false, ("the text reads back: \"" + text + "\""), input);
    }
    // Half a unit of the 15th digit is 5e-15 of the value at most; the 18-digit step adds 5e-18.
    require(std::fabs(back - value) <= std::fabs(value) * 5.01e-15L,
            ("the text reads back close to the value: \"" + text + "\""), input);
    if (std::fabs(back) >= Limits::min())
        require(numbers::RealToText(numbers::Extended(back), separator) == text,
                ("the value read back writes as the same text: \"" + text + "\""), input);
    return 0;
}
