// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers/text_conversion.h"

#include "numbers/decimal_digits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include <langinfo.h>
#include <locale.h>

namespace numbers {

namespace {

// The message with the text in quotes; built by appending, which also keeps GCC 12 from a
// false -Wrestrict warning on chained string concatenation.
std::string quotedMessage(std::string_view text, std::string_view rest) {
    std::string message;
    message.reserve(text.size() + rest.size() + 2);
    message.append(1, '\'').append(text).append(1, '\'').append(rest);
    return message;
}

[[noreturn]] void failInteger(std::string_view text) {
    throw EConvertError(quotedMessage(text, " is not a valid integer value"));
}

[[noreturn]] void failReal(std::string_view text) {
    throw EConvertError(quotedMessage(text, " is not a valid floating point value"));
}

// The unsigned number that `digits` spell in `base`, all of them and nothing else, or false when
// they are empty, hold anything else or exceed 32 bits. from_chars takes no sign or prefix for an
// unsigned type, so a second sign or a blank fails here.
bool readUnsigned32(std::string_view digits, int base, std::uint32_t& value) {
    const char* const end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, base);
    return ec == std::errc() && ptr == end;
}

// The powers of ten that scale a real, each correctly rounded to extended by the compiler.
// 10^(|k| mod 32), 10^(32 (|k| div 32 mod 16)) and 10^(512 (|k| div 512)) for |k| < 5120.
constexpr std::array<long double, 32> kPowersOfTen = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
constexpr std::array<long double, 16> kPowersOfTen32 = {
    1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L};
constexpr std::array<long double, 10> kPowersOfTen512 = {
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};
constexpr std::int64_t kScaleLimit = 5120;

// value · 10^k, each factor applied with one extended rounding, smallest factor first; the order
// decides the last bit and must not change.
long double scaleByPowerOfTen(long double value, std::int64_t k) {
    const std::int64_t magnitude = k < 0 ? -k : k;
    if (magnitude >= kScaleLimit)
        return k > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
    const long double factors[] = {kPowersOfTen[magnitude % 32],
                                   kPowersOfTen32[magnitude / 32 % 16],
                                   kPowersOfTen512[magnitude / 512]};
    for (const long double factor : factors)
        value = k > 0 ? value * factor : value / factor;
    return value;
}

// Reads a text from left to right.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ == text_.size(); }
    bool nextIs(char c) const { return at_ < text_.size() && text_[at_] == c; }
    bool nextIsDigit() const { return at_ < text_.size() && isDecimalDigit(text_[at_]); }
    std::string_view rest() const { return text_.substr(at_); }

    void skip() { ++at_; }
    void skipBlanks() {
        while (nextIs(' '))
            ++at_;
    }
    // One sign, if the next character is one: true for a minus.
    bool readSign() {
        if (!nextIs('+') && !nextIs('-'))
            return false;
        return text_[at_++] == '-';
    }
    int readDigit() { return text_[at_++] - '0'; }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The digits of a real and its separator, formed digit by digit into `value`, each product and
// each sum rounded to the 64-bit significand that the number model sets: exact up to 19 digits,
// and the order must not change. False when there is neither a digit nor the separator.
bool readMantissa(Scanner& scan, char decimalSeparator, long double& value,
                  std::int64_t& fractionDigits) {
    bool readAny = false;
    while (scan.nextIsDigit()) {
        value = value * 10 + scan.readDigit();
        readAny = true;
    }
    if (scan.nextIs(decimalSeparator)) {
        readAny = true;
        scan.skip();
        while (scan.nextIsDigit()) {
            value = value * 10 + scan.readDigit();
            // Any count beyond the one that scales to zero scales to zero as well, so the count
            // stops there and cannot overflow however long the text.
            if (fractionDigits < 2 * kScaleLimit)
                ++fractionDigits;
        }
    }
    return readAny;
}

// "E" or "e", a sign and digits, each part optional after the letter; 0 without the letter.
std::int64_t readExponent(Scanner& scan) {
    if (!scan.nextIs('E') && !scan.nextIs('e'))
        return 0;
    scan.skip();
    const bool negative = scan.readSign();
    // Digits are taken while the exponent is below 500, so 4999 is the largest; a digit after
    // that is left over, and the text fails for it.
    std::int64_t exponent = 0;
    while (scan.nextIsDigit() && exponent < 500)
        exponent = exponent * 10 + scan.readDigit();
    return negative ? -exponent : exponent;
}

} // namespace

