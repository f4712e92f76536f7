// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers/decimal_steps.h"

#include <cstdint>
#include <string>

#include "numbers/text_conversion.h"

namespace numbers {

namespace {

// Places of a value, counted from its largest digit to its smallest: 10^37 bounds the units of
// every angle, and twice that bounds a difference, both far inside 128 bits.
constexpr int kMostPlaces = 37;
// Angles beyond this many would not be written in any useful time.
constexpr std::uint64_t kMostAngles = 1'000'000'000'000;
// Exponents beyond this cannot fit the places anyway; reading stops growing there.
constexpr std::int64_t kExponentCap = 1'000'000;

// ±digits · 10^exponent, with neither leading nor trailing zeros in `digits` (none at all for
// zero).
struct ExactDecimal {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

// The exact value of a text that RealFromText has read, so of the form
// [blanks][sign][digits][separator digits][E[sign]digits][blanks].
ExactDecimal readExact(std::string_view text, char decimalSeparator) {
    ExactDecimal value;
    std::size_t at = text.find_first_not_of(' ');
    const auto next = [&](char c) { return at < text.size() && text[at] == c; };
    if (next('+') || next('-'))
        value.negative = text[at++] == '-';
    std::int64_t fractionDigits = 0;
    for (bool fraction = false;; ++at) {
        if (at < text.size() && isDecimalDigit(text[at])) {
            value.digits += text[at];
            fractionDigits += fraction ? 1 : 0;
        } else if (!fraction && next(decimalSeparator)) {
            fraction = true;
        } else {
            break;
        }
    }
    std::int64_t exponent = 0;
    if (next('E') || next('e')) {
        ++at;
        bool negativeExponent = false;
        if (next('+') || next('-'))
            negativeExponent = text[at++] == '-';
        for (; at < text.size() && isDecimalDigit(text[at]); ++at)
            if (exponent < kExponentCap)
                exponent = exponent * 10 + (text[at] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    value.exponent = exponent - fractionDigits;
    value.digits.erase(0, value.digits.find_first_not_of('0'));
    const std::size_t last = value.digits.find_last_not_of('0');
    value.exponent += static_cast<std::int64_t>(value.digits.size() - (last + 1));
    value.digits.erase(last + 1);
    if (value.digits.empty())
        value = ExactDecimal{};
    return value;
}

ExactDecimal readBound(std::string_view text, char decimalSeparator) {
    try {
        numbers::NumberModelScope numberModel;
        numbers::RealFromText(numberModel, text, decimalSeparator);
    } catch (const numbers::EConvertError& failure) {
        throw DecimalStepsError(failure.what());
    }
    return readExact(text, decimalSeparator);
}

// digits · 10^(exponent + scale) as units at the scale, which the caller has checked to fit.
__int128 unitsAt(const ExactDecimal& value, int scale) {
    __int128 units = 0;
    for (const char c : value.digits)
        units = units * 10 + (c - '0');
    for (std::int64_t place = 0; place < value.exponent + scale; ++place)
        units *= 10;
    return value.negative ? -units : units;
}

// The decimal digits of a magnitude below 10^38; 64-bit division where it fits, as it does for
// every angle of a usual sweep.
std::string digitsOf(unsigned __int128 magnitude) {
    char buffer[40];
    char* at = buffer + sizeof buffer;
    while (magnitude > UINT64_MAX) {
        *--at = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    }
    auto small = static_cast<std::uint64_t>(magnitude);
    do {
        *--at = static_cast<char>('0' + small % 10);
        small /= 10;
    } while (small != 0);
    return std::string(at, buffer + sizeof buffer);
}

} // namespace

DecimalSteps::DecimalSteps(std::string_view from, std::string_view to, std::string_view step,
                           char decimalSeparator)
    : separator_(decimalSeparator) {
    const ExactDecimal bounds[] = {readBound(from, decimalSeparator),
                                   readBound(to, decimalSeparator),
                                   readBound(step, decimalSeparator)};
    std::int64_t scale = 0, top = 0;
    for (const ExactDecimal& value : bounds)
        if (!value.digits.empty()) {
            scale = std::max(scale, -value.exponent);
            top = std::max(top, static_cast<std::int64_t>(value.digits.size()) + value.exponent);
        }
    if (top + scale > kMostPlaces)
        throw DecimalStepsError("FROM, TO and STEP span more than 37 decimal places, from the "
                                "largest digit to the smallest");
    scale_ = static_cast<int>(scale);
    from_ = unitsAt(bounds[0], scale_);
    const __int128 last = unitsAt(bounds[1], scale_);
    step_ = unitsAt(bounds[2], scale_);
    if (step_ == 0)
        throw DecimalStepsError("STEP must not be zero");
    const __int128 span = last - from_;
    if ((span < 0) != (step_ < 0) && span != 0)
        throw DecimalStepsError("STEP leads away from TO");
    const __int128 steps = span / step_;
    if (steps >= static_cast<__int128>(kMostAngles))
        throw DecimalStepsError("more than 10^12 angles from FROM to TO by STEP");
    count_ = static_cast<std::uint64_t>(steps) + 1;
}

std::string DecimalSteps::text(std::uint64_t index) const {
    const __int128 units = from_ + static_cast<__int128>(index) * step_;
    const auto magnitude = static_cast<unsigned __int128>(units < 0 ? -units : units);
    std::string digits = digitsOf(magnitude);
    if (digits.size() <= static_cast<std::size_t>(scale_))
        digits.insert(0, static_cast<std::size_t>(scale_) + 1 - digits.size(), '0');
    const std::size_t whole = digits.size() - static_cast<std::size_t>(scale_);
    const std::size_t end = std::max(digits.find_last_not_of('0') + 1, whole);
    std::string text = units < 0 ? "-" : "";
    text.append(digits, 0, whole);
    if (end > whole)
        text.append(1, separator_).append(digits, whole, end - whole);
    return text;
}

} // namespace numbers
