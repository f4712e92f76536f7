// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/conversion_reference.h"

#include <array>
#include <cstddef>
#include <string>

namespace testing_support {

namespace {

// The digits without their leading zeros.
std::string significant(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// --- Integers ----------------------------------------------------------------------------------

enum IntClass {
    kIntBlank,
    kIntSign,
    kIntZero,
    kIntDigit,
    kIntHexLetter,
    kIntX,
    kIntDollar,
    kIntOther
};

IntClass intClass(char c) {
    if (c == ' ')
        return kIntBlank;
    if (c == '+' || c == '-')
        return kIntSign;
    if (c == '0')
        return kIntZero;
    if (c >= '1' && c <= '9')
        return kIntDigit;
    if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
        return kIntHexLetter;
    if (c == 'x' || c == 'X')
        return kIntX;
    return c == '$' ? kIntDollar : kIntOther;
}

enum IntState { kLead, kSigned, kFirstZero, kDecimal, kHexPrefix, kHex, kIntReject };

// The state after each class of character, from each state: blanks, one sign, then decimal
// digits, or a prefix "$", "x", "X", "0x", "0X" and hexadecimal digits.
// clang-format off
constexpr std::array<std::array<IntState, 8>, 6> kIntTable{{
    //               blank       sign        '0'         '1'-'9'     'a'-'f'     'x' 'X'     '$'         other
    /* lead */      {kLead,      kSigned,    kFirstZero, kDecimal,   kIntReject, kHexPrefix, kHexPrefix, kIntReject},
    /* signed */    {kIntReject, kIntReject, kFirstZero, kDecimal,   kIntReject, kHexPrefix, kHexPrefix, kIntReject},
    /* first zero */{kIntReject, kIntReject, kDecimal,   kDecimal,   kIntReject, kHexPrefix, kIntReject, kIntReject},
    /* decimal */   {kIntReject, kIntReject, kDecimal,   kDecimal,   kIntReject, kIntReject, kIntReject, kIntReject},
    /* hex prefix */{kIntReject, kIntReject, kHex,       kHex,       kHex,       kIntReject, kIntReject, kIntReject},
    /* hex */       {kIntReject, kIntReject, kHex,       kHex,       kHex,       kIntReject, kIntReject, kIntReject},
}};
// clang-format on

} // namespace

std::optional<std::int32_t> referenceIntFromText(std::string_view text) {
    IntState state = kLead;
    bool negative = false;
    std::string digits;
    for (const char c : text) {
        const IntState next = kIntTable[state][intClass(c)];
        if (next == kIntReject)
            return std::nullopt;
        if (next == kSigned)
            negative = c == '-';
        // The "0" of a "0x" prefix was taken for a digit; a hexadecimal number starts afresh.
        if (next == kHexPrefix)
            digits.clear();
        else if (next != kLead && next != kSigned)
            digits += c;
        state = next;
    }
    if (state != kFirstZero && state != kDecimal && state != kHex)
        return std::nullopt;
    const std::string value = significant(digits);
    if (state == kHex) {
        // Any 32-bit pattern, negated in two's complement.
        if (value.size() > 8)
            return std::nullopt;
        const auto pattern =
            static_cast<std::uint32_t>(value.empty() ? 0 : std::stoul(value, nullptr, 16));
        return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    }
    if (value.size() > 10)
        return std::nullopt;
    const long long magnitude = value.empty() ? 0 : std::stoll(value);
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue < -2147483648LL || signedValue > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(signedValue);
}

// --- Reals -------------------------------------------------------------------------------------

namespace {

enum RealClass { kRealBlank, kRealSign, kRealDigit, kRealSeparator, kRealExponent, kRealOther };

RealClass realClass(char c, char separator) {
    if (c == ' ')
        return kRealBlank;
    if (c == '+' || c == '-')
        return kRealSign;
    if (c >= '0' && c <= '9')
        return kRealDigit;
    if (c == separator)
        return kRealSeparator;
    return c == 'E' || c == 'e' ? kRealExponent : kRealOther;
}

enum RealState {
    kBlanks,
    kSign,
    kWhole,
    kPoint,
    kFraction,
    kMark,
    kExponentSign,
    kExponent,
    kTrailing,
    kRealReject
};

// The state after each class of character, from each state. The number has a digit or the
// separator; an exponent mark may stand alone, or with a sign alone.
// clang-format off
constexpr std::array<std::array<RealState, 6>, 9> kRealTable{{
    //                  blank        sign           digit        separator    'E' 'e'      other
    /* blanks */       {kBlanks,     kSign,         kWhole,      kPoint,      kRealReject, kRealReject},
    /* sign */         {kRealReject, kRealReject,   kWhole,      kPoint,      kRealReject, kRealReject},
    /* whole */        {kTrailing,   kRealReject,   kWhole,      kPoint,      kMark,       kRealReject},
    /* point */        {kTrailing,   kRealReject,   kFraction,   kRealReject, kMark,       kRealReject},
    /* fraction */     {kTrailing,   kRealReject,   kFraction,   kRealReject, kMark,       kRealReject},
    /* mark */         {kTrailing,   kExponentSign, kExponent,   kRealReject, kRealReject, kRealReject},
    /* exponent sign */{kTrailing,   kRealReject,   kExponent,   kRealReject, kRealReject, kRealReject},
    /* exponent */     {kTrailing,   kRealReject,   kExponent,   kRealReject, kRealReject, kRealReject},
    /* trailing */     {kTrailing,   kRealReject,   kRealReject, kRealReject, kRealReject, kRealReject},
}};
// clang-format on

} // namespace

std::optional<DecimalText> referenceRealGrammar(std::string_view text, char separator) {
    DecimalText number;
    RealState state = kBlanks;
    std::int64_t fractionDigits = 0;
    bool negativeExponent = false;
    std::string exponentDigits;
    for (const char c : text) {
        const RealState next = kRealTable[state][realClass(c, separator)];
        if (next == kRealReject)
            return std::nullopt;
        if (next == kSign)
            number.negative = c == '-';
        else if (next == kWhole || next == kFraction)
            number.digits += c;
        else if (next == kExponentSign)
            negativeExponent = c == '-';
        else if (next == kExponent)
            exponentDigits += c;
        fractionDigits += next == kFraction;
        state = next;
    }
    if (state == kBlanks || state == kSign)
        return std::nullopt;
    const std::string exponent = significant(exponentDigits);
    if (exponent.size() > 4 || (exponent.size() == 4 && std::stoi(exponent.substr(0, 3)) >= 500))
        return std::nullopt;
    const std::int64_t written = exponent.empty() ? 0 : std::stoll(exponent);
    number.scale = (negativeExponent ? -written : written) - fractionDigits;
    return number;
}

} // namespace testing_support
