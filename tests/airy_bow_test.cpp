// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "waves/airy_bow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "waves/mie.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;

double sizeParameter(double radiusUm, double wavelengthUm) {
    return 2 * std::numbers::pi * radiusUm / wavelengthUm;
}

TEST(AiryBow, PrimaryMaximumAndSupernumeraries) {
    // Water, n = 1.333, in light of 550 nm: the bow's maximum and its first two supernumeraries,
    // in degrees from the antisolar point, from Ai²(−ζ)'s maxima at ζ = 1.01879, 3.24820, 4.82010.
    struct Row {
        double radiusUm;
        double maxima[3];
    };
    for (const Row& row :
         {Row{100, {41.171, 39.186, 37.786}}, Row{1000, {41.883, 41.455, 41.153}}}) {
        const waves::AiryBow bow(1.333, 1, sizeParameter(row.radiusUm, 0.55));
        for (int fringe = 0; fringe < 3; ++fringe) {
            EXPECT_NEAR(bow.maximumAngle(fringe) / kDegree, row.maxima[fringe], 0.005)
                << row.radiusUm << " µm, fringe " << fringe;
            const double zeta[] = {1.01879, 3.24820, 4.82010};
            EXPECT_NEAR(bow.zeta(bow.maximumAngle(fringe)), zeta[fringe], 5e-6);
        }
    }
}

TEST(AiryBow, TheBrightSideIsInsideThePrimaryAndOutsideTheSecondary) {
    const double x = sizeParameter(500, 0.55);
    const waves::AiryBow primary(1.333, 1, x);
    const waves::AiryBow secondary(1.333, 2, x);
    EXPECT_NEAR(primary.rainbowAngle() / kDegree, 42.078, 0.001);
    EXPECT_NEAR(secondary.rainbowAngle() / kDegree, 50.891, 0.001);
    EXPECT_LT(primary.maximumAngle(0), primary.rainbowAngle());
    EXPECT_GT(secondary.maximumAngle(0), secondary.rainbowAngle());
    // Dark beyond each bow's ray: Alexander's band between them.
    const double dark = 46 * kDegree;
    EXPECT_LT(primary.intensity(dark).perpendicular,
              1e-6 * primary.intensity(primary.maximumAngle(0)).perpendicular);
    EXPECT_LT(secondary.intensity(dark).perpendicular,
              1e-6 * secondary.intensity(secondary.maximumAngle(0)).perpendicular);
    // The internal reflection of the primary's ray is near Brewster's angle: p is far weaker.
    const waves::PolarisedIntensity peak = primary.intensity(primary.maximumAngle(0));
    EXPECT_LT(peak.parallel, 0.1 * peak.perpendicular);
}

TEST(AiryBow, MeetsGeometricOpticsFarIntoTheBrightSide) {
    // A quarter degree inside the primary of a sphere so large that many fringes lie between there
    // and the bow, the fringes' average equals the two geometric rays' intensities, found here
    // from the ray paths themselves, to the per cent by which the parabola near the rainbow ray
    // departs from the true curve that far.
    const double n = 1.333;
    const double x = 1e7;
    const waves::AiryBow bow(n, 1, x);
    const double target = bow.rainbowAngle() - 0.25 * kDegree;
    // The two angles of incidence whose rays leave at `target`, by bisection on the deviation.
    const auto fromAntisolar = [n](double i) {
        return std::numbers::pi - (std::numbers::pi + 2 * i - 4 * std::asin(std::sin(i) / n));
    };
    const auto solve = [&](double low, double high) {
        for (int step = 0; step < 100; ++step) {
            const double middle = (low + high) / 2;
            ((fromAntisolar(middle) < target) == (fromAntisolar(low) < target) ? low : high) =
                middle;
        }
        return (low + high) / 2;
    };
    const double iRainbow = std::acos(std::sqrt((n * n - 1) / 3));
    double geometric = 0;
    for (double i : {solve(0, iRainbow), solve(iRainbow, std::numbers::pi / 2)}) {
        const double cosI = std::cos(i), cosR = std::sqrt(1 - std::sin(i) * std::sin(i) / (n * n));
        const double rs = (cosI - n * cosR) / (cosI + n * cosR);
        const double epsilon = (1 - rs * rs) * (1 - rs * rs) * rs * rs;
        const double h = 1e-7;
        const double slope = (fromAntisolar(i + h) - fromAntisolar(i - h)) / (2 * h);
        geometric += x * x * epsilon * std::sin(i) * cosI / (std::sin(target) * std::abs(slope));
    }
    // Ai² averaged over many fringes around the target.
    double sum = 0;
    const int samples = 20000;
    for (int k = 0; k < samples; ++k)
        sum += bow.intensity(target + (k - samples / 2) * 0.02 * kDegree / samples).perpendicular;
    EXPECT_NEAR(sum / samples / geometric, 1, 0.01);
}

TEST(AiryBow, MieMaximaNearTheBowLieWithinATenthOfADegreeOfAirys) {
    // Perpendicular polarisation, for drops from 0.25 mm: the bow's maximum and two
    // supernumeraries, each Mie's largest |S1|² within a quarter degree of Airy's.
    for (const double radiusUm : {250.0, 600.0, 1000.0}) {
        const double x = sizeParameter(radiusUm, 0.55);
        const waves::AiryBow bow(1.333, 1, x);
        const waves::MieSphere sphere({1.333, 0}, x);
        for (int fringe = 0; fringe < 3; ++fringe) {
            const double airy = bow.maximumAngle(fringe);
            std::vector<double> angles;
            for (int k = -125; k <= 125; ++k)
                angles.push_back(std::numbers::pi - (airy + k * 0.002 * kDegree));
            std::vector<waves::MieAmplitudes> s(angles.size());
            sphere.amplitudes(angles, s);
            std::size_t brightest = 0;
            for (std::size_t k = 0; k < s.size(); ++k)
                if (std::norm(s[k].s1) > std::norm(s[brightest].s1))
                    brightest = k;
            EXPECT_NEAR((std::numbers::pi - angles[brightest]) / kDegree, airy / kDegree, 0.1)
                << radiusUm << " µm, fringe " << fringe;
        }
    }
}

TEST(AiryBow, RefusesWhatItDoesNotModel) {
    EXPECT_THROW(waves::AiryBow(1.0, 1, 100), std::invalid_argument);
    EXPECT_THROW(waves::AiryBow(1.333, 3, 100), std::invalid_argument);
    EXPECT_THROW(waves::AiryBow(1.333, 1, 0), std::invalid_argument);
    EXPECT_THROW(waves::AiryBow(1.333, 1, std::nan("")), std::invalid_argument);
}

} // namespace
