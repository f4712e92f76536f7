#include "optics/text_conversion.h"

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

namespace optics {
namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
constexpr long double kSmallestNormal = std::numeric_limits<long double>::min();
constexpr long double kLargest = std::numeric_limits<long double>::max();

// The message of the conversion's failure, or "(accepted)".
template <typename Conversion> std::string failureOf(Conversion conversion) {
    try {
        conversion();
    } catch (const EConvertError& failure) {
        return failure.what();
    }
    return "(accepted)";
}

// --- IntFromText -----------------------------------------------------------------------------

struct IntRow {
    const char* name;
    std::string_view text;
    std::int32_t expected;
};

constexpr IntRow kAcceptedIntegers[] = {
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

TEST(IntFromText, AcceptsDecimalAndHexadecimal) {
    for (const IntRow& row : kAcceptedIntegers)
        EXPECT_EQ(IntFromText(row.text), row.expected) << row.name;
}

struct RejectedRow {
    const char* name;
    std::string_view text;
    const char* message;
};

constexpr RejectedRow kRejectedIntegers[] = {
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

TEST(IntFromText, RejectsEverythingElseWithTheTextInTheMessage) {
    for (const RejectedRow& row : kRejectedIntegers)
        EXPECT_EQ(failureOf([&] { IntFromText(row.text); }), row.message) << row.name;
}

TEST(IntFromText, ReadsTextsOfAnyLength) {
    EXPECT_EQ(IntFromText(std::string(100000, ' ') + "150"), 150);
    EXPECT_EQ(IntFromText(std::string(100000, '0') + "150"), 150);
    EXPECT_EQ(IntFromText("$" + std::string(100000, '0') + "96"), 150);
    EXPECT_EQ(failureOf([] { IntFromText(std::string(100000, '9')); }).size(),
              100000 + std::string_view("'' is not a valid integer value").size());
}

// --- RealFromText ----------------------------------------------------------------------------

struct RealRow {
    const char* name;
    std::string_view text;
    char separator;
    long double expected;
};

constexpr RealRow kAcceptedReals[] = {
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

TEST(RealFromText, ReadsTheNumberWithTheGivenSeparator) {
    NumberModelScope numberModel;
    for (const RealRow& row : kAcceptedReals) {
        const long double value = RealFromText(numberModel, row.text, row.separator).value();
        EXPECT_EQ(value, row.expected) << row.name;
        EXPECT_EQ(std::signbit(value), std::signbit(row.expected)) << row.name;
    }
}

struct RejectedRealRow {
    const char* name;
    std::string_view text;
    char separator;
    const char* message;
};

constexpr RejectedRealRow kRejectedReals[] = {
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

TEST(RealFromText, RejectsMalformedAndOverflowingTextsWithTheTextInTheMessage) {
    NumberModelScope numberModel;
    for (const RejectedRealRow& row : kRejectedReals)
        EXPECT_EQ(failureOf([&] { RealFromText(numberModel, row.text, row.separator); }),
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
    EXPECT_EQ(failureOf([&] { RealFromText(numberModel, huge, '.'); }),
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

struct TextRow {
    const char* name;
    long double value;
    const char* withPoint;
    const char* withComma;
};

constexpr TextRow kTexts[] = {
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

TEST(RealToText, WritesFifteenSignificantDigitsWithTheGivenSeparator) {
    NumberModelScope numberModel;
    for (const TextRow& row : kTexts) {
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
} // namespace optics
