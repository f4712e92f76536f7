// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The inputs the window opens with: the edits' texts, the spin buttons' positions and ranges,
// and the size of the picture that a pass draws on. A pass without a window starts from the
// same inputs unless it is told others.
#pragma once

#include <cstdint>
#include <string_view>

namespace passes {

inline constexpr std::string_view kStartUpAngleText = "60";
inline constexpr std::string_view kStartUpRadiusText = "150";

// The spin buttons hold the numbers their edits show.
inline constexpr std::int32_t kStartUpAngle = 60;
inline constexpr std::int32_t kStartUpRadius = 150;
inline constexpr std::int32_t kMostAngle = 90;   // the angle's spin button stops here
inline constexpr std::int32_t kMostRadius = 300; // and the radius's here

// The picture at start-up: the window's client area less its 236 px panel.
inline constexpr std::int32_t kStartUpPictureWidth = 560;
inline constexpr std::int32_t kStartUpPictureHeight = 536;

namespace start_up_detail {
constexpr std::int32_t decimalValue(std::string_view text) {
    std::int32_t value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}
} // namespace start_up_detail

static_assert(start_up_detail::decimalValue(kStartUpAngleText) == kStartUpAngle);
static_assert(start_up_detail::decimalValue(kStartUpRadiusText) == kStartUpRadius);

} // namespace passes
