// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The numbers of the curve window's views, without a window: the facts a saved view carries,
// the cursor, the current rays' points, the values table and the kept rainbow rays.

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "optics/band_table.h"
#include "passes/curve_views.h"
#include "passes/picture_facts.h"
#include "passes/rainbow_rays.h"

namespace {

using passes::Bow;

std::map<std::string, std::string> textsOf(const passes::PictureFacts& facts) {
    std::map<std::string, std::string> texts;
    for (const passes::PictureText& text : passes::pictureTexts(facts))
        EXPECT_TRUE(texts.emplace(text.key, text.text).second) << "twice: " << text.key;
    return texts;
}

passes::CurveViewInputs rossoAndViola(bool primary, bool secondary) {
    passes::CurveViewInputs inputs;
    inputs.angleText = "60";
    inputs.radiusText = "150";
    inputs.ticked[0] = inputs.ticked[6] = true;
    inputs.primary = primary;
    inputs.secondary = secondary;
    return inputs;
}

// The closed form of the order-k rainbow ray, cos²α* = (n² − 1) / (k(k + 2)), and its distance
// from the antisolar point, in degrees.
struct ClosedRay {
    double incidence;
    double sky;
};
ClosedRay closedRainbowRay(std::size_t band, int k) {
    const double n = static_cast<double>(optics::kBandTable[band].relativeIndex());
    const double alpha = std::acos(std::sqrt((n * n - 1) / (k * (k + 2))));
    const double beta = std::asin(std::sin(alpha) / n);
    const double turned = 2 * (alpha - beta) + k * (std::numbers::pi - 2 * beta);
    return {alpha * 180 / std::numbers::pi,
            std::abs(180 - std::fmod(turned * 180 / std::numbers::pi, 360))};
}

// "α* 59.549345489°, arco 42.4267243130017°" read back.
ClosedRay readRainbowRay(const std::string& text) {
    const std::size_t arc = text.find("arco ");
    EXPECT_EQ(text.rfind("α* ", 0), 0u) << text;
    EXPECT_NE(arc, std::string::npos) << text;
    return {std::stod(text.substr(std::string("α* ").size())), std::stod(text.substr(arc + 5))};
}

} // namespace

// Each bow ticked is listed, each band once, and each bow's rainbow ray has a key of its own,
// its figures those of the closed form.
TEST(CurveViewFacts, ListEveryBowEachBandOnceAndEachBowsRainbowRay) {
    struct Case {
        bool primary, secondary;
        const char* bows;
    };
    for (const Case& c : {Case{true, false, "Primario"}, Case{true, true, "Primario,Secondario"},
                          Case{false, true, "Secondario"}, Case{false, false, ""}}) {
        SCOPED_TRACE(c.bows);
        const auto texts =
            textsOf(passes::CurveViewFacts(rossoAndViola(c.primary, c.secondary),
                                           passes::CurveView::Curve, "iridella 1", 640, 480, 20));
        EXPECT_EQ(texts.at("Bows"), c.bows);
        EXPECT_EQ(texts.at("Bands"), "Rosso,Viola");
        EXPECT_EQ(texts.at("Title"), "Curva di deviazione");
        EXPECT_EQ(texts.at("Angle"), "60");
        EXPECT_EQ(texts.at("Size"), "640x480");
        EXPECT_EQ(texts.count("Bundle"), 0u);
        for (const std::size_t band : {0u, 6u})
            for (const auto& [bow, ticked, name] :
                 {std::tuple(1, c.primary, "Primary"), std::tuple(2, c.secondary, "Secondary")}) {
                const std::string key =
                    std::string(name) + " rainbow ray " + std::string(optics::kBandTable[band].key);
                ASSERT_EQ(texts.count(key), ticked ? 1u : 0u) << key;
                if (!ticked)
                    continue;
                const ClosedRay closed = closedRainbowRay(band, bow);
                const ClosedRay saved = readRainbowRay(texts.at(key));
                EXPECT_NEAR(saved.incidence, closed.incidence, 1e-5) << key;
                EXPECT_NEAR(saved.sky, closed.sky, 1e-9) << key;
            }
    }
}

// The bundle's picture is titled as its view and records its rays and their orders in place
// of an angle; the main picture's texts keep their keys.
TEST(CurveViewFacts, BundleRecordsItsRaysAndTheMainPictureKeepsItsKeys) {
    const auto bundle = textsOf(passes::CurveViewFacts(
        rossoAndViola(true, true), passes::CurveView::Bundle, "iridella 1", 400, 640, 33));
    EXPECT_EQ(bundle.at("Title"), "Fascio di raggi");
    EXPECT_EQ(bundle.at("Bundle"), "33 rays of orders 1,2");
    EXPECT_EQ(bundle.count("Angle"), 0u);
    EXPECT_EQ(bundle.at("Bows"), "Primario,Secondario");
    EXPECT_EQ(bundle.count("Primary rainbow ray Rosso"), 0u);
    EXPECT_EQ(passes::CurveViewFileName(passes::CurveView::Bundle), "fascio-di-raggi");
    EXPECT_EQ(passes::CurveViewFileName(passes::CurveView::Curve), "curva-di-deviazione");
    EXPECT_EQ(passes::BundleText(20, {2}), "20 rays of order 2");
    EXPECT_EQ(passes::BundleText(5, {}), "5 rays");

    passes::PictureFacts main;
    main.program = "iridella 1";
    main.angleText = "60";
    std::vector<std::string> keys;
    for (const passes::PictureText& text : passes::pictureTexts(main))
        keys.push_back(text.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Software", "Angle", "Radius", "Bands", "Size",
                                              "Decimal separator"}));
}

