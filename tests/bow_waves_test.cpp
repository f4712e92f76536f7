// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/bow_waves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "optics/band_table.h"
#include "water/water.h"
#include "waves/airy_bow.h"
#include "waves/mie.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;

passes::BowWaves compute(double radiusUm, double wavelengthNm, unsigned jobs = 4) {
    const std::optional<passes::BowWaves> waves =
        passes::ComputeBowWaves(radiusUm, wavelengthNm, std::stop_token(), jobs);
    EXPECT_TRUE(waves);
    return *waves;
}

double waterIndex(double nm) {
    const numbers::NumberModelScope numberModel;
    return static_cast<double>(
        water::WaterRelativeIndex(numberModel, numbers::Extended(nm)).value());
}

TEST(BowWaves, MaximaAreAirysZerosOfAiPrimeAndMieFollowsThemForLargeDrops) {
    double lastBow = 0;
    double lastSpacing = 90;
    for (const double radiusUm : {10.0, 100.0, 250.0, 1000.0}) {
        const passes::BowWaves waves = compute(radiusUm, 550);
        const waves::AiryBow primary(waves.relativeIndex, 1, waves.sizeParameter);
        ASSERT_GE(waves.maxima.size(), 2u) << radiusUm;
        for (const passes::BowMaximum& maximum : waves.maxima) {
            EXPECT_NEAR(maximum.airyDegrees, primary.maximumAngle(maximum.fringe) / kDegree, 0.002)
                << radiusUm << " µm, fringe " << maximum.fringe;
            ASSERT_TRUE(maximum.mieDegrees);
            if (radiusUm >= 250 && maximum.fringe < 2) {
                EXPECT_NEAR(*maximum.mieDegrees, maximum.airyDegrees, 0.1)
                    << radiusUm << " µm, fringe " << maximum.fringe;
            }
        }
        for (std::size_t i = 0; i < waves.maxima.size(); ++i)
            EXPECT_EQ(waves.maxima[i].fringe, static_cast<int>(i));
        EXPECT_LT(waves.maxima[0].airyDegrees, waves.primaryBowDegrees);
        // As the drop grows the bow closes on the rainbow ray and its fringes close up.
        const double spacing = waves.maxima[0].airyDegrees - waves.maxima[1].airyDegrees;
        EXPECT_GT(waves.maxima[0].airyDegrees, lastBow);
        EXPECT_LT(spacing, lastSpacing);
        lastBow = waves.maxima[0].airyDegrees;
        lastSpacing = spacing;
    }
}

TEST(BowWaves, StripIsSunlightsColourByMieOneAngleAtATime) {
    // The reference: each angle's spectrum summed here from the Mie series one angle at a time,
    // the size parameter and the index formed from their definitions.
    const double radiusUm = 20;
    const passes::BowWaves waves = compute(radiusUm, 550);
    ASSERT_EQ(waves.strip.size(), passes::kWavesAngleCount);
    const colour::Spectrum sun = colour::sunlight(colour::SunSpectrum::D65);
    std::vector<waves::MieSphere> spheres;
    for (std::size_t sample = 0; sample < colour::kSampleCount; ++sample) {
        const double um = colour::sampleWavelengthNm(sample) / 1000.0;
        spheres.emplace_back(waves::RelativeIndex{waterIndex(um * 1000), 0},
                             2 * std::numbers::pi * radiusUm * 1.000292 / um);
    }
    std::vector<colour::Xyz> light;
    double brightest = 0;
    for (std::size_t angle = 0; angle < passes::kWavesAngleCount; ++angle) {
        const double scattering =
            std::numbers::pi - (20 + 0.02 * static_cast<double>(angle)) * kDegree;
        colour::Spectrum spectrum{};
        for (std::size_t sample = 0; sample < colour::kSampleCount; ++sample) {
            const waves::MieAmplitudes s = spheres[sample].amplitudes(scattering);
            const double um = colour::sampleWavelengthNm(sample) / 1000.0;
            spectrum[sample] = sun[sample] * (std::norm(s.s1) + std::norm(s.s2)) / 2 * um * um;
        }
        light.push_back(colour::tristimulus(spectrum));
        brightest = std::max(brightest, light.back().Y);
    }
    for (std::size_t angle = 0; angle < passes::kWavesAngleCount; ++angle) {
        const colour::Srgb8 expected = colour::srgb8(
            {light[angle].X / brightest, light[angle].Y / brightest, light[angle].Z / brightest});
        const colour::Srgb8 got = waves.strip[angle];
        ASSERT_LE(std::abs(got.r - expected.r), 1) << angle;
        ASSERT_LE(std::abs(got.g - expected.g), 1) << angle;
        ASSERT_LE(std::abs(got.b - expected.b), 1) << angle;
    }
}

