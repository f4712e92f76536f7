// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sky view's numbers: the bows where the light peaks and their edges' colours, the dark
// band, the rays the main window shows at their places in the sky, the colour words, and a
// computation that stops when asked.

#include "passes/sky_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "optics/band_table.h"
#include "optics/orders.h"

namespace {

using passes::SkySettings;
using passes::SkyViewNumbers;

const passes::SkyBow* bowOf(const SkyViewNumbers& sky, int order) {
    const auto bow = std::find_if(sky.bows.begin(), sky.bows.end(),
                                  [order](const passes::SkyBow& b) { return b.order == order; });
    return bow == sky.bows.end() ? nullptr : &*bow;
}

// The default sky (orders 1 and 2, 20 °C, D65, the sun's disc) and with the light reflected
// off the drop: an independent computation of the same model puts the primary's luminance peak
// at about 41.74°; only the reflection lights the band between the bows, and the outer edge of
// the primary and the inner edge of the secondary are red.
TEST(SkyView, BowsDarkBandAndEdgesOfTheDefaultSky) {
    SkySettings settings;
    settings.jobs = 4;
    const SkyViewNumbers sky = passes::ComputeSkyView(settings);
    ASSERT_EQ(sky.angles.size(), 1201u); // 0 to 60 in steps of 0.05
    ASSERT_EQ(sky.colours.size(), sky.angles.size());
    const passes::SkyBow* primary = bowOf(sky, 1);
    const passes::SkyBow* secondary = bowOf(sky, 2);
    ASSERT_TRUE(primary && secondary);
    EXPECT_NEAR(primary->peak, 41.74, 0.05);
    // The profile's brightest angle is the primary's.
    const auto brightest =
        std::max_element(sky.colours.begin(), sky.colours.end(),
                         [](const colour::Xyz& a, const colour::Xyz& b) { return a.Y < b.Y; });
    EXPECT_EQ(sky.angles[static_cast<std::size_t>(brightest - sky.colours.begin())], primary->peak);
    EXPECT_DOUBLE_EQ(brightest->Y, 1);
    // The secondary lies between the geometric bows of 380 and 780 nm (Descartes: 50.4° to
    // 53.9° at 20 °C, near enough for its blurred peak).
    EXPECT_GT(secondary->peak, 50);
    EXPECT_LT(secondary->peak, 54);
    EXPECT_LT(primary->innerEdge, primary->peak);
    EXPECT_GT(primary->outerEdge, primary->peak);
    EXPECT_EQ(primary->outerColour, "rosso");
    EXPECT_EQ(secondary->innerColour, "rosso");
    ASSERT_TRUE(sky.darkBand);
    EXPECT_EQ(sky.darkBand->from, primary->outerEdge);
    EXPECT_EQ(sky.darkBand->to, secondary->innerEdge);
    EXPECT_EQ(sky.darkBand->leastLuminance, 0);

    const std::string described = passes::SkyViewDescription(sky, {}, ',');
    EXPECT_NE(described.find("Primario: più luminoso a 41,7"), std::string::npos) << described;
    EXPECT_NE(described.find("rosso al bordo esterno"), std::string::npos) << described;
    EXPECT_NE(described.find("Banda scura da "), std::string::npos) << described;

    // The values table: a heading and a line per angle, with the separator.
    const std::string table = passes::SkyValuesTable(sky, ',');
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1202);
    EXPECT_EQ(table.substr(0, table.find('\n')),
              "Angolo dal punto antisolare (°)\tX\tY\tZ\tx\ty\tR\tG\tB");
    EXPECT_NE(table.find("\n46\t0\t0\t0\t\t\t0\t0\t0\n"), std::string::npos);
    EXPECT_NE(table.find("\n41,75\t"), std::string::npos);

    // The picture: the sky at the distance of the primary's peak from the centre in its colour.
    const raster::Picture picture = passes::SkyViewPicture(sky, 240, 200);
    // 60° at 100 pixels: the column 189's centre lies 69.5 pixels right of the picture's, at
    // 41.7°, which is in the primary's yellow; the centre is the antisolar point's colour.
    const colour::Srgb8 ring = colour::srgb8(sky.colours[834]);
    EXPECT_EQ(picture.colourAt(189, 100), raster::Colour::fromRgb(ring.r, ring.g, ring.b));
    EXPECT_GT(ring.r, 150);
    EXPECT_GT(ring.g, 150);
    EXPECT_LT(ring.b, 100);
    const colour::Srgb8 centre = colour::srgb8(sky.colours[0]);
    EXPECT_EQ(picture.colourAt(120, 100), raster::Colour::fromRgb(centre.r, centre.g, centre.b));

    settings.orders = {0, 1, 2};
    const SkyViewNumbers reflected = passes::ComputeSkyView(settings);
    ASSERT_TRUE(reflected.darkBand);
    EXPECT_GT(reflected.darkBand->leastLuminance, 0);
}

// Warm rain moves the bow outward, and orders around the sun widen the view to the sun.
TEST(SkyView, TemperatureAndOrdersAroundTheSun) {
    SkySettings settings;
    settings.jobs = 4;
    settings.orders = {1};
    settings.temperatureC = 0;
    const double cold = bowOf(passes::ComputeSkyView(settings), 1)->peak;
    settings.temperatureC = 30;
    const double warm = bowOf(passes::ComputeSkyView(settings), 1)->peak;
    EXPECT_NEAR(warm - cold, 0.30, 0.06);
    EXPECT_EQ(passes::SkyViewAngles(settings).count(), 1201u);
    settings.orders = {3};
    EXPECT_EQ(passes::SkyViewAngles(settings).count(), 3601u);
}

