// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/bundle_light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "optics/band_table.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// A band's primary rainbow ray by geometric optics in closed form: the height b* = sin α* with
// cos²α* = (n² − 1) ÷ 3, the bow 4β* − 2α* (degrees), and the curvature of the exit angle
// θ(b) = 4 asin(b ÷ n) − 2 asin b there, θ'' = 4b ÷ (n² − b²)^3/2 − 2b ÷ (1 − b²)^3/2.
struct ClosedForm {
    double height;
    double bow;
    double curvature;
    double light; // Fresnel's unpolarised light after one reflection, (1 − R)²·R per polarisation
};

ClosedForm primaryOf(std::size_t band) {
    const double n = static_cast<double>(optics::kBandTable[band].relativeIndex());
    const double alpha = std::acos(std::sqrt((n * n - 1) / 3));
    const double b = std::sin(alpha);
    const double beta = std::asin(b / n);
    const double cosA = std::cos(alpha);
    const double cosB = std::cos(beta);
    const double rs = std::pow((cosA - n * cosB) / (cosA + n * cosB), 2);
    const double rp = std::pow((n * cosA - cosB) / (n * cosA + cosB), 2);
    const double light = ((1 - rs) * (1 - rs) * rs + (1 - rp) * (1 - rp) * rp) / 2;
    const double curvature =
        4 * b / std::pow(n * n - b * b, 1.5) - 2 * b / std::pow(1 - b * b, 1.5);
    return {b, (4 * beta - 2 * alpha) / kDegree, curvature, light};
}

// Near the bow the light per unit of sky is C ÷ √Δθ: the heights b* ± √(2Δθ ÷ |θ''|) leave
// within Δθ inside it, so the bin of width w that ends at the bow holds the light of
// 2√(2w ÷ |θ''|) of the heights (θ and w in radians), times the height itself for the sphere.
// Each band's peak is that within 5 %: the seven peaks differ only as their light and
// curvature do, not as their bows fall against a bin's edge.
TEST(BundleLight, EveryPeakFollowsTheCausticsLaw) {
    passes::BundleView view;
    view.bands = {0, 1, 2, 3, 4, 5, 6};
    view.orders = {1};
    for (const optics::Weighting weighting :
         {optics::Weighting::Slice, optics::Weighting::Sphere}) {
        const std::optional<passes::BundleLight> light =
            passes::IntegrateBundleLight(view, weighting);
        ASSERT_TRUE(light);
        ASSERT_EQ(light->bands.size(), 7u);
        for (const passes::BandLight& band : light->bands) {
            const ClosedForm ray = primaryOf(band.band);
            const passes::LightBin& peak = band.bins[band.brightestBin()];
            // The peak's bin ends at the bow, and no light leaves beyond it.
            EXPECT_NEAR(peak.to, ray.bow, 1e-6) << band.band;
            EXPECT_EQ(&peak, &band.bins.back()) << band.band;
            const double width = (peak.to - peak.from) * kDegree;
            EXPECT_NEAR(peak.to - peak.from, 0.1, 0.0002);
            double expected = ray.light * 2 * std::sqrt(2 * width / std::abs(ray.curvature));
            if (weighting == optics::Weighting::Sphere)
                expected *=
                    ray.height / (2 * std::numbers::pi *
                                  (std::cos(peak.from * kDegree) - std::cos(peak.to * kDegree)));
            else
                expected /= peak.to - peak.from;
            EXPECT_NEAR(peak.light / expected, 1, 0.05) << band.band;
        }
    }
}

// Both bows: the primary's bins up to its bow, one bin of no light across the dark band, the
// secondary's from its bow out to the sun.
TEST(BundleLight, BothBowsEachOnTheirOwnSide) {
    passes::BundleView view;
    view.bands = {0, 6};
    view.orders = {2, 1};
    double told = 0;
    const std::optional<passes::BundleLight> light =
        passes::IntegrateBundleLight(view, optics::Weighting::Slice, {}, [&](double share) {
            EXPECT_GT(share, told);
            told = share;
        });
    ASSERT_TRUE(light);
    EXPECT_DOUBLE_EQ(told, 1);
    for (const passes::BandLight& band : light->bands) {
        const double bow = primaryOf(band.band).bow;
        std::size_t dark = 0;
        for (std::size_t bin = 1; bin < band.bins.size(); ++bin)
            EXPECT_NEAR(band.bins[bin].from, band.bins[bin - 1].to, 1e-9);
        for (std::size_t bin = 0; bin < band.bins.size(); ++bin)
            if (band.bins[bin].light == 0 && band.bins[bin].from > bow - 1e-6)
                dark = bin;
        ASSERT_GT(dark, 0u);
        EXPECT_NEAR(band.bins[dark].from, bow, 1e-6);
        EXPECT_GT(band.bins[dark].to, 50); // the secondary's bow, above 50°
        EXPECT_DOUBLE_EQ(band.bins.front().from, 0);
        EXPECT_DOUBLE_EQ(band.bins.back().to, 180);
        EXPECT_GT(band.bins[dark + 1].light, 0);
    }
    const std::string table = passes::LightTable(*light, ',');
    EXPECT_EQ(table.substr(0, table.find('\n')), "Banda\tDa (°)\tA (°)\tLuce per grado");
    EXPECT_EQ(table.substr(table.find('\n') + 1, 8), "Rosso\t0\t");
}

TEST(BundleLight, StopsWhenAsked) {
    passes::BundleView view;
    view.bands = {0, 1, 2};
    std::stop_source source;
    int told = 0;
    const std::optional<passes::BundleLight> light = passes::IntegrateBundleLight(
        view, optics::Weighting::Slice, source.get_token(), [&](double) {
            if (++told == 2)
                source.request_stop();
        });
    EXPECT_FALSE(light);
    EXPECT_EQ(told, 2);
}

} // namespace