TEST(BowWaves, TheSameOnAnyNumberOfThreads) {
    const passes::BowWaves one = compute(300, 480, 1);
    const passes::BowWaves many = compute(300, 480, 6);
    EXPECT_EQ(one.miePerpendicular, many.miePerpendicular);
    EXPECT_EQ(one.airyParallel, many.airyParallel);
    EXPECT_EQ(one.strip, many.strip);
    EXPECT_EQ(passes::BowWavesValuesTable(one, '.'), passes::BowWavesValuesTable(many, '.'));
}

TEST(BowWaves, AStopRequestEndsTheWorkAtTheNextPiece) {
    for (const unsigned jobs : {1u, 4u}) {
        std::stop_source stop;
        std::size_t calls = 0;
        const std::optional<passes::BowWaves> waves =
            passes::ComputeBowWaves(1000, 550, stop.get_token(), jobs, [&](std::size_t done) {
                ++calls;
                EXPECT_LE(done, passes::kBowWavesPieces);
                stop.request_stop();
            });
        EXPECT_FALSE(waves);
        // Each thread finishes the piece it holds, and takes no other.
        EXPECT_LE(calls, jobs) << jobs;
    }
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_FALSE(passes::ComputeBowWaves(1000, 550, stopped.get_token()));
}

TEST(BowWaves, ProgressCountsEveryPiece) {
    std::vector<std::size_t> seen;
    ASSERT_TRUE(passes::ComputeBowWaves(10, 550, std::stop_token(), 3,
                                        [&](std::size_t done) { seen.push_back(done); }));
    ASSERT_EQ(seen.size(), passes::kBowWavesPieces);
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], i + 1);
}

TEST(BowWaves, DropsBeyondMiesRangeKeepAiryAndSayWhy) {
    // 2 mm in violet light: x ≈ 33 000, past the 25 000 the series holds.
    const passes::BowWaves waves = compute(2000, 380);
    ASSERT_TRUE(waves.mieMissing);
    EXPECT_NE(waves.mieMissing->find("25 000"), std::string::npos);
    EXPECT_TRUE(waves.miePerpendicular.empty());
    EXPECT_TRUE(waves.strip.empty());
    EXPECT_EQ(waves.airyPerpendicular.size(), passes::kWavesAngleCount);
    ASSERT_FALSE(waves.maxima.empty());
    EXPECT_FALSE(waves.maxima[0].mieDegrees);
    const std::string table = passes::BowWavesValuesTable(waves, '.');
    EXPECT_NE(table.find("\n20\t\t\t"), std::string::npos);
}

TEST(BowWaves, RequestsOutsideTheRangesAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [radius, nm] : {std::pair{4.99, 550.0},
                                     {2000.01, 550.0},
                                     {nan, 550.0},
                                     {100.0, 379.9},
                                     {100.0, 780.1},
                                     {100.0, nan}})
        EXPECT_THROW(passes::ComputeBowWaves(radius, nm, std::stop_token()), std::out_of_range)
            << radius << " µm, " << nm << " nm";
    EXPECT_NO_THROW(passes::CheckWavesRequest(5, 380));
    EXPECT_NO_THROW(passes::CheckWavesRequest(2000, 780));
}

