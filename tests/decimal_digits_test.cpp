// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers/decimal_digits.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/conversion_reference.h"
#include "tests/support/extended_values.h"

namespace numbers {

std::ostream& operator<<(std::ostream& out, const DecimalDigits& d) {
    return out << d.digits << "e" << d.exponent;
}

namespace {

using testing_support::extendedFromBits;
using testing_support::kExponentBias;

constexpr long double kSmallestNormal = std::numeric_limits<long double>::min();
constexpr long double kLargest = std::numeric_limits<long double>::max();

// The C library's 18 digits as a DecimalDigits.
DecimalDigits printedDigits(long double magnitude) {
    const testing_support::PrintedDigits printed =
        testing_support::referencePrintedDigits(magnitude);
    return {std::stoull(printed.digits), printed.exponent};
}

// --- A table of values whose digits are known --------------------------------------------------

struct KnownRow {
    const char* name;
    long double value;
    std::uint64_t digits;
    std::int32_t exponent;
};

const KnownRow kKnownDigits[] = {
    {"one", 1.0L, 100000000000000000, 0},
    {"one half", 0.5L, 500000000000000000, -1},
    {"three", 3.0L, 300000000000000000, 0},
    {"one third, 19th digit 3", 1.0L / 3, 333333333333333333, -1},
    {"two thirds, 19th digit 6 rounds up", 2.0L / 3, 666666666666666667, -1},
    {"smallest normal, 2^-16382", kSmallestNormal, 336210314311209351, -4932},
    {"largest finite, 19th digit 5 then 02", kLargest, 118973149535723177, 4932},
    {"next above the smallest normal", 0x8.000000000000001p-16385L, 336210314311209351, -4932},
    {"next below the largest", 0xf.ffffffffffffffep+16380L, 118973149535723176, 4932},
    {"2^63, 19th digit 8", 9223372036854775808.0L, 922337203685477581, 18},
    {"2^64, 19th and 20th digits 16", 18446744073709551616.0L, 184467440737095516, 19},
    {"tie at 18 digits, even below", 123456789012345678.5L, 123456789012345678, 17},
    {"tie at 18 digits, even above", 123456789012345677.5L, 123456789012345678, 17},
    {"tie one place further, even below", 1234567890123456785.0L, 123456789012345678, 18},
    {"tie one place further, even above", 1234567890123456795.0L, 123456789012345680, 18},
    {"tie 50 two places further, even below", 12345678901234567850.0L, 123456789012345678, 19},
    {"tie 50 two places further, even above", 12345678901234567750.0L, 123456789012345678, 19},
    {"2^-27 = 5^27 · 10^-27, a tie, even below", 0x8p-30L, 745058059692382812, -9},
    {"2^-26, a tie, even below", 0x8p-29L, 149011611938476562, -8},
    {"2^-25, exactly 18 digits", 0x8p-28L, 298023223876953125, -8},
    {"tie below 10^18 carries to a new digit", 999999999999999999.5L, 100000000000000000, 18},
    {"just below 10^18 carries", 0xd.e0b6b3a763fffffp+56L, 100000000000000000, 18},
    {"just below 10^17 carries", 0xb.1a2bc2ec4ffffffp+53L, 100000000000000000, 17},
    {"largest 18-digit integer", 999999999999999999.0L, 999999999999999999, 17},
    {"10^27, the largest exact power of ten", 1e27L, 100000000000000000, 27},
    {"0.1, 10^-20 above", 0.1L, 100000000000000000, -1},
    {"10^-5, 5e-25 below", 1e-5L, 100000000000000000, -5},
    {"an exit angle", 0xb.d8b4b7633fd5fb5p-5L, 370203359774673000, -1},
};

TEST(EighteenDigits, KnownValues) {
    for (const KnownRow& row : kKnownDigits)
        EXPECT_EQ(eighteenDigits(row.value), (DecimalDigits{row.digits, row.exponent})) << row.name;
}

// The extended value nearest to 10^k lies within 2^-64 of it, far below the 18th digit, so
// every power of ten in the normal range is a one and seventeen zeros.
TEST(EighteenDigits, EveryPowerOfTen) {
    for (int k = -4931; k <= 4932; ++k) {
        const long double power = testing_support::referenceStrtold("1e" + std::to_string(k));
        ASSERT_EQ(eighteenDigits(power), (DecimalDigits{kSmallestEighteenDigits, k})) << k;
    }
}

// The lowest value of every binade: where the decimal exponent is first guessed.
TEST(EighteenDigits, EveryPowerOfTwoAgainstPrintf) {
    for (int b = 1 - kExponentBias; b <= kExponentBias; ++b) {
        const long double power =
            extendedFromBits(0, static_cast<std::uint16_t>(b + kExponentBias));
        ASSERT_EQ(eighteenDigits(power), printedDigits(power)) << "2^" << b;
    }
}

// Exact ties at 18 digits among whole and half numbers: D + 1/2, 10·D + 5 and 100·D + 50 go to
// the even one of D and D + 1, and their neighbours one unit in the last place away go to the
// nearer one.
TEST(EighteenDigits, TiesAndTheirNeighbours) {
    std::mt19937_64 random(18);
    std::uniform_int_distribution<std::uint64_t> eighteen(kSmallestEighteenDigits,
                                                          kBeyondEighteenDigits - 2);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t d = eighteen(random);
        const std::uint64_t even = d + (d & 1);
        const long double half = static_cast<long double>(d) + 0.5L;
        EXPECT_EQ(eighteenDigits(half), (DecimalDigits{even, 17})) << d << ".5";
        EXPECT_EQ(eighteenDigits(std::nextafter(half, 0.0L)), (DecimalDigits{d, 17})) << d;
        EXPECT_EQ(eighteenDigits(std::nextafter(half, kLargest)), (DecimalDigits{d + 1, 17})) << d;

        const long double five = static_cast<long double>(d) * 10 + 5; // below 2^64: exact
        EXPECT_EQ(eighteenDigits(five), (DecimalDigits{even, 18})) << d << "5";
        EXPECT_EQ(eighteenDigits(std::nextafter(five, 0.0L)), (DecimalDigits{d, 18})) << d;
        EXPECT_EQ(eighteenDigits(std::nextafter(five, kLargest)), (DecimalDigits{d + 1, 18})) << d;

        const std::uint64_t small = d % 80000000000000000 + kSmallestEighteenDigits; // below 1.8e17
        const long double fifty = static_cast<long double>(small) * 100 + 50;
        EXPECT_EQ(eighteenDigits(fifty), (DecimalDigits{small + (small & 1), 19})) << small << "50";
    }
}

// Random values against the C library: over the whole range, and where exit angles lie.
TEST(EighteenDigits, RandomValuesAgainstPrintf) {
    std::mt19937_64 random(1817);
    for (int i = 0; i < 40000; ++i) {
        const long double v = testing_support::randomNormal(random);
        ASSERT_EQ(eighteenDigits(v), printedDigits(v)) << static_cast<double>(v);
    }
    for (int i = 0; i < 200000; ++i) {
        const long double v = testing_support::randomBetween(random, 1e-5L, 10.0L);
        ASSERT_EQ(eighteenDigits(v), printedDigits(v)) << static_cast<double>(v);
    }
    // Exit angles are atan of a double, so doubles in (0, π/2) as well.
    std::uniform_real_distribution<double> angle(0, std::numbers::pi / 2);
    for (int i = 0; i < 50000; ++i) {
        const long double v = angle(random);
        if (v >= kSmallestNormal) {
            ASSERT_EQ(eighteenDigits(v), printedDigits(v)) << static_cast<double>(v);
        }
    }
}

// --- The estimate and the exact comparison ------------------------------------------------

unsigned __int128 scaledOf(const ScaledEstimate& e) {
    return static_cast<unsigned __int128>(e.whole) << 64 | e.fraction;
}

// The estimate is never above the true quotient and less than two units of 2^-64 below it: the
// rounding decides on it alone outside a window of that width. One value in every binade, so
// that every entry of the power tables and every shift of the binary point is met, at the
// value's own power and at the next.
TEST(EstimateScaled, WithinTwoUnitsBelowTheQuotientOverTheWholeRange) {
    std::mt19937_64 random(2);
    for (int b = 1 - kExponentBias; b <= kExponentBias; ++b) {
        const long double v =
            extendedFromBits(random(), static_cast<std::uint16_t>(b + kExponentBias));
        const std::int32_t natural = eighteenDigits(v).exponent - 17;
        for (const std::int32_t power : {natural, natural + 1}) {
            if (power != natural && b % 5 != 0)
                continue;
            const unsigned __int128 estimate = scaledOf(estimateScaled(v, power));
            ASSERT_GE(compareScaled(v, power, estimate), 0) << "2^" << b << ", power " << power;
            ASSERT_LT(compareScaled(v, power, estimate + 2), 0) << "2^" << b << ", power " << power;
        }
    }
}

TEST(CompareScaled, ExactQuotients) {
    const unsigned __int128 unit = 1;
    const unsigned __int128 tie = (unit * 123456789012345678) << 64 | unit << 63;
    EXPECT_EQ(compareScaled(123456789012345678.5L, 0, tie), 0);
    EXPECT_EQ(compareScaled(123456789012345678.5L, 0, tie - 1), 1);
    EXPECT_EQ(compareScaled(123456789012345678.5L, 0, tie + 1), -1);
    // 10^27 / 10^10 = 10^17 exactly.
    const unsigned __int128 seventeen = (unit * kSmallestEighteenDigits) << 64;
    EXPECT_EQ(compareScaled(1e27L, 10, seventeen), 0);
    EXPECT_EQ(compareScaled(1e27L, 10, seventeen + 1), -1);
    // 2^-16382 / 10^-4949 = 3.36…e17 lies strictly between two whole numbers.
    const unsigned __int128 whole = unit * 336210314311209350;
    EXPECT_EQ(compareScaled(kSmallestNormal, -4949, whole << 64), 1);
    EXPECT_EQ(compareScaled(kSmallestNormal, -4949, (whole + 1) << 64), -1);
    EXPECT_EQ(compareScaled(kLargest, 4915, (unit * 118973149535723176) << 64 | unit << 63), 1);
}

} // namespace
} // namespace numbers
