// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Records every point a band hands to plotPoint, stroke by stroke.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "optics/ray_path.h"

namespace testing_support {

struct Point {
    std::int32_t x;
    std::int32_t y;
    friend bool operator==(Point, Point) = default;
};

class PlotRecorder final : public optics::PlotObserver {
  public:
    void plotted(optics::Stroke stroke, std::int32_t x, std::int32_t y) override {
        strokes[static_cast<int>(stroke) - 1].push_back({x, y});
    }
    const std::vector<Point>& stroke(int number) const { return strokes.at(number - 1); }
    std::array<std::size_t, 7> counts() const {
        std::array<std::size_t, 7> result{};
        for (std::size_t i = 0; i < 7; ++i)
            result[i] = strokes[i].size();
        return result;
    }

    std::array<std::vector<Point>, 7> strokes;
};

} // namespace testing_support
