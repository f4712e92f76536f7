// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Slow, plainly written references for the three text conversions, for the property tests and
// the fuzzers. Each is written in another form than the conversion it checks (state tables where
// the conversion scans, the C library where it computes), so that the two cannot share a fault,
// and takes its numerical ground truth from the C library in the "C" locale.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <locale.h>

namespace testing_support {

// A failure's message as what() carries it: a C string, so it ends at the first NUL of the text.
inline std::string asCarried(const std::string& message) {
    return message.substr(0, message.find('\0'));
}

inline std::string integerFailure(std::string_view text) {
    return asCarried("'" + std::string(text) + "' is not a valid integer value");
}
inline std::string realFailure(std::string_view text) {
    return asCarried("'" + std::string(text) + "' is not a valid floating point value");
}

// What IntFromText reads from `text`, or nothing where it fails. The text is taken apart by a
// table of states over classes of characters, and the digits read by the C library.
std::optional<std::int32_t> referenceIntFromText(std::string_view text);

// A text that RealFromText's grammar accepts, taken apart: the number is
// (-1)^negative · digits · 10^scale, digits being every integer and fraction digit in order.
struct DecimalText {
    bool negative = false;
    std::string digits;
    std::int64_t scale = 0; // the written exponent less the number of fraction digits

    // The number in the C library's own syntax, for strtold.
    std::string cText() const {
        return (negative ? "-" : "") + (digits.empty() ? std::string("0") : digits) + "e" +
               std::to_string(scale);
    }
    // Digits from the first non-zero one to the end: what must fit the 64-bit significand.
    std::size_t significantDigits() const {
        const std::size_t first = digits.find_first_not_of('0');
        return first == std::string::npos ? 0 : digits.size() - first;
    }
};

// RealFromText's grammar: blanks, sign, digits, separator and digits, exponent, blanks, taken
// apart by a table of states over classes of characters (the separator being none of the other
// characters). Nothing where the text does not follow it; the range of the value is not judged
// here, but the exponent's digits are: three significant ones, or four below 5000 whose first
// three stand below 500.
std::optional<DecimalText> referenceRealGrammar(std::string_view text, char separator);

// Runs `body` with the "C" locale as this thread's locale, whatever the global one is.
template <typename Body> auto inCLocale(Body body) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = uselocale(cLocale);
    struct Restore {
        locale_t previous;
        ~Restore() { uselocale(previous); }
    } restore{previous};
    return body();
}

// The correctly rounded extended value of a number in the C library's syntax.
inline long double referenceStrtold(const std::string& cText) {
    return inCLocale([&] { return std::strtold(cText.c_str(), nullptr); });
}

// A sign, a digit string d1…dn (d1 ≠ 0, no trailing zero) and E, standing for 0.d1…dn · 10^E,
// written in the general format: fixed notation for -3 ≤ E ≤ 15, scientific otherwise.
inline std::string writeGeneral(bool negative, const std::string& digits, int e, char separator) {
    std::string text = negative ? "-" : "";
    const int n = static_cast<int>(digits.size());
    if (e >= -3 && e <= 15) {
        if (e >= 1) {
            for (int i = 0; i < e; ++i)
                text += i < n ? digits[static_cast<std::size_t>(i)] : '0';
            if (n > e)
                text += separator + digits.substr(static_cast<std::size_t>(e));
        } else {
            text += '0';
            text += separator;
            text += std::string(static_cast<std::size_t>(-e), '0') + digits;
        }
        return text;
    }
    text += digits[0];
    if (n > 1)
        text += separator + digits.substr(1);
    return text + "E" + std::to_string(e - 1);
}

// The 18 significant digits of a finite positive value as the C library prints them, correctly
// rounded (printf rounds to nearest, ties to even): digits d1…d18 and the exponent x of
// "d1.d2…d18e±x".
struct PrintedDigits {
    std::string digits;
    int exponent = 0;
};
inline PrintedDigits referencePrintedDigits(long double magnitude) {
    char printed[64];
    inCLocale([&] { return std::snprintf(printed, sizeof printed, "%.17Le", magnitude); });
    // "d.ddddddddddddddddde±x"
    PrintedDigits result;
    const char* p = printed;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            result.digits += *p;
    result.exponent = std::atoi(p + 1);
    return result;
}

// RealToText's rendering built from the C library's: 18 significant digits correctly rounded,
// then cut to 15 with a 16th digit of 5 or more rounding up.
inline std::string referenceRealToText(long double value, char separator) {
    if (value != value)
        return "NAN";
    if (value == std::numeric_limits<long double>::infinity())
        return "INF";
    if (value == -std::numeric_limits<long double>::infinity())
        return "-INF";
    const bool negative = value < 0;
    const long double magnitude = negative ? -value : value;
    if (magnitude < std::numeric_limits<long double>::min())
        return "0";
    const PrintedDigits printed = referencePrintedDigits(magnitude);
    std::string digits = printed.digits;
    int e = printed.exponent + 1;
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int d = 14;
        while (d >= 0 && digits[static_cast<std::size_t>(d)] == '9')
            digits[static_cast<std::size_t>(d--)] = '0';
        if (d < 0) {
            digits = "1";
            ++e;
        } else {
            ++digits[static_cast<std::size_t>(d)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return writeGeneral(negative, digits, e, separator);
}

} // namespace testing_support
