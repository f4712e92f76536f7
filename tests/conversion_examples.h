// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The example tables of the three text conversions: the conversions' tests check the code
// against them, and the property tests check the plain references against them first.
#pragma once

#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <type_traits>

#include "numbers/text_conversion.h"

namespace testing_support {

// What a conversion gave: "value " and its value as text, "(accepted)" for one that yields
// nothing, or its failure's message.
template <typename Conversion> std::string outcomeOf(Conversion conversion) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Conversion>>) {
            conversion();
            return "(accepted)";
        } else {
            return "value " + std::to_string(conversion());
        }
    } catch (const numbers::EConvertError& failure) {
        return failure.what();
    }
}

inline constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
inline constexpr long double kSmallestNormal = std::numeric_limits<long double>::min();
inline constexpr long double kLargest = std::numeric_limits<long double>::max();

// --- IntFromText -----------------------------------------------------------------------------

struct IntRow {
    const char* name;
    std::string_view text;
    std::int32_t expected;
};

inline constexpr IntRow kAcceptedIntegers[] = {
    {"leading blank", " 150", 150},
    {"plus sign", "+150", 150},
    {"dollar hexadecimal", "$96", 150},
    {"0x hexadecimal", "0x96", 150},
    {"0X hexadecimal", "0X96", 150},
    {"x hexadecimal", "x96", 150},
    {"X hexadecimal", "X96", 150},
    {"lower-case hexadecimal digits", "$abcdef", 0xABCDEF},
    {"leading zero", "0150", 150},
    {"zero", "0", 0},
    {"minus zero", "-0", 0},
    {"largest", "2147483647", 2147483647},
    {"smallest", "-2147483648", -2147483647 - 1},
    {"many leading zeros", "-0000000000000000000002147483648", -2147483647 - 1},
    {"all ones pattern is -1", "$FFFFFFFF", -1},
    {"negated all ones pattern", "-$FFFFFFFF", 1},
    {"sign bit pattern", "$80000000", -2147483647 - 1},
    {"negated sign bit pattern wraps", "-$80000000", -2147483647 - 1},
    {"largest positive pattern", "0x7fffffff", 2147483647},
    {"hexadecimal leading zeros beyond eight", "$0000000000FF", 255},
    {"eight significant digits after zeros", "x0012345678", 0x12345678},
};

struct RejectedRow {
    const char* name;
    std::string_view text;
    const char* message;
};

inline constexpr RejectedRow kRejectedIntegers[] = {
    {"empty", "", "'' is not a valid integer value"},
    {"blank only", " ", "' ' is not a valid integer value"},
    {"trailing blank", "150 ", "'150 ' is not a valid integer value"},
    {"leading tab", "\t150", "'\t150' is not a valid integer value"},
    {"exponent", "1.5e2", "'1.5e2' is not a valid integer value"},
    {"decimal separator", "1,5", "'1,5' is not a valid integer value"},
    {"thousands separator", "1.500", "'1.500' is not a valid integer value"},
    {"one above the largest", "2147483648", "'2147483648' is not a valid integer value"},
    {"one below the smallest", "-2147483649", "'-2147483649' is not a valid integer value"},
    {"twenty digits", "99999999999999999999",
     "'99999999999999999999' is not a valid integer value"},
    {"nine significant hexadecimal digits", "$100000000",
     "'$100000000' is not a valid integer value"},
    {"nine hexadecimal digits after zeros", "0x00FFFFFFFFF",
     "'0x00FFFFFFFFF' is not a valid integer value"},
    {"second sign", "--150", "'--150' is not a valid integer value"},
    {"plus then minus", "+-150", "'+-150' is not a valid integer value"},
    {"sign alone", "-", "'-' is not a valid integer value"},
    {"sign then blank", "- 150", "'- 150' is not a valid integer value"},
    {"prefix alone", "$", "'$' is not a valid integer value"},
    {"0x alone", "0x", "'0x' is not a valid integer value"},
    {"sign after prefix", "$-1", "'$-1' is not a valid integer value"},
    {"two prefixes", "0x$1", "'0x$1' is not a valid integer value"},
    {"prefix after zero", "00x96", "'00x96' is not a valid integer value"},
    {"hexadecimal digits without prefix", "96A", "'96A' is not a valid integer value"},
    {"not a hexadecimal digit", "$9G", "'$9G' is not a valid integer value"},
};

