// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/sky_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "colour/cie_tables.h"
#include "optics/band_table.h"
#include "optics/rainbow_ray.h"
#include "passes/column_tracer.h"
#include "passes/start_up.h"
#include "passes/table_field.h"
#include "water/iapws.h"

namespace passes {

namespace {

// A bow's peak is looked for this far either side of its geometric radius, which the disc and
// the spread of the spectrum's radii move by a degree or so.
constexpr double kPeakSearchDegrees = 2.5;
// A bow's edges are looked for this far from its peak.
constexpr double kEdgeSearchDegrees = 3;
// The wavelength whose geometric bow the peak is looked for around: near the eye's most
// sensitive, where a bow's luminance peaks.
constexpr long double kPeakWavelengthNm = 555;

// A bow's edge on one side of its peak (`side` −1 inward, +1 outward): where its light has
// fallen nine tenths of the way from the peak to the least light within kEdgeSearchDegrees on
// that side, the sky beyond it dark or the light of the sky around it.
std::size_t edgeOf(const SkyViewNumbers& sky, std::size_t peak, int side) {
    const auto within = [&](std::size_t row) {
        return std::fabs(sky.angles[row] - sky.angles[peak]) <= kEdgeSearchDegrees;
    };
    const auto next = [&](std::size_t row) -> std::optional<std::size_t> {
        if ((side < 0 && row == 0) || (side > 0 && row + 1 == sky.angles.size()))
            return std::nullopt;
        const std::size_t beyond = side < 0 ? row - 1 : row + 1;
        return within(beyond) ? std::optional(beyond) : std::nullopt;
    };
    double least = sky.colours[peak].Y;
    for (std::optional<std::size_t> row = next(peak); row; row = next(*row))
        least = std::min(least, sky.colours[*row].Y);
    const double edge = least + (sky.colours[peak].Y - least) / 10;
    std::size_t row = peak;
    while (sky.colours[row].Y > edge)
        if (const std::optional<std::size_t> beyond = next(row))
            row = *beyond;
        else
            break;
    return row;
}

// Where each bow's light peaks, and its edges.
std::optional<SkyBow> findBow(const SkyViewNumbers& sky, int order, double radius) {
    std::optional<std::size_t> peak;
    for (std::size_t row = 0; row < sky.angles.size(); ++row)
        if (std::fabs(sky.angles[row] - radius) <= kPeakSearchDegrees &&
            (!peak || sky.colours[row].Y > sky.colours[*peak].Y))
            peak = row;
    if (!peak || !(sky.colours[*peak].Y > 0))
        return std::nullopt;
    const std::size_t inner = edgeOf(sky, *peak, -1), outer = edgeOf(sky, *peak, 1);
    return SkyBow{order,
                  sky.angles[*peak],
                  sky.angles[inner],
                  sky.angles[outer],
                  ColourWord(sky.colours[inner]),
                  ColourWord(sky.colours[outer])};
}

// The bow of this order for water at the temperature, in degrees from the antisolar point.
double geometricRadius(const numbers::NumberModelScope& numberModel, long double temperatureC,
                       int order) {
    const numbers::Extended index = water::WaterRelativeIndexAtTemperature(
        numberModel, numbers::Extended(kPeakWavelengthNm), numbers::Extended(temperatureC));
    const optics::RainbowRayAngles ray =
        optics::RainbowRay(numberModel, index, order, kStartUpRadius);
    return static_cast<double>(ray.fromAntisolarPoint().value());
}

std::string shortest(double value, char separator) {
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, end.ptr);
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

// To two decimals whatever the C locale, which the window's toolkit sets from the user's.
std::string degrees(double value, char separator) {
    char digits[32];
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    std::string text(digits, end.ptr);
    std::replace(text.begin(), text.end(), '.', separator);
    return text + "°";
}

// The point where the line from `white` through `colour` leaves the chromaticity diagram: the
// distance along it in units of white → colour, and the wavelength there (none on the line of
// purples).
struct LocusHit {
    double reach = 0;
    std::optional<double> wavelengthNm;
};

std::optional<LocusHit> locusHit(const colour::Chromaticity& white,
                                 const colour::Chromaticity& colour) {
    std::vector<colour::Chromaticity> locus;
    for (const colour::Xyz& matching : colour::kCie1931Observer)
        locus.push_back(colour::chromaticity(matching).value_or(white));
    const double dx = colour.x - white.x, dy = colour.y - white.y;
    std::optional<LocusHit> nearest;
    for (std::size_t edge = 0; edge < locus.size(); ++edge) {
        // Edge `edge` runs from sample `edge` to the next; the last closes the line of purples.
        const colour::Chromaticity& a = locus[edge];
        const colour::Chromaticity& b = locus[(edge + 1) % locus.size()];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double denominator = dx * ey - dy * ex;
        if (denominator == 0)
            continue;
        const double reach = ((a.x - white.x) * ey - (a.y - white.y) * ex) / denominator;
        const double along = ((a.x - white.x) * dy - (a.y - white.y) * dx) / denominator;
        if (reach <= 0 || along < 0 || along > 1 || (nearest && nearest->reach <= reach))
            continue;
        nearest = LocusHit{reach, std::nullopt};
        if (edge + 1 < locus.size())
            nearest->wavelengthNm =
                colour::sampleWavelengthNm(edge) + along * colour::kWavelengthStepNm;
        // The line of purples' ends, within a hundredth of its length, are the spectrum's.
        else if (along < 0.01 || along > 0.99)
            nearest->wavelengthNm =
                along < 0.01 ? colour::kLongestWavelengthNm : colour::kShortestWavelengthNm;
    }
    return nearest;
}

std::string hueWord(std::optional<double> wavelengthNm) {
    if (!wavelengthNm)
        return "porpora";
    const struct {
        double from;
        const char* word;
    } hues[] = {{610, "rosso"}, {585, "arancione"}, {560, "giallo"},
                {500, "verde"}, {480, "azzurro"},   {450, "blu"}};
    for (const auto& hue : hues)
        if (*wavelengthNm >= hue.from)
            return hue.word;
    return "viola";
}

} // namespace

numbers::DecimalSteps SkyViewAngles(const SkySettings& settings) {
    const bool aroundSun = std::any_of(settings.orders.begin(), settings.orders.end(),
                                       [](int order) { return order >= 3; });
    return numbers::DecimalSteps("0", aroundSun ? "180" : "60", "0.05", '.');
}

SkyViewNumbers ComputeSkyView(const SkySettings& settings, const std::function<bool()>& stop,
                              const std::function<void(std::uint64_t, std::uint64_t)>& progress) {
    SkyViewNumbers sky;
    sky.settings = settings;
    const numbers::DecimalSteps angles = SkyViewAngles(settings);
    for (std::uint64_t row = 0; row < angles.count(); ++row) {
        const std::string text = angles.text(row);
        double angle = 0;
        std::from_chars(text.data(), text.data() + text.size(), angle);
        sky.angles.push_back(angle);
    }
    sky.colours = SkyColours(settings, angles, [&](std::uint64_t done) {
        if (progress)
            progress(done, colour::kSampleCount);
        if (stop && stop())
            throw SkyViewCancelled();
    });
    const numbers::NumberModelScope numberModel;
    for (int order = 1; order <= optics::kMaxOrder; ++order)
        if (std::find(settings.orders.begin(), settings.orders.end(), order) !=
            settings.orders.end())
            if (const std::optional<SkyBow> bow =
                    findBow(sky, order, geometricRadius(numberModel, settings.temperatureC, order)))
                sky.bows.push_back(*bow);
    const auto bowOf = [&](int order) {
        return std::find_if(sky.bows.begin(), sky.bows.end(),
                            [order](const SkyBow& bow) { return bow.order == order; });
    };
    const auto primary = bowOf(1), secondary = bowOf(2);
    if (primary != sky.bows.end() && secondary != sky.bows.end() &&
        primary->outerEdge < secondary->innerEdge) {
        SkyDarkBand band{primary->outerEdge, secondary->innerEdge, 1};
        for (std::size_t row = 0; row < sky.angles.size(); ++row)
            if (sky.angles[row] >= band.from && sky.angles[row] <= band.to)
                band.leastLuminance = std::min(band.leastLuminance, sky.colours[row].Y);
        sky.darkBand = band;
    }
    return sky;
}

raster::Picture SkyViewPicture(const SkyViewNumbers& numbers, std::int32_t width,
                               std::int32_t height) {
    raster::Picture picture(width, height, raster::Picture::kUnfilled);
    PaintSky(numbers.colours, SkyViewAngles(numbers.settings), picture);
    return picture;
}

std::string ColourWord(const colour::Xyz& colour) {
    const std::optional<colour::Chromaticity> xy = colour::chromaticity(colour);
    if (!xy || !(colour.Y > 0))
        return "nero";
    const colour::Chromaticity white =
        colour::chromaticity(colour::tristimulus(colour::sunlight(colour::SunSpectrum::D65)))
            .value();
    const std::optional<LocusHit> hit = locusHit(white, *xy);
    // A colour at the white point, or outside the diagram, is as white as any colour can be.
    const double purity = hit ? 1 / hit->reach : 0;
    if (!hit || purity < 0.1)
        return "bianco";
    const std::string hue = hueWord(hit->wavelengthNm);
    return purity < 1.0 / 3 ? hue + " pallido" : hue;
}

std::vector<SkyRayMark> SkyRayMarks(const CurveViewInputs& inputs,
                                    const std::optional<DrawnRays>& drawn) {
    std::vector<SkyRayMark> marks;
    for (const ShownCurve& curve : ShownCurves(inputs))
        if (const std::optional<CurvePoint> point = DrawnRayPoint(curve.band, curve.bow, drawn))
            marks.push_back({curve.band, curve.bow, static_cast<double>(point->skyAngle->value())});
    return marks;
}

std::string SkyViewDescription(const SkyViewNumbers& numbers, const std::vector<SkyRayMark>& marks,
                               char decimalSeparator) {
    const auto at = [decimalSeparator](double angle) { return degrees(angle, decimalSeparator); };
    std::string text = "Il cielo intorno al punto antisolare, fino a " +
                       at(numbers.angles.empty() ? 0 : numbers.angles.back()) + ".";
    static const char* const names[] = {"",           "Primario",    "Secondario",
                                        "Terzo arco", "Quarto arco", "Quinto arco"};
    for (const SkyBow& bow : numbers.bows)
        text += std::string(" ") + names[bow.order] + ": più luminoso a " + at(bow.peak) + ", " +
                bow.innerColour + " al bordo interno (" + at(bow.innerEdge) + "), " +
                bow.outerColour + " al bordo esterno (" + at(bow.outerEdge) + ").";
    if (numbers.bows.empty())
        text += " Nessun arco in vista.";
    if (numbers.darkBand)
        text += " Banda scura da " + at(numbers.darkBand->from) + " a " + at(numbers.darkBand->to) +
                ", luminanza minima " +
                shortest(numbers.darkBand->leastLuminance, decimalSeparator) + ".";
    for (const SkyRayMark& mark : marks)
        text += " Raggio attuale " + std::string(optics::kBandTable.at(mark.band).caption) +
                (mark.bow == Bow::Primary ? "" : " secondario") + " a " + at(mark.skyAngle) + ".";
    return text;
}

std::string SkyValuesTable(const SkyViewNumbers& numbers, char decimalSeparator) {
    std::string table;
    AppendField(table, "Angolo dal punto antisolare (°)", '\t');
    for (const char* heading : {"X", "Y", "Z", "x", "y", "R", "G", "B"})
        table.append("\t").append(heading);
    table += '\n';
    for (std::size_t row = 0; row < numbers.angles.size(); ++row) {
        const colour::Xyz& xyz = numbers.colours[row];
        AppendField(table, shortest(numbers.angles[row], decimalSeparator), '\t');
        for (const double value : {xyz.X, xyz.Y, xyz.Z})
            table.append("\t").append(shortest(value, decimalSeparator));
        const std::optional<colour::Chromaticity> xy = colour::chromaticity(xyz);
        for (const double value : {xy ? xy->x : 0.0, xy ? xy->y : 0.0})
            table.append("\t").append(xy ? shortest(value, decimalSeparator) : "");
        const colour::Srgb8 rgb = colour::srgb8(xyz);
        for (const int component : {rgb.r, rgb.g, rgb.b})
            table.append("\t").append(std::to_string(component));
        table += '\n';
    }
    return table;
}

} // namespace passes