// The bundle draws the ticked bands for the bows ticked; without a bow, the bare drop.
TEST(CurveViews, ShownBundleTakesTheTickedBandsForTheTickedBows) {
    struct Case {
        bool primary, secondary;
        std::vector<std::size_t> bands;
        std::vector<int> orders;
    };
    for (const Case& c : {Case{true, false, {0, 6}, {1}}, Case{false, true, {0, 6}, {2}},
                          Case{true, true, {0, 6}, {1, 2}}, Case{false, false, {}, {1}}}) {
        const passes::BundleView bundle =
            passes::ShownBundle(rossoAndViola(c.primary, c.secondary));
        EXPECT_EQ(bundle.bands, c.bands);
        EXPECT_EQ(bundle.orders, c.orders);
    }
}

TEST(CurveViews, CursorReadsTheAngleToHundredthsWithinItsRange) {
    struct Case {
        const char* text;
        char separator;
        std::optional<std::int64_t> hundredths;
    };
    for (const Case& c : {Case{"60", '.', 6000}, Case{"59,555", ',', 5956}, Case{"0", '.', 0},
                          Case{"90", '.', 9000}, Case{"90.01", '.', std::nullopt},
                          Case{"-0.5", '.', std::nullopt}, Case{"sessanta", '.', std::nullopt},
                          Case{"59.5", ',', std::nullopt}, Case{"", '.', std::nullopt}})
        EXPECT_EQ(passes::CursorHundredths(c.text, c.separator), c.hundredths) << c.text;
}

// A curve's point at the main picture's ray: the pass's own where it traced, none elsewhere.
TEST(CurveViews, DrawnRayPointIsThePicturesRayWhereItTraced) {
    passes::DrawnRays drawn{"60", "150", '.', 560, {}};
    drawn.traced[0] = true;
    EXPECT_FALSE(passes::DrawnRayPoint(0, Bow::Primary, std::nullopt));
    EXPECT_FALSE(passes::DrawnRayPoint(1, Bow::Primary, drawn)); // not traced
    const std::optional<passes::CurvePoint> point = passes::DrawnRayPoint(0, Bow::Primary, drawn);
    ASSERT_TRUE(point);
    // Rosso's value label at 60 (0.370203359774673 rad), doubled, in degrees.
    EXPECT_NEAR(static_cast<double>(point->skyAngle->value()),
                2 * 0.370203359774673 * 180 / std::numbers::pi, 1e-12);
    ASSERT_TRUE(passes::DrawnRayPoint(0, Bow::Secondary, drawn));
    drawn.radiusText = "cento";
    EXPECT_FALSE(passes::DrawnRayPoint(0, Bow::Primary, drawn));
    drawn = {"0", "150", '.', 560, {}};
    drawn.traced[0] = true;
    EXPECT_FALSE(passes::DrawnRayPoint(0, Bow::Primary, drawn)); // the pass fails at 0
}

TEST(CurveViews, ValuesTableHasALineForEachAngleAndAColumnForEachCurve) {
    const numbers::NumberModelScope numberModel;
    const passes::BandCurve rosso =
        passes::ComputeBandCurve(numberModel, 0, Bow::Primary, passes::CurveAngles());
    const passes::BandCurve secondary =
        passes::ComputeBandCurve(numberModel, 0, Bow::Secondary, passes::CurveAngles());
    const std::vector<const passes::BandCurve*> curves{&rosso, &secondary};
    const std::string table = passes::CurveValuesTable(curves, ',');
    std::vector<std::string> lines;
    for (std::size_t from = 0, to; (to = table.find('\n', from)) != std::string::npos;
         from = to + 1)
        lines.push_back(table.substr(from, to - from));
    ASSERT_EQ(lines.size(), 452u);
    EXPECT_EQ(lines[0], "Angolo di incidenza (°)\tRosso (°)\tRosso secondario (°)");
    EXPECT_EQ(lines[1].rfind("0\t\t", 0), 0u); // no primary where the pass fails
    EXPECT_EQ(lines[2].rfind("0,2\t", 0), 0u);
    EXPECT_EQ(lines[451].rfind("90\t", 0), 0u);
}

// One ray a band and bow, found once, the same from every thread, and the passes' own.
TEST(RainbowRays, KeptOnceForEveryViewAndThread) {
    const passes::RainbowRayMark* seen[2] = {};
    std::thread other([&] { seen[1] = &passes::BandRainbowRay(3, Bow::Secondary); });
    seen[0] = &passes::BandRainbowRay(3, Bow::Secondary);
    other.join();
    EXPECT_EQ(seen[0], seen[1]);
    const numbers::NumberModelScope numberModel;
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        for (const Bow bow : {Bow::Primary, Bow::Secondary}) {
            const passes::RainbowRayMark computed =
                passes::ComputeRainbowRay(numberModel, band, bow);
            const passes::RainbowRayMark& kept = passes::BandRainbowRay(band, bow);
            EXPECT_EQ(kept.incidenceAngle.value(), computed.incidenceAngle.value());
            EXPECT_EQ(kept.skyAngle.value(), computed.skyAngle.value());
        }
    EXPECT_THROW(passes::BandRainbowRay(optics::kBandCount, Bow::Primary), std::out_of_range);
}
