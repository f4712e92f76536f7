// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers/text_conversion.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include <locale.h>

#include <gtest/gtest.h>

#include "conversion_examples.h"

namespace numbers {
namespace {

using testing_support::kAcceptedIntegers;
using testing_support::kAcceptedReals;
using testing_support::kRejectedIntegers;
using testing_support::kRejectedReals;
using testing_support::kTexts;

using testing_support::outcomeOf;

// --- IntFromText -----------------------------------------------------------------------------

TEST(IntFromText, AcceptsDecimalAndHexadecimal) {
    for (const auto& row : kAcceptedIntegers)
        EXPECT_EQ(IntFromText(row.text), row.expected) << row.name;
}

TEST(IntFromText, RejectsEverythingElseWithTheTextInTheMessage) {
    for (const auto& row : kRejectedIntegers)
        EXPECT_EQ(outcomeOf([&] { IntFromText(row.text); }), row.message) << row.name;
}

TEST(IntFromText, ReadsTextsOfAnyLength) {
    EXPECT_EQ(IntFromText(std::string(100000, ' ') + "150"), 150);
    EXPECT_EQ(IntFromText(std::string(100000, '0') + "150"), 150);
    EXPECT_EQ(IntFromText("$" + std::string(100000, '0') + "96"), 150);
    EXPECT_EQ(outcomeOf([] { IntFromText(std::string(100000, '9')); }).size(),
              100000 + std::string_view("'' is not a valid integer value").size());
}

// --- RealFromText ----------------------------------------------------------------------------

TEST(RealFromText, ReadsTheNumberWithTheGivenSeparator) {
    NumberModelScope numberModel;
    for (const auto& row : kAcceptedReals) {
        const long double value = RealFromText(numberModel, row.text, row.separator).value();
        EXPECT_EQ(value, row.expected) << row.name;
        EXPECT_EQ(std::signbit(value), std::signbit(row.expected)) << row.name;
    }
}

TEST(RealFromText, RejectsMalformedAndOverflowingTextsWithTheTextInTheMessage) {
    NumberModelScope numberModel;
    for (const auto& row : kRejectedReals)
        EXPECT_EQ(outcomeOf([&] { RealFromText(numberModel, row.text, row.separator); }),
                  row.message)
            << row.name;
}

TEST(RealFromText, CoversTheWholeExtendedRange) {
    NumberModelScope numberModel;
    // Large but finite: accepted here, an overflow only later in the ray path.
    const long double large = RealFromText(numberModel, "1e400", '.').value();
    EXPECT_LT(std::fabs(large - 1e400L), 1e400L * 0x1p-62L);
    const long double top = RealFromText(numberModel, "1.18e4932", '.').value();
    EXPECT_LT(std::fabs(top - 1.18e4932L), 1.18e4932L * 0x1p-62L);

    // Below the normal range the result is subnormal, then zero, without failing.
    EXPECT_EQ(std::fpclassify(RealFromText(numberModel, "1e-4940", '.').value()), FP_SUBNORMAL);
    EXPECT_EQ(std::fpclassify(RealFromText(numberModel, "-2e-4950", '.').value()), FP_SUBNORMAL);
    EXPECT_EQ(RealFromText(numberModel, "1e-4952", '.').value(), 0);
}

TEST(RealFromText, ReadsTextsOfAnyLength) {
    NumberModelScope numberModel;
    EXPECT_EQ(RealFromText(numberModel, std::string(100000, '0') + "60,5", ',').value(), 60.5);
    EXPECT_EQ(
        RealFromText(numberModel, std::string(100000, ' ') + "60.5" + std::string(100000, ' '), '.')
            .value(),
        60.5);
    // So many fraction digits scale to zero; the count of them must not wrap.
    EXPECT_EQ(RealFromText(numberModel, "0." + std::string(1000000, '0') + "1", '.').value(), 0);
    EXPECT_EQ(std::fpclassify(
                  RealFromText(numberModel, "0." + std::string(4940, '0') + "1", '.').value()),
              FP_SUBNORMAL);
    // The running value itself overflows.
    const std::string huge = "1" + std::string(5000, '0');
    EXPECT_EQ(outcomeOf([&] { RealFromText(numberModel, huge, '.'); }),
              "'" + huge + "' is not a valid floating point value");
}

// Up to 19 digits and a scale of at most 27 the value is the correctly rounded one, which the C
// library's strtold gives in the "C" locale.
TEST(RealFromText, IsCorrectlyRoundedUpTo19DigitsAndScale27) {
    NumberModelScope numberModel;
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    ASSERT_NE(cLocale, static_cast<locale_t>(nullptr));
    std::mt19937_64 random(1969);
    for (int trial = 0; trial < 20000; ++trial) {
        const int count = 1 + static_cast<int>(random() % 19);
        std::string digits;
        for (int d = 0; d < count; ++d)
            digits += static_cast<char>('0' + random() % 10);
        const int integerDigits = static_cast<int>(random() % (count + 1));
        const int scale = static_cast<int>(random() % 55) - 27;
        const std::string sign = random() % 2 ? "-" : "";
        const std::string exponent = "e" + std::to_string(scale + (count - integerDigits));
        const std::string integer = digits.substr(0, integerDigits);
        const std::string fraction = digits.substr(integerDigits);

        const std::string withPoint = sign + integer + "." + fraction + exponent;
        const long double reference = strtold_l(withPoint.c_str(), nullptr, cLocale);
        EXPECT_EQ(RealFromText(numberModel, withPoint, '.').value(), reference) << withPoint;
        const std::string withComma = sign + integer + "," + fraction + exponent;
        EXPECT_EQ(RealFromText(numberModel, withComma, ',').value(), reference) << withComma;
    }
    freelocale(cLocale);
}

// --- RealToText ------------------------------------------------------------------------------

TEST(RealToText, WritesFifteenSignificantDigitsWithTheGivenSeparator) {
    NumberModelScope numberModel;
    for (const auto& row : kTexts) {
        EXPECT_EQ(RealToText(Extended(row.value), '.'), row.withPoint) << row.name;
        EXPECT_EQ(RealToText(Extended(row.value), ','), row.withComma) << row.name;
    }
}

// The window sets the process's locale from the environment at start-up; under Italian
// settings printf would write a comma, and the conversions must not follow it.
TEST(TextConversion, IgnoresTheGlobalLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr)
        GTEST_SKIP() << "the it_IT.UTF-8 locale is not installed";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 0.5);
    const std::string global = printed;
    std::string texts;
    long double read = 0;
    {
        NumberModelScope numberModel;
        texts = RealToText(Extended(-0.00000025L), '.') + " " +
                RealToText(Extended(1234567890123456.0L), '.') + " " +
                RealToText(Extended(std::numbers::pi_v<long double> / 4), '.');
        read = RealFromText(numberModel, "60.5", '.').value();
    }
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(global, "0,5") << "the locale does not use a comma";
    EXPECT_EQ(texts, "-2.5E-7 1.23456789012346E15 0.785398163397448");
    EXPECT_EQ(read, 60.5);
}

