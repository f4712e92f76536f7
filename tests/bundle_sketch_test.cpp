// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/bundle_sketch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "optics/band_table.h"

namespace {

using passes::BundleSketch;
using passes::BundleView;
using passes::SketchPoint;

BundleView viewOf(std::vector<std::size_t> bands, std::vector<int> orders, std::uint64_t rays) {
    BundleView view;
    view.bands = std::move(bands);
    view.orders = std::move(orders);
    view.rayCount = rays;
    return view;
}

// Where on the drop's surface a point at this polar angle (radians, anticlockwise from the
// sun's direction of travel, +x) lies in the picture, whose y runs downwards.
SketchPoint onSurface(const BundleSketch& sketch, double polar) {
    return {sketch.centre.x + sketch.dropRadius * std::cos(polar),
            sketch.centre.y - sketch.dropRadius * std::sin(polar)};
}

// Each ray by Snell's law alone: it enters at the height sin a = (2r + 1) ÷ 2N on the side the
// sun shines from, each chord inside is isosceles with base angles β (sin a = n sin β), so each
// turns the polar angle back by 180° − 2β, and it leaves turned clockwise from the sun's
// direction by the deviation k·180° + 2a − 2(k + 1)β, k the reflections.
TEST(BundleSketch, RaysFollowSnellsLawFromTheEdgeToTheDropAndOutAgain) {
    const BundleView view = viewOf({0, 6}, {1, 2}, 9);
    const BundleSketch sketch = passes::SketchBundle(view, 400, 300);
    ASSERT_EQ(sketch.dropRadius, 108); // 0.36 of the lesser side
    ASSERT_EQ(sketch.rays.size(), 2u * 2u * 9u);
    ASSERT_EQ(sketch.sunlight.size(), 9u);
    std::size_t i = 0;
    for (const std::size_t band : view.bands)
        for (const int order : view.orders)
            for (std::uint64_t ray = 0; ray < view.rayCount; ++ray, ++i) {
                const passes::SketchRay& drawn = sketch.rays[i];
                ASSERT_EQ(drawn.band, band);
                ASSERT_EQ(drawn.order, order);
                ASSERT_EQ(drawn.path.size(), static_cast<std::size_t>(order) + 3);
                const double height = (2.0 * ray + 1) / (2.0 * view.rayCount);
                const double a = std::asin(height);
                const double beta = std::asin(
                    height / static_cast<double>(optics::kBandTable[band].relativeIndex()));
                // The sunlight from the picture's left edge, level, to the entry only.
                const std::array<SketchPoint, 2>& sunlight = sketch.sunlight[ray];
                EXPECT_DOUBLE_EQ(sunlight[0].x, 0);
                EXPECT_NEAR(sunlight[0].y, sunlight[1].y, 1e-9);
                EXPECT_NEAR(sunlight[1].x, drawn.path[0].x, 1e-9);
                EXPECT_NEAR(sunlight[1].y, drawn.path[0].y, 1e-9);
                double polar = std::numbers::pi - a;
                for (int point = 0; point <= order + 1; ++point) {
                    const SketchPoint expected = onSurface(sketch, polar);
                    EXPECT_NEAR(drawn.path[point].x, expected.x, 1e-6) << i << " " << point;
                    EXPECT_NEAR(drawn.path[point].y, expected.y, 1e-6) << i << " " << point;
                    polar -= std::numbers::pi - 2 * beta;
                }
                // Out to the picture's edge, in the deviated direction.
                const SketchPoint last = drawn.path.back();
                EXPECT_TRUE(std::abs(last.x) < 1e-6 || std::abs(last.x - 400) < 1e-6 ||
                            std::abs(last.y) < 1e-6 || std::abs(last.y - 300) < 1e-6);
                const SketchPoint exit = drawn.path[order + 1];
                const double travel = std::atan2(-(last.y - exit.y), last.x - exit.x);
                const double deviation = order * std::numbers::pi + 2 * a - 2 * (order + 1) * beta;
                EXPECT_NEAR(std::remainder(travel + deviation, 2 * std::numbers::pi), 0, 1e-6) << i;
            }
}

TEST(BundleSketch, TheDropIsFittedToThePictureAndEveryRayStaysInIt) {
    for (const auto& [width, height] : {std::pair{400, 400}, {120, 640}, {1000, 500}, {3, 3}}) {
        const BundleSketch sketch = passes::SketchBundle(viewOf({3}, {1}, 30), width, height);
        EXPECT_EQ(sketch.dropRadius, std::max(1, static_cast<int>(0.36 * std::min(width, height))));
        for (const passes::SketchRay& ray : sketch.rays)
            for (const SketchPoint& p : ray.path) {
                EXPECT_GE(p.x, -1e-9);
                EXPECT_LE(p.x, width + 1e-9);
                EXPECT_GE(p.y, -1e-9);
                EXPECT_LE(p.y, height + 1e-9);
            }
    }
}

// A few rays are drawn solid; 200 of every band and both bows, thin and faint enough that the
// drop shows through where they lie over one another.
TEST(BundleSketch, CrowdedRaysAreThinnerAndFainter) {
    const BundleSketch few = passes::SketchBundle(viewOf({0}, {1}, 5), 400, 400);
    EXPECT_DOUBLE_EQ(few.opacity, 1);
    EXPECT_DOUBLE_EQ(few.strokeWidth, 1.5);
    const BundleSketch many =
        passes::SketchBundle(viewOf({0, 1, 2, 3, 4, 5, 6}, {1, 2}, 200), 400, 400);
    EXPECT_LT(many.strokeWidth, few.strokeWidth);
    EXPECT_LE(many.opacity, 0.1);
    // Over the sunlight's side, 200 lines across 144 pixels: what one pixel's height holds of
    // them covers it at most about two thirds, and the drop's outline shows through.
    const double perPixel = 200.0 / many.dropRadius;
    EXPECT_LE(1 - std::pow(1 - many.strokeWidth * many.sunlightOpacity, perPixel), 0.7);
}

} // namespace
