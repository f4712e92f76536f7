// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Records every point a band hands to plotPoint, in call order with its stroke, and gives them
// stroke by stroke.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "optics/ray_path.h"

namespace testing_support {

struct Point {
    std::int32_t x;
    std::int32_t y;
    friend bool operator==(Point, Point) = default;
};

struct PlottedPoint {
    optics::Stroke stroke;
    std::int32_t x;
    std::int32_t y;
    friend bool operator==(PlottedPoint, PlottedPoint) = default;
};

class PlotRecorder final : public optics::PlotObserver {
  public:
    void plotted(optics::Stroke stroke, std::int32_t x, std::int32_t y) override {
        points.push_back({stroke, x, y});
    }

    // The points of stroke `number`, 1 to 7, in the order they came.
    std::vector<Point> stroke(int number) const {
        std::vector<Point> chosen;
        for (const PlottedPoint& p : points)
            if (static_cast<int>(p.stroke) == number)
                chosen.push_back({p.x, p.y});
        return chosen;
    }
    std::array<std::vector<Point>, 7> byStroke() const {
        std::array<std::vector<Point>, 7> strokes;
        for (int number = 1; number <= 7; ++number)
            strokes[number - 1] = stroke(number);
        return strokes;
    }
    std::array<std::size_t, 7> counts() const {
        std::array<std::size_t, 7> result{};
        for (const PlottedPoint& p : points)
            ++result.at(static_cast<std::size_t>(p.stroke) - 1);
        return result;
    }

    std::vector<PlottedPoint> points;
};

} // namespace testing_support
