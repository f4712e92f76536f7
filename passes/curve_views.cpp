// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/curve_views.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "numbers/text_conversion.h"
#include "passes/rainbow_rays.h"
#include "passes/table_field.h"

namespace passes {

namespace {

// The bundle's orders for these bows: a bow's is its number of reflections.
std::vector<int> ordersOf(const std::vector<Bow>& bows) {
    std::vector<int> orders;
    for (const Bow bow : bows)
        orders.push_back(static_cast<int>(bow));
    return orders;
}

// Each view's title and the name its saved pictures are offered under, in CurveView's order.
struct CurveViewNames {
    std::string_view title;
    std::string_view fileName;
};
constexpr std::array<CurveViewNames, 4> kCurveViewNames{{
    {"Curva di deviazione", "curva-di-deviazione"},
    {"Fascio di raggi", "fascio-di-raggi"},
    {"Onde", "onde"},
    {"Cielo", "cielo"},
}};
static_assert(static_cast<std::size_t>(CurveView::Sky) + 1 == kCurveViewNames.size());

} // namespace

std::string_view CurveViewTitle(CurveView view) {
    return kCurveViewNames[static_cast<std::size_t>(view)].title;
}

std::string_view CurveViewFileName(CurveView view) {
    return kCurveViewNames[static_cast<std::size_t>(view)].fileName;
}

std::vector<Bow> TickedBows(const CurveViewInputs& inputs) {
    std::vector<Bow> bows;
    if (inputs.primary)
        bows.push_back(Bow::Primary);
    if (inputs.secondary)
        bows.push_back(Bow::Secondary);
    return bows;
}

std::vector<ShownCurve> ShownCurves(const CurveViewInputs& inputs) {
    std::vector<ShownCurve> shown;
    for (const Bow bow : TickedBows(inputs))
        for (std::size_t band = 0; band < optics::kBandCount; ++band)
            if (inputs.ticked[band])
                shown.push_back({band, bow});
    return shown;
}

std::optional<DarkBand> ShownDarkBand(std::span<const ShownCurve> shown) {
    std::optional<double> primary;
    std::optional<double> secondary;
    for (const ShownCurve& curve : shown) {
        const auto radius =
            static_cast<double>(BandRainbowRay(curve.band, curve.bow).skyAngle.value());
        if (curve.bow == Bow::Primary)
            primary = std::max(primary.value_or(radius), radius);
        else
            secondary = std::min(secondary.value_or(radius), radius);
    }
    if (!primary || !secondary)
        return std::nullopt;
    return DarkBand{*primary, *secondary};
}

BundleView ShownBundle(const CurveViewInputs& inputs) {
    BundleView bundle;
    bundle.orders = ordersOf(TickedBows(inputs));
    if (bundle.orders.empty()) {
        bundle.orders = {1};
        return bundle;
    }
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        if (inputs.ticked[band])
            bundle.bands.push_back(band);
    return bundle;
}

std::int64_t HundredthsOfDegrees(long double degrees) {
    return std::llround(degrees * 100);
}

std::optional<std::int64_t> CursorHundredths(std::string_view angleText, char decimalSeparator) {
    try {
        const numbers::NumberModelScope numberModel;
        const long double angle =
            numbers::RealFromText(numberModel, angleText, decimalSeparator).value();
        if (angle >= 0 && angle <= 90)
            return HundredthsOfDegrees(angle);
    } catch (const std::runtime_error&) {
        // An angle that does not read has no cursor.
    }
    return std::nullopt;
}

std::optional<CurvePoint> DrawnRayPoint(std::size_t band, Bow bow,
                                        const std::optional<DrawnRays>& drawn) {
    if (!drawn || !drawn->traced.at(band))
        return std::nullopt;
    try {
        const numbers::NumberModelScope numberModel;
        const CurveDrop drop{numbers::IntFromText(drawn->radiusText), drawn->pictureWidth};
        CurvePoint point =
            CurvePointAt(numberModel, band, bow, drawn->angleText, drawn->decimalSeparator, drop);
        if (point.skyAngle)
            return point;
    } catch (const std::runtime_error&) {
        // No point: the main window has shown the failure already.
    }
    return std::nullopt;
}

std::string CurveValuesTable(std::span<const BandCurve* const> curves, char decimalSeparator) {
    std::string table;
    AppendField(table, "Angolo di incidenza (°)", '\t');
    for (const BandCurve* curve : curves) {
        table += '\t';
        AppendField(table,
                    std::string(optics::kBandTable.at(curve->band).caption) +
                        (curve->bow == Bow::Primary ? " (°)" : " secondario (°)"),
                    '\t');
    }
    table += '\n';
    const numbers::DecimalSteps& angles = CurveAngles();
    for (std::uint64_t row = 0; row < angles.count(); ++row) {
        std::string angle = angles.text(row);
        std::replace(angle.begin(), angle.end(), '.', decimalSeparator);
        AppendField(table, angle, '\t');
        for (const BandCurve* curve : curves) {
            const CurvePoint& point = curve->points.at(static_cast<std::size_t>(row));
            table += '\t';
            if (point.skyAngle)
                AppendField(table, numbers::RealToText(*point.skyAngle, decimalSeparator), '\t');
        }
        table += '\n';
    }
    return table;
}

PictureFacts CurveViewFacts(const CurveViewInputs& inputs, CurveView view, std::string program,
                            std::int32_t width, std::int32_t height, std::uint64_t bundleRays) {
    PictureFacts facts;
    facts.program = std::move(program);
    facts.title = std::string(CurveViewTitle(view));
    facts.angleText = inputs.angleText;
    facts.radiusText = inputs.radiusText;
    facts.ticked = inputs.ticked;
    facts.width = width;
    facts.height = height;
    facts.decimalSeparator = inputs.decimalSeparator;
    facts.bows = TickedBows(inputs);
    if (view == CurveView::Bundle) {
        facts.bundle = BundleText(bundleRays, ordersOf(*facts.bows));
        return facts;
    }
    if (view == CurveView::Sky)
        return facts;
    for (const ShownCurve& curve : ShownCurves(inputs))
        facts.rainbowRays.push_back({curve.band, curve.bow, BandRainbowRay(curve.band, curve.bow)});
    return facts;
}

} // namespace passes
