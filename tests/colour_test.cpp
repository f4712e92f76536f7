// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colour/colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "colour/cie_tables.h"

namespace {

using colour::Chromaticity;
using colour::kSampleCount;
using colour::LinearRgb;
using colour::Spectrum;
using colour::Srgb8;
using colour::Xyz;

Chromaticity chromaticityOf(const Spectrum& light) {
    return colour::chromaticity(colour::tristimulus(light)).value();
}

std::size_t sampleAt(int nm) {
    return static_cast<std::size_t>((nm - colour::kShortestWavelengthNm) /
                                    colour::kWavelengthStepNm);
}

TEST(CieTables, ReadAtTheirWavelengths) {
    // Values of the CIE 1931 2° observer and of D65 as CIE 15:2004 prints them.
    EXPECT_EQ(colour::sampleWavelengthNm(0), 380);
    EXPECT_EQ(colour::sampleWavelengthNm(kSampleCount - 1), 780);
    EXPECT_EQ(colour::kCie1931Observer[sampleAt(555)].Y, 1.0);
    EXPECT_EQ(colour::kCie1931Observer[sampleAt(600)].X, 1.0622);
    EXPECT_EQ(colour::kCie1931Observer[sampleAt(445)].Z, 1.7826);
    EXPECT_EQ(colour::kCie1931Observer[sampleAt(700)].Y, 0.004102);
    EXPECT_EQ(colour::kCieD65[sampleAt(560)], 1.0);
    EXPECT_EQ(colour::kCieD65[sampleAt(380)], 0.499755);
    EXPECT_EQ(colour::kCieD65[sampleAt(780)], 0.633828);
}

TEST(Colour, MonochromaticLightOnTheSpectrumLocus) {
    // The chromaticity coordinates of the spectrum locus of the 1931 observer, as CIE 15:2004
    // tabulates them to five decimals.
    struct Row {
        int nm;
        double x;
        double y;
    };
    const Row rows[] = {
        {400, 0.17334, 0.00480}, {450, 0.15664, 0.01771}, {500, 0.00817, 0.53842},
        {520, 0.07430, 0.83380}, {550, 0.30160, 0.69231}, {580, 0.51249, 0.48659},
        {600, 0.62704, 0.37249}, {700, 0.73469, 0.26531},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nm);
        Spectrum line{};
        line[sampleAt(row.nm)] = 1;
        const Chromaticity c = chromaticityOf(line);
        EXPECT_NEAR(c.x, row.x, 2e-5);
        EXPECT_NEAR(c.y, row.y, 2e-5);
    }
}

TEST(Colour, Sunlight) {
    // D65's white point, (0.3127, 0.3290) to the four decimals IEC 61966-2-1 gives it; the
    // table's sampling from 380 to 780 nm moves it by less than their rounding.
    const Chromaticity d65 = chromaticityOf(colour::sunlight(colour::SunSpectrum::D65));
    EXPECT_NEAR(d65.x, 0.3127, 5e-5);
    EXPECT_NEAR(d65.y, 0.3290, 5e-5);
    // Equal energy is white point E, (1/3, 1/3).
    const Chromaticity equal = chromaticityOf(colour::sunlight(colour::SunSpectrum::Equal));
    EXPECT_NEAR(equal.x, 1.0 / 3, 1e-5);
    EXPECT_NEAR(equal.y, 1.0 / 3, 1e-5);
    for (const auto sun : {colour::SunSpectrum::D65, colour::SunSpectrum::Equal})
        EXPECT_NEAR(colour::tristimulus(colour::sunlight(sun)).Y, 1, 1e-15);
    EXPECT_FALSE(colour::chromaticity(colour::tristimulus(Spectrum{})));
}

TEST(Colour, TenNanometreSamplingMovesTheChromaticityLittle) {
    // Every other sample, doubled, is the sum at 10 nm steps. The spectra: sunlight, and
    // sunlight through a soft edge and a band as wide as the sun's disc spreads the bow's
    // wavelengths (about 80 nm).
    const Spectrum d65 = colour::sunlight(colour::SunSpectrum::D65);
    const auto smoothStep = [](double u) {
        u = std::clamp(u, 0.0, 1.0);
        return u * u * (3 - 2 * u);
    };
    const auto edge = [&](double nm) { return smoothStep((nm - 560) / 80); };
    const auto band = [&](double nm) { return smoothStep(1 - std::abs(nm - 500) / 40); };
    const std::function<double(double)> filters[] = {[](double) { return 1.0; }, edge, band};
    for (std::size_t f = 0; f < std::size(filters); ++f) {
        SCOPED_TRACE(f);
        Spectrum fine{};
        Spectrum coarse{};
        for (std::size_t i = 0; i < kSampleCount; ++i) {
            fine[i] = d65[i] * filters[f](colour::sampleWavelengthNm(i));
            coarse[i] = i % 2 == 0 ? 2 * fine[i] : 0;
        }
        const Chromaticity a = chromaticityOf(fine);
        const Chromaticity b = chromaticityOf(coarse);
        EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), 0.005);
        EXPECT_GT(std::hypot(a.x - b.x, a.y - b.y), 0); // the coarse sum is not the fine one
    }
}

