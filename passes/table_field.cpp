// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/table_field.h"

namespace passes {

void AppendField(std::string& out, std::string_view text, char between, bool quoted) {
    // A plain loop: find_first_of searches the four characters once per character of the text.
    for (const char c : text)
        quoted = quoted || NeedsQuotes(c, between);
    if (!quoted) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace passes
