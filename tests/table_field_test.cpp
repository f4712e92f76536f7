// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// One field of a CSV or TSV table, as RFC 4180 (section 2, rules 5 to 7) quotes it.

#include "passes/table_field.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TableField, QuotedWhereTheSeparatorAQuoteOrALineBreakIsInside) {
    struct Row {
        const char* text;
        char between;
        bool quoted;
        const char* field;
    };
    const Row rows[] = {
        {"0.5", ',', false, "0.5"},
        {"", ',', false, ""},
        {"0,5", ',', false, "\"0,5\""},
        {"0\"5", ',', false, "\"0\"\"5\""},
        {"\"", ',', false, "\"\"\"\""},
        {"a\r\nb", ',', false, "\"a\r\nb\""},
        {"a\nb", ',', false, "\"a\nb\""},
        {"a\rb", ',', false, "\"a\rb\""},
        // Asked for: a failure's message is always quoted, even when empty.
        {"Overflow", ',', true, "\"Overflow\""},
        {"", ',', true, "\"\""},
        // A TSV field: the tab parts fields, a comma is plain text.
        {"0,5", '\t', false, "0,5"},
        {"a\tb", '\t', false, "\"a\tb\""},
        {"0\"5", '\t', false, "\"0\"\"5\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::string out = "x,";
        passes::AppendField(out, row.text, row.between, row.quoted);
        EXPECT_EQ(out, std::string("x,") + row.field);
    }
}

} // namespace
