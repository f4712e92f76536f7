// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// One field of a CSV or TSV table, quoted as RFC 4180 quotes it, for every table the program
// writes or copies.
#pragma once

#include <string>
#include <string_view>

namespace passes {

// Whether `c` inside a field makes it need quotes in a table whose fields `between` parts (','
// for CSV, '\t' for TSV): the separator itself, a quote or a line break.
constexpr bool NeedsQuotes(char c, char between) {
    return c == between || c == '"' || c == '\r' || c == '\n';
}

// Appends `text` as one field: in quotes, with every quote inside doubled, when a character of
// it needs quotes or `quoted` asks for them; as it is otherwise. Never fails.
void AppendField(std::string& out, std::string_view text, char between = ',', bool quoted = false);

} // namespace passes