TEST(BowWaves, BandWavelengthsGiveTheBandsIndices) {
    double last = 1000;
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        const double nm = passes::BandWavelengthNm(band);
        EXPECT_GE(nm, passes::kShortestWavesNm);
        EXPECT_LE(nm, passes::kLongestWavesNm);
        EXPECT_LT(nm, last) << "band " << band;
        last = nm;
        EXPECT_NEAR(waterIndex(nm), static_cast<double>(optics::kBandTable[band].relativeIndex()),
                    1e-12);
    }
}

TEST(BowWaves, ValuesTableAndDescription) {
    const passes::BowWaves waves = compute(100, 550);
    const std::string table = passes::BowWavesValuesTable(waves, ',');
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Angolo dall'antisolare (°)\tMie s\tMie p\tAiry s\tAiry p");
    std::size_t rows = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 5u) << line;
        // The angles as their decimals, 0.02° apart.
        if (rows == 112) {
            EXPECT_EQ(fields[0], "22,24");
        }
        if (rows + 1 == passes::kWavesAngleCount) {
            EXPECT_EQ(fields[0], "60");
        }
        const std::vector<double>* columns[] = {&waves.miePerpendicular, &waves.mieParallel,
                                                &waves.airyPerpendicular, &waves.airyParallel};
        for (std::size_t column = 0; column < 5; ++column) {
            std::string text = fields[column];
            std::replace(text.begin(), text.end(), ',', '.');
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            EXPECT_EQ(value, column == 0 ? passes::WavesAngleDegrees(rows)
                                         : columns[column - 1]->at(rows));
        }
        ++rows;
    }
    EXPECT_EQ(rows, passes::kWavesAngleCount);

    const std::string words = passes::BowWavesDescription(waves, ',');
    EXPECT_NE(words.find("Goccia di raggio 100 µm, luce di 550,0 nm."), std::string::npos) << words;
    char bow[16];
    std::snprintf(bow, sizeof bow, "%.2f", waves.maxima[0].airyDegrees);
    std::string bowText(bow);
    std::replace(bowText.begin(), bowText.end(), '.', ',');
    EXPECT_NE(words.find("Massimo dell'arco a " + bowText + "° per Airy"), std::string::npos)
        << words;
    EXPECT_NE(words.find("Arco soprannumerario 2 a "), std::string::npos) << words;
}

TEST(BowWaves, ASavedPictureCarriesTheDropTheLightAndTheMaxima) {
    const passes::BowWaves waves = compute(250, 480.5);
    passes::PictureFacts base;
    base.program = "iridella 1";
    base.angleText = "60";
    base.radiusText = "150";
    base.ticked[1] = true;
    base.width = 640;
    base.height = 480;
    base.decimalSeparator = ',';
    std::vector<std::string> keys;
    std::map<std::string, std::string> texts;
    for (const passes::PictureText& text :
         passes::pictureTexts(passes::BowWavesFacts(waves, base))) {
        keys.push_back(text.key);
        texts[text.key] = text.text;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Software", "Title", "Angle", "Radius", "Bands",
                                              "Drop radius", "Wavelength", "Bow maxima", "Size",
                                              "Decimal separator"}));
    EXPECT_EQ(texts["Title"], "Onde");
    EXPECT_EQ(texts["Bands"], "Arancio");
    EXPECT_EQ(texts["Drop radius"], "250 µm");
    EXPECT_EQ(texts["Wavelength"], "480,5 nm");
    std::string maxima;
    for (const passes::BowMaximum& maximum : waves.maxima) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f°", maximum.airyDegrees);
        maxima += (maxima.empty() ? "" : ", ") + std::string(text);
    }
    std::replace(maxima.begin(), maxima.end(), '.', ',');
    EXPECT_EQ(texts["Bow maxima"], maxima);
}

} // namespace
