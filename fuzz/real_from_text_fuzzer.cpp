// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// RealFromText on any bytes. The first byte picks the separator ("," for a comma, anything else
// for "."); the rest is the text. The text is accepted exactly when it follows the grammar and
// its value is in the extended range; a refusal is EConvertError with the exact text in its
// message; the value is the correctly rounded one up to 19 significant digits and a scale of at
// most 27, and within the few roundings of the digit-by-digit reading beyond.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "numbers/text_conversion.h"
#include "tests/support/conversion_reference.h"

namespace {

using Limits = std::numeric_limits<long double>;

struct Reading {
    std::optional<long double> value;
    std::string message;
};

Reading read(const numbers::NumberModelScope& numberModel, const std::string& text,
             char separator) {
    Reading reading;
    try {
        reading.value = numbers::RealFromText(numberModel, text, separator).value();
    } catch (const numbers::EConvertError& failure) {
        reading.message = failure.what();
    }
    return reading;
}

bool sameValue(long double a, long double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// Digits beyond this many may overflow the running value before any scaling.
constexpr std::size_t kRunningValueDigits = 4933;
// Scales at or below this give zero whatever the digits.
constexpr std::int64_t kZeroScale = -5120;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::require;
    if (size == 0)
        return 0;
    const char separator = data[0] == ',' ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    numbers::NumberModelScope numberModel;
    const Reading reading = read(numberModel, text, separator);
    const std::optional<testing_support::DecimalText> grammar =
        testing_support::referenceRealGrammar(text, separator);
    const bool manyDigits = grammar && grammar->significantDigits() >= kRunningValueDigits;
    const long double reference =
        grammar && !manyDigits ? testing_support::referenceStrtold(grammar->cText()) : 0;

    if (!reading.value) {
        require(reading.message == testing_support::realFailure(text),
                "the message is the format with the exact text", text);
        // Only an out-of-range value fails a text of the grammar; the reading's roundings may
        // overflow a few units below the largest extended number.
        require(!grammar || manyDigits ||
                    (grammar->scale > kZeroScale &&
                     std::fabs(reference) > Limits::max() * (1 - 0x1p-58L)),
                "a text of the grammar fails only when its value is out of range", text);
    } else {
        const long double value = *reading.value;
        require(grammar.has_value(), "only a text of the grammar is accepted", text);
        require(std::isfinite(value), "the value is finite", text);
        if (grammar->scale <= kZeroScale) {
            require(value == 0 && std::signbit(value) == grammar->negative,
                    "a scale of -5120 or less gives zero", text);
        } else if (!manyDigits) {
            const std::size_t digits = grammar->significantDigits();
            if (digits <= 19 && std::llabs(grammar->scale) <= 27) {
                require(sameValue(value, reference), "correctly rounded up to 19 digits, scale 27",
                        text);
            } else {
                // Two roundings per digit beyond the 64-bit significand, three per scale factor
                // (its own, its table entry's, the reference's), and one into the subnormals.
                const long double bound =
                    std::fabs(reference) * static_cast<long double>(2 * digits + 16) * 0x1p-64L +
                    Limits::denorm_min();
                require(std::fabs(value - reference) <= bound,
                        "within the roundings of the reading", text);
                require(std::signbit(value) == grammar->negative, "the sign is the text's", text);
            }
        }
    }

    // Blanks around the text change nothing.
    const Reading padded = read(numberModel, "  " + text + " ", separator);
    require(padded.value.has_value() == reading.value.has_value() &&
                (!padded.value || sameValue(*padded.value, *reading.value)),
            "blanks around the text change nothing", text);
    // A minus sign in front negates what the text reads as.
    if (!text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == separator)) {
        const Reading negated = read(numberModel, "-" + text, separator);
        require(negated.value.has_value() == reading.value.has_value() &&
                    (!negated.value || sameValue(*negated.value, -*reading.value)),
                "a minus sign negates", text);
    }
    return 0;
}
