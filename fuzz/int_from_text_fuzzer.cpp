// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// IntFromText on any bytes: the plain reference's value, or EConvertError whose message holds
// the exact text; and what leading and trailing blanks do to an accepted text.

#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "numbers/text_conversion.h"
#include "tests/support/conversion_reference.h"

namespace {

struct Reading {
    std::optional<std::int32_t> value;
    std::string message;
};

Reading read(const std::string& text) {
    Reading reading;
    try {
        reading.value = numbers::IntFromText(text);
    } catch (const numbers::EConvertError& failure) {
        reading.message = failure.what();
    }
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::require;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Reading reading = read(text);
    require(reading.value == testing_support::referenceIntFromText(text),
            "the value, or the failure, of the plain reading", text);
    if (!reading.value) {
        require(reading.message == testing_support::integerFailure(text),
                "the message is the format with the exact text", text);
        return 0;
    }
    require(read("  " + text).value == reading.value, "leading blanks are skipped", text);
    require(!read(text + " ").value, "a trailing blank fails", text);
    require(read(std::to_string(*reading.value)).value == reading.value,
            "the value written in decimal reads back", text);
    return 0;
}