TEST(Colour, SrgbTransferFunction) {
    // IEC 61966-2-1's transfer function evaluated in 30 digits; 0.18, the photographers' middle
    // grey, is 118 of 255, and 0.2158605 is 128.
    const std::pair<double, double> points[] = {
        {0, 0},
        {0.001, 0.01292},
        {0.0031308, 0.040449936},
        {0.01, 0.0998528227341283},
        {0.18, 0.461356129500442},
        {0.2158605, 0.501960784191275},
        {0.5, 0.735356983052449},
        {1, 1},
    };
    for (const auto& [linear, encoded] : points)
        EXPECT_NEAR(colour::encodeSrgb(linear), encoded, 1e-14) << linear;
    // The two pieces meet where the standard joins them, and the standard's inverse undoes it.
    EXPECT_NEAR(colour::encodeSrgb(0.0031308), colour::encodeSrgb(std::nextafter(0.0031308, 1)),
                1e-7);
    for (double v = 0; v <= 1; v += 1.0 / 64) {
        const double e = colour::encodeSrgb(v);
        const double back = e <= 0.04045 ? e / 12.92 : std::pow((e + 0.055) / 1.055, 2.4);
        EXPECT_NEAR(back, v, 1e-15 + 1e-14 * v) << v;
    }
}

TEST(Colour, WhiteGreyAndBlackInEightBits) {
    const Xyz white = colour::tristimulus(colour::sunlight(colour::SunSpectrum::D65));
    EXPECT_EQ(colour::srgb8(white), (Srgb8{255, 255, 255}));
    const Xyz grey{0.18 * white.X, 0.18 * white.Y, 0.18 * white.Z};
    EXPECT_EQ(colour::srgb8(grey), (Srgb8{118, 118, 118}));
    EXPECT_EQ(colour::srgb8(Xyz{}), (Srgb8{0, 0, 0}));
    // The standard's primaries, from their chromaticities at their luminances.
    const auto fromChromaticity = [](double x, double y, double luminance) {
        return Xyz{x / y * luminance, luminance, (1 - x - y) / y * luminance};
    };
    EXPECT_EQ(colour::srgb8(fromChromaticity(0.64, 0.33, 0.2126)), (Srgb8{255, 0, 0}));
    EXPECT_EQ(colour::srgb8(fromChromaticity(0.30, 0.60, 0.7152)), (Srgb8{0, 255, 0}));
    EXPECT_EQ(colour::srgb8(fromChromaticity(0.15, 0.06, 0.0722)), (Srgb8{0, 0, 255}));
}

double luminance(const LinearRgb& c) {
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

// Differences between components keep their ratios under mixing with grey and under scaling:
// the hue that the gamut rule keeps.
void expectSameHue(const LinearRgb& a, const LinearRgb& b) {
    EXPECT_NEAR((a.r - a.g) * (b.r - b.b), (b.r - b.g) * (a.r - a.b), 1e-12);
}

TEST(Colour, GamutRule) {
    for (const LinearRgb inside :
         {LinearRgb{0.2, 0.5, 0.9}, LinearRgb{1, 0, 0}, LinearRgb{1, 1, 1}, LinearRgb{0, 0, 0.5}}) {
        const LinearRgb kept = colour::inGamut(inside);
        EXPECT_EQ(kept.r, inside.r);
        EXPECT_EQ(kept.g, inside.g);
        EXPECT_EQ(kept.b, inside.b);
    }

    // Below 0 only: lifted to 0 at the same luminance.
    const LinearRgb dim{0.6, 0.4, -0.1};
    const LinearRgb lifted = colour::inGamut(dim);
    EXPECT_NEAR(lifted.b, 0, 1e-15);
    EXPECT_NEAR(luminance(lifted), luminance(dim), 1e-15);
    EXPECT_LT(lifted.r, dim.r);
    expectSameHue(lifted, dim);

    // Above 1 only: scaled, the ratios kept.
    const LinearRgb scaled = colour::inGamut({1.5, 0.75, 0.3});
    EXPECT_NEAR(scaled.r, 1, 1e-15);
    EXPECT_NEAR(scaled.g, 0.5, 1e-15);
    EXPECT_NEAR(scaled.b, 0.2, 1e-15);

    // The bow's outer red, both at once: a full red, still red.
    const LinearRgb red{1.65, 0.45, -0.09};
    const LinearRgb shown = colour::inGamut(red);
    EXPECT_EQ(shown.r, 1);
    EXPECT_NEAR(shown.b, 0, 1e-15);
    EXPECT_GT(shown.g, 0);
    EXPECT_LT(shown.g, 0.45);
    expectSameHue(shown, red);

    // No luminance is black; too much is white.
    for (const LinearRgb dark : {LinearRgb{-0.1, -0.2, 0.5}, LinearRgb{0, 0, 0}}) {
        const LinearRgb black = colour::inGamut(dark);
        EXPECT_EQ(black.r + black.g + black.b, 0);
    }
    const LinearRgb glare = colour::inGamut({3, 3, 3});
    EXPECT_EQ(glare.r + glare.g + glare.b, 3);
}

} // namespace
