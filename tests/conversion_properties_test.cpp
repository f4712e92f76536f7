// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The conversions against the plain references of conversion_reference.h, on random texts and
// values from fixed seeds. The references are first held to example tables of their own and to
// the conversions' example tables, so that a reference and a conversion cannot be wrong together
// unnoticed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "conversion_examples.h"
#include "numbers/text_conversion.h"
#include "tests/support/conversion_reference.h"
#include "tests/support/extended_values.h"

namespace {

using numbers::Extended;
using numbers::NumberModelScope;
using testing_support::extendedFromBits;
using testing_support::referenceIntFromText;
using testing_support::referenceRealToText;
using testing_support::referenceStrtold;

using testing_support::outcomeOf;

// The sign-and-exponent word of extendedFromBits.
std::uint16_t signExponent(bool negative, std::uint16_t biasedExponent) {
    return static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biasedExponent & 0x7FFFu));
}

// --- The references against the examples --------------------------------------------------------

TEST(ConversionReference, IntegerExamples) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } rows[] = {
        {" 150", 150},
        {"+150", 150},
        {"$96", 150},
        {"0x96", 150},
        {"x96", 150},
        {"0150", 150},
        {"150 ", std::nullopt},
        {"1.5e2", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"$FFFFFFFF", -1},
        {"$100000000", std::nullopt},
        {"$0FFFFFFFF", -1},
        {"", std::nullopt},
        {"\t150", std::nullopt},
        {"+-1", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"1,000", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(referenceIntFromText(row.text), row.value) << '"' << row.text << '"';
}

TEST(ConversionReference, RealTextExamples) {
    const struct {
        long double value;
        const char* text;
    } rows[] = {
        {0.5L, "0.5"},
        {-0.25L, "-0.25"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {1.5L, "1.5"},
        {1200, "1200"},
        {0.0001L, "0.0001"},
        {0.000099999L, "9.9999E-5"},
        {-0.00000025L, "-2.5E-7"},
        {123456789012345, "123456789012345"},
        {1e15L, "1E15"},
        {1234567890123456, "1.23456789012346E15"},
        {0, "0"},
        {std::numeric_limits<long double>::denorm_min(), "0"},
        // A tie at 18 digits goes to even (…500), whose 16th digit 5 then rounds up.
        {1000000000000004995.0L, "1.00000000000001E18"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(referenceRealToText(row.value, '.'), row.text) << row.text;
    EXPECT_EQ(referenceRealToText(-0.25L, ','), "-0,25");
}

TEST(ConversionReference, RealGrammarExamples) {
    using testing_support::referenceRealGrammar;
    for (const char* accepted : {" 60 ", "6e1", ".", "1E", "1E+", "1E-", ".5", "5.", "1e4999",
                                 "1e0000000004999", "+0.5e-3"})
        EXPECT_TRUE(referenceRealGrammar(accepted, '.')) << accepted;
    for (const char* rejected :
         {"", " ", "+", "e5", "1e49999", "1 e5", "- 1", "1..", "1e5.", "60,5", "1e5000"})
        EXPECT_FALSE(referenceRealGrammar(rejected, '.')) << rejected;
    EXPECT_TRUE(referenceRealGrammar("60,5", ','));
    EXPECT_EQ(referenceRealGrammar("-12.50e3", '.')->cText(), "-1250e1");
}

// The conversions' own example tables: every accepted text reads alike, every rejected one is
// refused; up to 19 digits and a scale of 27, where the reading is exact, to the same value.
TEST(ConversionReference, IntegerReadingAgreesWithTheConversionsExamples) {
    for (const auto& row : testing_support::kAcceptedIntegers)
        EXPECT_EQ(referenceIntFromText(row.text), row.expected) << row.name;
    for (const auto& row : testing_support::kRejectedIntegers)
        EXPECT_EQ(referenceIntFromText(row.text), std::nullopt) << row.name;
}

TEST(ConversionReference, RealGrammarAgreesWithTheConversionsExamples) {
    using testing_support::referenceRealGrammar;
    for (const auto& row : testing_support::kAcceptedReals) {
        const auto grammar = referenceRealGrammar(row.text, row.separator);
        ASSERT_TRUE(grammar) << row.name;
        if (grammar->significantDigits() <= 19 && std::llabs(grammar->scale) <= 27) {
            const long double value = referenceStrtold(grammar->cText());
            EXPECT_TRUE(value == row.expected && std::signbit(value) == std::signbit(row.expected))
                << row.name;
        }
    }
    // Refused for their form, or beyond the extended range.
    for (const auto& row : testing_support::kRejectedReals) {
        const auto grammar = referenceRealGrammar(row.text, row.separator);
        EXPECT_TRUE(!grammar || std::isinf(referenceStrtold(grammar->cText()))) << row.name;
    }
}

TEST(ConversionReference, RealTextAgreesWithTheConversionsExamples) {
    for (const auto& row : testing_support::kTexts) {
        EXPECT_EQ(referenceRealToText(row.value, '.'), row.withPoint) << row.name;
        EXPECT_EQ(referenceRealToText(row.value, ','), row.withComma) << row.name;
    }
}

// --- RealFromText ------------------------------------------------------------------------------

// A text of at most 19 significant digits and a scale of at most 27, in any of the forms the
// grammar allows, with the same number in the C library's syntax.
struct ExactCase {
    std::string text;
    std::string cText;
};

ExactCase randomExactText(std::mt19937_64& random, char separator) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
    std::string significant;
    const int shape = pick(8);
    const int count = shape == 0 ? 19 : shape == 1 ? 0 : 1 + pick(19);
    for (int d = 0; d < count; ++d) {
        const char digit = shape == 2 ? '9' : static_cast<char>('0' + pick(10));
        significant += d == 0 && digit == '0' ? '1' : digit;
    }
    std::string all = std::string(static_cast<std::size_t>(pick(4)), '0') + significant;
    if (all.empty())
        all = "0";
    const std::size_t split = static_cast<std::size_t>(pick(static_cast<int>(all.size()) + 1));
    const std::string integer = all.substr(0, split);
    const std::string fraction = all.substr(split);
    const int scale = pick(55) - 27;
    const int exponent = scale + static_cast<int>(fraction.size());

    std::string text(static_cast<std::size_t>(pick(3)), ' ');
    const int sign = pick(3);
    text += sign == 0 ? "" : sign == 1 ? "+" : "-";
    text += integer;
    if (!fraction.empty() || pick(2) == 0)
        text += separator + fraction;
    if (exponent != 0 || pick(2) == 0) {
        text += pick(2) == 0 ? 'E' : 'e';
        if (exponent < 0)
            text += '-';
        else if (pick(2) == 0)
            text += '+';
        text += std::string(static_cast<std::size_t>(pick(3)), '0') +
                std::to_string(exponent < 0 ? -exponent : exponent);
    }
    text += std::string(static_cast<std::size_t>(pick(3)), ' ');
    return {text, (sign == 2 ? "-" : "") + all + "e" + std::to_string(scale)};
}

TEST(RealFromTextProperties, EqualsTheCorrectlyRoundedValueUpTo19DigitsAndScale27) {
    NumberModelScope numberModel;
    std::mt19937_64 random(20260422);
    for (int trial = 0; trial < 40000; ++trial) {
        const char separator = trial % 2 == 0 ? '.' : ',';
        const ExactCase c = randomExactText(random, separator);
        const long double expected = referenceStrtold(c.cText);
        const long double actual = numbers::RealFromText(numberModel, c.text, separator).value();
        ASSERT_TRUE(actual == expected && std::signbit(actual) == std::signbit(expected))
            << '"' << c.text << "\" gives " << static_cast<double>(actual) << ", " << c.cText
            << " is " << static_cast<double>(expected);
    }
}

// --- RealToText --------------------------------------------------------------------------------

// Values from every part of the extended range, and values that sit on the roundings: 19-digit
// integers (exact in the 64-bit significand) that tie at 18 digits, and decimals whose 16th digit
// is 5 or 4 followed by nines.
long double randomValueForText(std::mt19937_64& random) {
    const bool negative = random() % 2 == 0;
    switch (random() % 4) {
    case 0: {
        const auto exponent = static_cast<std::uint16_t>(1 + random() % 32766);
        return extendedFromBits(random(), signExponent(negative, exponent));
    }
    case 1: {
        // 1e18 ≤ n < 1.8e19 ending in 5: the 19th digit is an exact tie.
        const std::uint64_t n =
            (1000000000000000000ull + random() % 17000000000000000000ull) / 10 * 10 + 5;
        return negative ? -static_cast<long double>(n) : static_cast<long double>(n);
    }
    case 2: {
        std::string digits;
        for (int d = 0; d < 15; ++d)
            digits += static_cast<char>('0' + (d == 0 ? 1 + random() % 9 : random() % 10));
        digits += random() % 2 == 0 ? "5" : "4999";
        const auto scale = static_cast<int>(random() % 9000) - 4500;
        return referenceStrtold((negative ? "-" : "") + digits + "e" + std::to_string(scale));
    }
    default: {
        // Near the bottom of the normal range, subnormals included.
        const auto exponent = static_cast<std::uint16_t>(random() % 3);
        const std::uint64_t significand = random() >> (random() % 64);
        return extendedFromBits(significand, signExponent(negative, exponent));
    }
    }
}

TEST(RealToTextProperties, AgreesWithFifteenDigitsCutFromEighteenCorrectlyRounded) {
    NumberModelScope numberModel;
    std::mt19937_64 random(4932);
    for (int trial = 0; trial < 40000; ++trial) {
        const long double value = randomValueForText(random);
        for (const char separator : {'.', ','}) {
            const std::string expected = referenceRealToText(value, separator);
            ASSERT_EQ(numbers::RealToText(Extended(value), separator), expected)
                << "value " << static_cast<double>(value) << ", separator " << separator;
        }
    }
}

// --- IntFromText -------------------------------------------------------------------------------

// Decimal and hexadecimal texts in every prefix form, many near the limits of the 32-bit range
// and of the eight hexadecimal digits, some spoilt by one stray character.
std::string randomIntegerText(std::mt19937_64& random) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
    static const char* const kPrefixes[] = {"", "", "", "$", "x", "X", "0x", "0X"};
    static const char* const kNearLimits[] = {
        "2147483647", "2147483648",  "2147483646", "4294967295", "4294967296",
        "9999999999", "10000000000", "FFFFFFFF",   "80000000",   "7FFFFFFF",
        "100000000",  "fffffffff",   "0"};
    std::string text(static_cast<std::size_t>(pick(3)), ' ');
    const int sign = pick(3);
    text += sign == 0 ? "" : sign == 1 ? "+" : "-";
    const std::string prefix = kPrefixes[pick(8)];
    text += prefix;
    const bool hexadecimal = !prefix.empty();
    text += std::string(static_cast<std::size_t>(pick(4) == 0 ? pick(12) : 0), '0');
    if (pick(3) == 0) {
        text += kNearLimits[pick(13)];
    } else {
        const int count = pick(11);
        for (int d = 0; d < count; ++d) {
            const int digit = pick(hexadecimal ? 16 : 10);
            text += static_cast<char>(digit < 10 ? '0' + digit
                                                 : (pick(2) == 0 ? 'a' : 'A') + digit - 10);
        }
    }
    if (pick(6) == 0) {
        static const char kStray[] = {' ', '\t', '+', '-', '.', ',', 'g', '$', 'x', 'e', '\0'};
        const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(text.size()) + 1));
        text.insert(at, 1, kStray[pick(11)]);
    }
    return text;
}

