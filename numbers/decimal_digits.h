// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The leading decimal digits of an extended value, correctly rounded, by integer arithmetic.
//
// Value texts start from the 18 significant digits of the value, rounded to nearest with ties
// to even. They are found here from the value's bits alone: no library formatting, no heap, and
// nothing depends on the x87 or SSE control words. A 128-bit estimate of value / 10^k decides
// the rounding for all but a vanishing share of values; where it cannot (a true tie, or a value
// within about 2^-63 of one), an exact comparison with the midpoint in big-integer arithmetic
// on the stack decides.
#pragma once

#include <cstdint>

#if !defined(__x86_64__)
#error "The decimal digits need the x86-64 extended type and 128-bit integers"
#endif

namespace numbers {

// value ≈ digits · 10^(exponent − 17), with 10^17 ≤ digits < 10^18: `exponent` is the decimal
// exponent of the leading digit, as in d.ddddddddddddddddde±x.
struct DecimalDigits {
    std::uint64_t digits = 0;
    std::int32_t exponent = 0;

    friend constexpr bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

inline constexpr std::uint64_t kSmallestEighteenDigits = 100000000000000000; // 10^17
inline constexpr std::uint64_t kBeyondEighteenDigits = 1000000000000000000;  // 10^18

// The 18 significant digits of `magnitude`, which must be finite, positive and normal (at least
// the smallest normal extended value), rounded to nearest with ties to even. Exact over the
// whole extended range.
DecimalDigits eighteenDigits(long double magnitude);

// The estimate and the exact comparison behind eighteenDigits, for tests of the estimate's
// error bound. `power` must be the decimal exponent of the leading digit less 17, or one more.

// magnitude / 10^power as a whole part and 64 fraction bits: never above the true quotient and
// less than 2^-63 below it.
struct ScaledEstimate {
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0; // in units of 2^-64
};
ScaledEstimate estimateScaled(long double magnitude, std::int32_t power);

// The sign (-1, 0, 1) of magnitude / 10^power − scaled / 2^64, exactly.
int compareScaled(long double magnitude, std::int32_t power, unsigned __int128 scaled);

} // namespace numbers
