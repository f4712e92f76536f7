// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Geometric optics of a ray with one reflection inside the drop, in closed form and without the
// number model's roundings: what a drawn path's exit strokes are held against.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/plot_recorder.h"

namespace testing_support {

// A horizontal ray at the angle of incidence a (0 < a ≤ 90 degrees) enters a drop of radius R
// at the polar angle π − a, is refracted to sin β = sin a ÷ n, meets the back at 2β − a, and
// leaves at X, the polar angle 4β − a − π, along the line of slope tan(4β − 2a).
struct OneReflectionExit {
    long double x;
    long double y;
    long double exitSlope;   // the exit ray's line through X
    long double normalSlope; // the line through the centre and X
};

inline OneReflectionExit closedFormExit(long double alphaDegrees, long double n,
                                        long double radius) {
    constexpr long double kPi = 3.141592653589793238462643383279502884L;
    const long double a = alphaDegrees * kPi / 180;
    const long double beta = std::asin(std::sin(a) / n);
    const long double polar = 4 * beta - a - kPi;
    const long double x = radius * std::cos(polar), y = radius * std::sin(polar);
    return {x, y, std::tan(4 * beta - 2 * a), y / x};
}

// "" when every point lies within `tolerance` rows of the line through (x0, y0) with this
// slope, else the first that does not.
inline std::string offTheLine(const std::vector<Point>& points, long double slope, long double x0,
                              long double y0, long double tolerance) {
    if (points.empty())
        return "no points";
    for (const Point& p : points) {
        const long double row = y0 + slope * (p.x - x0);
        if (std::fabs(p.y - row) > tolerance)
            return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is " +
                   std::to_string(static_cast<double>(p.y - row)) + " rows off";
    }
    return "";
}

} // namespace testing_support