TEST(IntFromTextProperties, AgreesWithThePlainReading) {
    std::mt19937_64 random(65536);
    for (int trial = 0; trial < 60000; ++trial) {
        const std::string text = randomIntegerText(random);
        const std::optional<std::int32_t> expected = referenceIntFromText(text);
        const std::string expectedOutcome =
            expected ? "value " + std::to_string(*expected) : testing_support::integerFailure(text);
        ASSERT_EQ(outcomeOf([&] { return numbers::IntFromText(text); }), expectedOutcome)
            << '"' << text << '"';
    }
}

// Every 32-bit value written in decimal and as a hexadecimal pattern reads back as itself.
TEST(IntFromTextProperties, ReadsBackEveryValueItsWrittenFormsStandFor) {
    std::mt19937_64 random(2147483647);
    for (int trial = 0; trial < 20000; ++trial) {
        const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(random()));
        char hex[16];
        std::snprintf(hex, sizeof hex, "$%X", static_cast<std::uint32_t>(value));
        ASSERT_EQ(numbers::IntFromText(std::to_string(value)), value);
        ASSERT_EQ(numbers::IntFromText(hex), value) << hex;
        // The negated pattern is the two's-complement negation.
        ASSERT_EQ(numbers::IntFromText(std::string("-") + hex),
                  static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value)))
            << hex;
    }
}

} // namespace
