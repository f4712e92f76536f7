// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// eighteenDigits on any positive normal extended value. The ten bytes are the value as x87
// stores it (significand, then sign and exponent); the sign is dropped, and values that are not
// normal are skipped. The digits must be the C library's printf ones, and the 128-bit estimate
// behind them must lie within its bound below the true quotient.

#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "numbers/decimal_digits.h"
#include "tests/support/conversion_reference.h"
#include "tests/support/extended_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::require;
    if (size < 10)
        return 0;
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, data, 8);
    std::memcpy(&signExponent, data + 8, 2);
    const std::uint16_t exponent = signExponent & 0x7FFF;
    if (exponent == 0 || exponent == 0x7FFF)
        return 0;
    const long double value = testing_support::extendedFromBits(significand, exponent);
    const std::string input(reinterpret_cast<const char*>(data), 10);

    const numbers::DecimalDigits digits = numbers::eighteenDigits(value);
    const testing_support::PrintedDigits printed = testing_support::referencePrintedDigits(value);
    require(std::to_string(digits.digits) == printed.digits && digits.exponent == printed.exponent,
            "the digits " + std::to_string(digits.digits) + "e" + std::to_string(digits.exponent) +
                " are printf's " + printed.digits + "e" + std::to_string(printed.exponent),
            input);

    const std::int32_t power = digits.exponent - 17;
    const numbers::ScaledEstimate estimate = numbers::estimateScaled(value, power);
    const unsigned __int128 scaled =
        static_cast<unsigned __int128>(estimate.whole) << 64 | estimate.fraction;
    require(numbers::compareScaled(value, power, scaled) >= 0 &&
                numbers::compareScaled(value, power, scaled + 2) < 0,
            "the estimate lies less than 2^-63 below the quotient", input);
    return 0;
}