// --- RealFromText ----------------------------------------------------------------------------

struct RealRow {
    const char* name;
    std::string_view text;
    char separator;
    long double expected;
};

inline constexpr RealRow kAcceptedReals[] = {
    {"blanks around", " 60 ", '.', 60},
    {"blanks around, comma", " 60 ", ',', 60},
    {"exponent", "6e1", '.', 60},
    {"exponent, comma", "6e1", ',', 60},
    {"separator alone", ".", '.', 0},
    {"comma alone", ",", ',', 0},
    {"exponent letter alone", "1E", '.', 1},
    {"exponent letter alone, comma", "1E", ',', 1},
    {"exponent sign alone", "1E+", '.', 1},
    {"exponent minus alone", "1e-", ',', 1},
    {"fraction only", ".5", '.', 0.5},
    {"no fraction digits", "5.", '.', 5},
    {"point", "60.5", '.', 60.5},
    {"comma", "60,5", ',', 60.5},
    {"negative", "-60,5", ',', -60.5},
    {"plus sign", "+0.25", '.', 0.25},
    {"negative zero", "-0", '.', -0.0L},
    {"one tenth rounded to extended", "0.1", '.', 0.1L},
    {"fraction with exponent", "12.5E-1", '.', 1.25},
    {"leading zeros in the exponent", "1e0000000002", '.', 100},
    {"exponent just below 500 takes a fourth digit", "1e-4999", '.', 0},
    {"exponent that reached 500 ends its digits", "0e500", '.', 0},
    {"negative underflow to zero", "-1e-4999", ',', -0.0L},
    {"powers of ten from the first table", "1e31", '.', 1e31L},
    {"powers of ten from the second table", "1e480", '.', 1e480L},
    {"powers of ten from the third table", "1e4608", '.', 1e4608L},
    {"division by the third table", "1e-4608", '.', 1 / 1e4608L},
    {"nineteen digits exactly", "9999999999999999999", '.', 9999999999999999999.0L},
    {"tie rounds to even", "18446744073709551617", '.', 18446744073709551616.0L},
};

struct RejectedRealRow {
    const char* name;
    std::string_view text;
    char separator;
    const char* message;
};

inline constexpr RejectedRealRow kRejectedReals[] = {
    {"empty", "", '.', "'' is not a valid floating point value"},
    {"blanks only", "  ", ',', "'  ' is not a valid floating point value"},
    {"sign alone", "-", '.', "'-' is not a valid floating point value"},
    {"exponent without mantissa", "E5", '.', "'E5' is not a valid floating point value"},
    {"point where the separator is a comma", "60.5", ',',
     "'60.5' is not a valid floating point value"},
    {"comma where the separator is a point", "60,5", '.',
     "'60,5' is not a valid floating point value"},
    {"point alone where the separator is a comma", ".", ',',
     "'.' is not a valid floating point value"},
    {"thousands separator", "1.000,5", ',', "'1.000,5' is not a valid floating point value"},
    {"blank inside", "1 000", '.', "'1 000' is not a valid floating point value"},
    {"blank before the exponent", "1 e5", '.', "'1 e5' is not a valid floating point value"},
    {"leading tab", "\t60", '.', "'\t60' is not a valid floating point value"},
    {"second sign", "--60", '.', "'--60' is not a valid floating point value"},
    {"second exponent sign", "1e+-5", '.', "'1e+-5' is not a valid floating point value"},
    {"second separator", "1.5.", '.', "'1.5.' is not a valid floating point value"},
    {"fractional exponent", "1e1.5", '.', "'1e1.5' is not a valid floating point value"},
    {"hexadecimal", "0x10", '.', "'0x10' is not a valid floating point value"},
    {"infinity spelt out", "INF", '.', "'INF' is not a valid floating point value"},
    {"largest exponent overflows", "1e4999", '.', "'1e4999' is not a valid floating point value"},
    {"largest exponent overflows, comma", "1e4999", ',',
     "'1e4999' is not a valid floating point value"},
    {"a digit after the exponent reached 500", "1e5000", '.',
     "'1e5000' is not a valid floating point value"},
    {"a fifth exponent digit", "0e49999", '.', "'0e49999' is not a valid floating point value"},
    {"beyond the largest extended", "1.2e4932", '.',
     "'1.2e4932' is not a valid floating point value"},
    {"beyond the largest extended, negative", " -1.2e4932 ", '.',
     "' -1.2e4932 ' is not a valid floating point value"},
};