std::int32_t IntFromText(std::string_view text) {
    Scanner scan(text);
    scan.skipBlanks();
    const bool negative = scan.readSign();
    const std::string_view rest = scan.rest();
    std::uint32_t magnitude = 0;
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        // Any 32-bit pattern: nine significant hexadecimal digits exceed 32 bits and fail.
        if (!readUnsigned32(rest.substr(1), 16, magnitude))
            failInteger(text);
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        if (!readUnsigned32(rest.substr(2), 16, magnitude))
            failInteger(text);
    } else {
        if (!readUnsigned32(rest, 10, magnitude))
            failInteger(text);
        const std::uint32_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
        if (magnitude > limit)
            failInteger(text);
    }
    // Negation and the reading as signed are 32-bit two's complement, done unsigned so that
    // "-$80000000" wraps instead of overflowing.
    const std::uint32_t pattern = negative ? 0u - magnitude : magnitude;
    return static_cast<std::int32_t>(pattern);
}

Extended RealFromText(const NumberModelScope& /*numberModel*/, std::string_view text,
                      char decimalSeparator) {
    Scanner scan(text);
    scan.skipBlanks();
    const bool negative = scan.readSign();
    long double value = 0;
    std::int64_t fractionDigits = 0;
    if (!readMantissa(scan, decimalSeparator, value, fractionDigits))
        failReal(text);
    const std::int64_t exponent = readExponent(scan);
    scan.skipBlanks();
    if (!scan.atEnd())
        failReal(text);

    value = scaleByPowerOfTen(value, exponent - fractionDigits);
    if (negative)
        value = -value;
    if (std::isinf(value))
        failReal(text);
    return Extended(value);
}

namespace {

// The text of a value with no digits to show: not a number, the infinities, and zero for every
// magnitude below the normal range. Null for any other value.
const char* specialValueText(long double x) {
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    if (std::fabs(x) < std::numeric_limits<long double>::min())
        return "0";
    return nullptr;
}

// At most 15 significant digits d1d2…dn, d1 ≠ 0 and no trailing zero, and the decimal exponent
// E: the magnitude is about 0.d1d2…dn · 10^E.
struct FifteenDigits {
    char digits[15];
    int count = 0;
    int exponent = 0;
};

// From the 18 correctly rounded digits to at most 15: a 16th digit of 5 or more rounds up (a
// second rounding, not a correct rounding of the value), a carry out of the first digit leaves
// the single digit 1, and trailing zeros go.
FifteenDigits cutToFifteen(DecimalDigits eighteen) {
    constexpr std::uint64_t kFifteenDigitsEnd = 1000000000000000; // 10^15
    std::uint64_t kept = eighteen.digits / 1000 + (eighteen.digits % 1000 >= 500 ? 1 : 0);
    FifteenDigits number;
    // d.ddd · 10^x is 0.dddd · 10^(x + 1).
    number.exponent = eighteen.exponent + 1;
    if (kept == kFifteenDigitsEnd) {
        kept /= 10;
        ++number.exponent;
    }
    for (int i = 14; i >= 0; --i, kept /= 10)
        number.digits[i] = static_cast<char>('0' + kept % 10);
    number.count = 15;
    while (number.count > 1 && number.digits[number.count - 1] == '0')
        --number.count;
    return number;
}

// Writes the text into `out`, which holds 32 characters, and returns its length. Fixed notation
// for decimal exponents from -3 to 15, scientific ("2.5E-7") otherwise.
std::size_t layOut(bool negative, const FifteenDigits& number, char decimalSeparator, char* out) {
    char* at = out;
    if (negative)
        *at++ = '-';
    const int count = number.count;
    const int exponent = number.exponent;
    const char* const digits = number.digits;
    if (exponent >= 1 && exponent <= 15) {
        const int whole = std::min(exponent, count);
        at = std::copy(digits, digits + whole, at);
        at = std::fill_n(at, exponent - whole, '0');
        if (whole < count) {
            *at++ = decimalSeparator;
            at = std::copy(digits + whole, digits + count, at);
        }
    } else if (exponent <= 0 && exponent >= -3) {
        *at++ = '0';
        *at++ = decimalSeparator;
        at = std::fill_n(at, -exponent, '0');
        at = std::copy(digits, digits + count, at);
    } else {
        *at++ = digits[0];
        if (count > 1) {
            *at++ = decimalSeparator;
            at = std::copy(digits + 1, digits + count, at);
        }
        *at++ = 'E';
        at = std::to_chars(at, out + 32, exponent - 1).ptr;
    }
    return static_cast<std::size_t>(at - out);
}

} // namespace

std::string RealToText(Extended value, char decimalSeparator) {
    const long double x = value.value();
    if (const char* special = specialValueText(x))
        return special;
    const FifteenDigits number = cutToFifteen(eighteenDigits(std::fabs(x)));
    char text[32];
    return std::string(text, layOut(x < 0, number, decimalSeparator, text));
}

char UserDecimalSeparator() {
    // A locale object of its own, built from LC_ALL, LC_NUMERIC and LANG as the user set them;
    // the process's global locale is neither read nor changed.
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return '.';
    const char* const radix = nl_langinfo_l(RADIXCHAR, user);
    const char separator = radix != nullptr && std::strlen(radix) == 1 ? radix[0] : '.';
    freelocale(user);
    return separator;
}

} // namespace numbers
