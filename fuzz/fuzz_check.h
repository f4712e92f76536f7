// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the fuzz targets share: a property check that makes a broken property a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzing {

// The input with every byte outside printable ASCII as \xHH, for the report.
inline std::string printable(std::string_view bytes) {
    std::string out;
    for (const unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

// A broken property ends the run as a crash would, so that libFuzzer keeps the input.
inline void require(bool holds, std::string_view property, std::string_view input) {
    if (holds)
        return;
    std::fprintf(stderr, "\nBroken property: %.*s\nInput text: \"%s\"\n",
                 static_cast<int>(property.size()), property.data(), printable(input).c_str());
    std::abort();
}

} // namespace fuzzing