// --- RealToText ------------------------------------------------------------------------------

struct TextRow {
    const char* name;
    long double value;
    const char* withPoint;
    const char* withComma;
};

inline constexpr TextRow kTexts[] = {
    {"one half", 0.5L, "0.5", "0,5"},
    {"negative quarter", -0.25L, "-0.25", "-0,25"},
    {"one third", 1.0L / 3, "0.333333333333333", "0,333333333333333"},
    {"two thirds", 2.0L / 3, "0.666666666666667", "0,666666666666667"},
    {"quarter pi", std::numbers::pi_v<long double> / 4, "0.785398163397448", "0,785398163397448"},
    {"negative quarter pi", -std::numbers::pi_v<long double> / 4, "-0.785398163397448",
     "-0,785398163397448"},
    {"one and a half", 1.5L, "1.5", "1,5"},
    {"whole number", 1200, "1200", "1200"},
    {"smallest fixed exponent", 0.0001L, "0.0001", "0,0001"},
    {"just below fixed", 0.000099999L, "9.9999E-5", "9,9999E-5"},
    {"negative scientific", -0.00000025L, "-2.5E-7", "-2,5E-7"},
    {"largest fixed exponent", 123456789012345, "123456789012345", "123456789012345"},
    {"ten to the fifteenth", 1e15L, "1E15", "1E15"},
    {"sixteen digits", 1234567890123456, "1.23456789012346E15", "1,23456789012346E15"},
    {"trailing zero dropped", 0.35720018274455L, "0.35720018274455", "0,35720018274455"},
    {"zero", 0, "0", "0"},
    {"negative zero", -0.0L, "0", "0"},
    {"subnormal", kSmallestNormal / 2, "0", "0"},
    {"negative subnormal", -std::numeric_limits<long double>::denorm_min(), "0", "0"},
    {"smallest normal", kSmallestNormal, "3.36210314311209E-4932", "3,36210314311209E-4932"},
    {"largest", -kLargest, "-1.18973149535723E4932", "-1,18973149535723E4932"},
    {"infinity", kInfinity, "INF", "INF"},
    {"negative infinity", -kInfinity, "-INF", "-INF"},
    {"not a number", std::numeric_limits<long double>::quiet_NaN(), "NAN", "NAN"},
    {"zeros padded", 1e14L, "100000000000000", "100000000000000"},
    {"zeros after the separator", 0.00012345L, "0.00012345", "0,00012345"},
    {"carry out of the first digit, fixed", 9.9999999999999995L, "10", "10"},
    {"carry out of the first digit, scientific", 999999999999999.5L, "1E15", "1E15"},
    {"sixteenth digit 5 rounds up, not to even", 1234567890123445, "1.23456789012345E15",
     "1,23456789012345E15"},
    // 1000000000000004995 is a tie at 18 digits, to even ...500, whose 16th digit then rounds
    // up; the value rounded once to 15 digits would be 1E18.
    {"rounded to 18 digits first", 1000000000000004995.0L, "1.00000000000001E18",
     "1,00000000000001E18"},
    {"just below the double rounding", 1000000000000004994.0L, "1E18", "1E18"},
    {"large exponent", 2.5e100L, "2.5E100", "2,5E100"},
};

} // namespace testing_support
