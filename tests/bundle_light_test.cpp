// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/bundle_light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "optics/band_table.h"

namespace {

// The bow of k reflections from the antisolar point, degrees, by the closed form of its ray:
// cos²α* = (n² − 1) ÷ (k(k + 2)), sin α* = n sin β*, deviation k·180° + 2α* − 2(k + 1)β*.
double bowOf(double n, int k) {
    const double alpha = std::acos(std::sqrt((n * n - 1) / (k * (k + 2))));
    const double beta = std::asin(std::sin(alpha) / n);
    const double deviation = k * std::numbers::pi + 2 * alpha - 2 * (k + 1) * beta;
    return std::abs(180 - std::fmod(deviation * 180 / std::numbers::pi, 360));
}

// Brightest just inside each band's primary bow, whose light bunches there; none of either
// bow's light between the two (the dark band), and per degree, so that the whole of it summed
// over the bins is the bundle's share of light that leaves after one or two reflections.
TEST(BundleLight, BrightestAtTheBowAndDarkBetweenTheBows) {
    passes::BundleView view;
    view.bands = {0, 6};
    view.orders = {1, 2};
    double told = 0;
    const std::optional<passes::BundleLight> light =
        passes::CountBundleLight(view, {}, [&](double share) {
            EXPECT_GE(share, told);
            told = share;
        });
    ASSERT_TRUE(light);
    EXPECT_DOUBLE_EQ(told, 1);
    for (std::size_t i = 0; i < 2; ++i) {
        const double n = static_cast<double>(optics::kBandTable[view.bands[i]].relativeIndex());
        const std::vector<passes::LightPoint> curve = light->curve(i);
        ASSERT_EQ(curve.size(), 1800u);
        const passes::LightPoint brightest = curve[light->brightestBin(i)];
        // Its bin holds the bow or lies just inside it.
        EXPECT_LE(brightest.skyAngle - 0.05, bowOf(n, 1));
        EXPECT_GT(brightest.skyAngle + 0.05, bowOf(n, 1) - 0.1);
        double whole = 0;
        for (const passes::LightPoint& point : curve) {
            whole += point.light * 0.1;
            if (point.skyAngle > bowOf(n, 1) + 0.05 && point.skyAngle < bowOf(n, 2) - 0.05) {
                EXPECT_EQ(point.light, 0) << point.skyAngle;
            }
        }
        // A few percent of the sunlight leaves after one reflection, about half as much after
        // two (Fresnel's reflectance of water, some 2 to 100 percent with the height).
        EXPECT_GT(whole, 0.03);
        EXPECT_LT(whole, 0.12);
    }
}

TEST(BundleLight, StopsWhenAsked) {
    passes::BundleView view;
    view.bands = {0};
    std::stop_source source;
    int told = 0;
    const std::optional<passes::BundleLight> light =
        passes::CountBundleLight(view, source.get_token(), [&](double) {
            if (++told == 3)
                source.request_stop();
        });
    EXPECT_FALSE(light);
    EXPECT_EQ(told, 3);
}

} // namespace