// Asked to stop, the computation stops at the next wavelength done, not at the last.
TEST(SkyView, StopsWhenAsked) {
    for (const unsigned jobs : {1u, 4u}) {
        SCOPED_TRACE(jobs);
        SkySettings settings;
        settings.jobs = jobs;
        std::uint64_t reported = 0, total = 0;
        EXPECT_THROW(passes::ComputeSkyView(
                         settings, [&] { return reported >= 2; },
                         [&](std::uint64_t done, std::uint64_t of) {
                             reported = done;
                             total = of;
                         }),
                     passes::SkyViewCancelled);
        EXPECT_EQ(reported, 2u);
        EXPECT_EQ(total, colour::kSampleCount);
    }
}

// The current ray of each shown band and bow, at the angle from the antisolar point at which
// optics traces it on the drop the main picture shows.
TEST(SkyView, MarkedRaysAtOpticsSkyRadius) {
    passes::CurveViewInputs inputs;
    inputs.angleText = "59,5";
    inputs.radiusText = "150";
    inputs.decimalSeparator = ',';
    inputs.ticked[0] = inputs.ticked[6] = true;
    inputs.secondary = true;
    passes::DrawnRays drawn{"59,5", "150", ',', 400, {}};
    drawn.traced[0] = true; // Viola ticked since, not yet traced
    const std::vector<passes::SkyRayMark> marks = passes::SkyRayMarks(inputs, drawn);
    ASSERT_EQ(marks.size(), 2u);
    const numbers::NumberModelScope numberModel;
    for (const passes::SkyRayMark& mark : marks) {
        SCOPED_TRACE(static_cast<int>(mark.bow));
        EXPECT_EQ(mark.band, 0u);
        const optics::OrderedExit exit = optics::TraceOrder(
            numberModel, numbers::Extended(59.5L), 150,
            numbers::Extended(optics::kBandTable[0].waterIndex / optics::kAirIndex),
            static_cast<int>(mark.bow));
        EXPECT_NEAR(mark.skyAngle, static_cast<double>(exit.fromAntisolarPoint.value()), 1e-12);
    }
    EXPECT_EQ(marks[0].bow, passes::Bow::Primary);
    EXPECT_NEAR(marks[0].skyAngle, 42.4, 0.1); // near Rosso's rainbow ray
    EXPECT_TRUE(passes::SkyRayMarks(inputs, std::nullopt).empty());
    inputs.primary = inputs.secondary = false;
    EXPECT_TRUE(passes::SkyRayMarks(inputs, drawn).empty());
}

// Chromaticities of the CIE 1931 spectral locus at whole wavelengths (CIE 15:2004, table
// T.4), D65's white point, a purple and pale colours between them.
TEST(SkyView, ColourWordsOfChromaticities) {
    const struct {
        double x, y;
        const char* word;
    } rows[] = {
        {0.734690, 0.265310, "rosso"},     // 700 nm
        {0.691508, 0.308342, "rosso"},     // 620 nm
        {0.627037, 0.372491, "arancione"}, // 600 nm
        {0.512486, 0.486591, "giallo"},    // 580 nm
        {0.154722, 0.805864, "verde"},     // 530 nm
        {0.045391, 0.294976, "azzurro"},   // 490 nm
        {0.124119, 0.057813, "blu"},       // 470 nm
        {0.164412, 0.010858, "viola"},     // 440 nm
        {0.3127, 0.3290, "bianco"},        // D65
        {0.3200, 0.3300, "bianco"},        // a few hundredths of the way to the orange
        {0.35, 0.15, "porpora"},
        {0.3756, 0.3377, "arancione pallido"}, // a fifth of the way from white to 600 nm
        {0.2641, 0.4243, "verde pallido"},     // a fifth of the way to 530 nm
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.word);
        const double Y = 0.5;
        const colour::Xyz xyz{row.x / row.y * Y, Y, (1 - row.x - row.y) / row.y * Y};
        EXPECT_EQ(passes::ColourWord(xyz), row.word);
    }
    EXPECT_EQ(passes::ColourWord({}), "nero");
}

// A sky's settings in a saved view's texts, under the render tool's keys, after the
// decimal separator.
TEST(SkyView, SettingsInThePicturesTexts) {
    passes::CurveViewInputs inputs;
    inputs.angleText = "60";
    inputs.radiusText = "150";
    inputs.ticked[0] = true;
    passes::PictureFacts facts =
        passes::CurveViewFacts(inputs, passes::CurveView::Sky, "iridella 1", 300, 200, 0);
    SkySettings sky;
    sky.orders = {0, 1, 5};
    sky.temperatureC = -2.5L;
    sky.sun = passes::SunShape::Point;
    sky.polarisation = optics::Polarisation::P;
    facts.sky = sky;
    std::string texts;
    for (const passes::PictureText& text : passes::pictureTexts(facts))
        texts += text.key + "=" + text.text + "\n";
    EXPECT_EQ(texts, "Software=iridella 1\nTitle=Cielo\nAngle=60\nRadius=150\nBands=Rosso\n"
                     "Bows=Primario\nSize=300x200\nDecimal separator=.\nOrders=0,1,5\n"
                     "Temperature=-2.5 C\nSun=point\nSpectrum=d65\nPolarisation=p\n");
}

} // namespace