// --- UserDecimalSeparator --------------------------------------------------------------------

// Sets or unsets an environment variable for the life of the object.
class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            saved_ = old;
        set(value);
    }
    ~EnvironmentVariable() { set(saved_ ? saved_->c_str() : nullptr); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  private:
    void set(const char* value) {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

    const char* name_;
    std::optional<std::string> saved_;
};

struct SeparatorRow {
    const char* name;
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    char expected;
};

constexpr SeparatorRow kSeparators[] = {
    {"from LANG", nullptr, nullptr, "it_IT.UTF-8", ','},
    {"LC_NUMERIC before LANG", nullptr, "it_IT.UTF-8", "C", ','},
    {"LC_NUMERIC C before LANG", nullptr, "C", "it_IT.UTF-8", '.'},
    {"LC_ALL before the others", "it_IT.UTF-8", "C", "C", ','},
    {"LC_ALL C before the others", "C", "it_IT.UTF-8", "it_IT.UTF-8", '.'},
    {"nothing set", nullptr, nullptr, nullptr, '.'},
    {"unknown locale", "xx_XX.NOWHERE", nullptr, nullptr, '.'},
};

TEST(UserDecimalSeparator, FollowsTheUsersSettingsAndLeavesTheGlobalLocale) {
    const locale_t italian =
        newlocale(LC_NUMERIC_MASK, "it_IT.UTF-8", static_cast<locale_t>(nullptr));
    if (italian == static_cast<locale_t>(nullptr))
        GTEST_SKIP() << "the it_IT.UTF-8 locale is not installed";
    freelocale(italian);
    const std::string global = std::setlocale(LC_NUMERIC, nullptr);
    for (const SeparatorRow& row : kSeparators) {
        const EnvironmentVariable lcAll("LC_ALL", row.lcAll);
        const EnvironmentVariable lcNumeric("LC_NUMERIC", row.lcNumeric);
        const EnvironmentVariable lang("LANG", row.lang);
        EXPECT_EQ(UserDecimalSeparator(), row.expected) << row.name;
    }
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), global);
}

} // namespace
} // namespace numbers
