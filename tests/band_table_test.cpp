// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/band_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

// The table as literal values: names, captions, draw colours as 0x00BBGGRR, and the relative
// indices as the doubles they round to. Formed in double instead of extended, the indices of
// Arancio, Verde and Blu would come out one unit in the last place too high.
TEST(BandTable, HoldsTheSevenBandsInTracingOrder) {
    struct Row {
        std::string_view key;
        std::string_view caption;
        std::uint32_t colour;
        double relativeIndex;
    };
    constexpr Row kRows[optics::kBandCount] = {
        {"Rosso", "Rosso", 0x000000FF, 1.3306114614532556},
        {"Arancio", "Arancione", 0x0000A0FF, 1.3316111695384947},
        {"Giallo", "Giallo", 0x0000FFFF, 1.3332107024748774},
        {"Verde", "Verde", 0x00008000, 1.3353100894538794},
        {"Blu", "Blu", 0x00FFFF00, 1.3376094180499294},
        {"Indaco", "Indaco", 0x00FF0000, 1.3408084839226946},
        {"Viola", "Viola", 0x00800080, 1.3444074330295555},
    };
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        const optics::Band& row = optics::kBandTable[band];
        SCOPED_TRACE(kRows[band].key);
        EXPECT_EQ(row.key, kRows[band].key);
        EXPECT_EQ(row.caption, kRows[band].caption);
        EXPECT_EQ(row.colour.bgr, kRows[band].colour);
        EXPECT_EQ(static_cast<double>(row.relativeIndex()), kRows[band].relativeIndex);
    }
}

} // namespace
