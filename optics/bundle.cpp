// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/bundle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "optics/orders.h"

namespace optics {

using numbers::Extended;
using numbers::NumberModelScope;

namespace {

// 2^62: a ray's light, at most 1, in whole units of 2^-62, so that 10^9 rays and more sum
// exactly in 128 bits.
constexpr long double kLightUnitsPerRay = 4611686018427387904.0L;

// The reflectance of one surface for s- and p-polarised light, from the cosines of the angles
// in air (a) and in water (β): ((cos a − n·cos β) ÷ (cos a + n·cos β))² and
// ((n·cos a − cos β) ÷ (n·cos a + cos β))². Inside the drop the angles swap, which gives the
// same reflectances.
PathLight surfaceReflectance(Extended height, Extended relativeIndex) {
    const Extended& n = relativeIndex;
    const Extended cosA = numbers::checkedSqrt(Extended(1) - height * height);
    const Extended sinBeta = height / n;
    const Extended cosBeta = numbers::checkedSqrt(Extended(1) - sinBeta * sinBeta);
    const Extended s = (cosA - n * cosBeta) / (cosA + n * cosBeta);
    const Extended p = (n * cosA - cosBeta) / (n * cosA + cosBeta);
    return {s * s, p * p};
}

// The angle of incidence, degrees, of a ray entering at sin a = height.
Extended incidenceAt(Extended height) {
    return numbers::deg(numbers::arcsin(height));
}

} // namespace

Extended BundleHeight(std::uint64_t ray, std::uint64_t rayCount) {
    return Extended(static_cast<long double>(2 * ray + 1)) /
           Extended(static_cast<long double>(2 * rayCount));
}

Extended BundleIncidenceAngle(const NumberModelScope& /*numberModel*/, std::uint64_t ray,
                              std::uint64_t rayCount) {
    return incidenceAt(BundleHeight(ray, rayCount));
}

PathLight FresnelPathLight(const NumberModelScope& /*numberModel*/, Extended height,
                           Extended relativeIndex, int order) {
    CheckOrder(order);
    const PathLight reflectance = surfaceReflectance(height, relativeIndex);
    PathLight light{Extended(1) - reflectance.s, Extended(1) - reflectance.p};
    light = {light.s * light.s, light.p * light.p}; // in and out again
    for (int reflection = 0; reflection < order; ++reflection)
        light = {light.s * reflectance.s, light.p * reflectance.p};
    return light;
}

void DrawBundle(const NumberModelScope& numberModel, std::uint64_t rayCount,
                std::int32_t dropRadius, Extended relativeIndex, int order, raster::Colour colour,
                raster::PlotSink& sink, PlotObserver* observer) {
    for (std::uint64_t ray = 0; ray < rayCount; ++ray)
        TracePath(numberModel, BundleIncidenceAngle(numberModel, ray, rayCount), dropRadius,
                  relativeIndex, order, kLightStrokes, colour, sink, observer);
}

ExitHistogram::ExitHistogram(Extended binWidth) : binWidth_(binWidth) {
    const long double width = binWidth.value();
    if (!(width > 0 && width <= 180))
        throw std::invalid_argument("The bin width must be above 0 and at most 180 degrees");
    if (180 / width > kMostBins)
        throw std::invalid_argument("A histogram of more than " + std::to_string(kMostBins) +
                                    " bins is refused");
    // The fewest bins of this width that reach 180.
    auto count = static_cast<std::size_t>(std::ceil(180 / width));
    while (count > 1 && (Extended(static_cast<long double>(count - 1)) * binWidth).value() >= 180)
        --count;
    while ((Extended(static_cast<long double>(count)) * binWidth).value() < 180)
        ++count;
    rays_.assign(count, 0);
    lightUnits_.assign(count, 0);
}

Extended ExitHistogram::binFrom(std::size_t bin) const {
    return Extended(static_cast<long double>(bin)) * binWidth_;
}

Extended ExitHistogram::binTo(std::size_t bin) const {
    const Extended to = Extended(static_cast<long double>(bin + 1)) * binWidth_;
    return to.value() < 180 ? to : Extended(180);
}

std::size_t ExitHistogram::binOf(Extended fromAntisolarPoint) const {
    const long double quotient = (fromAntisolarPoint / binWidth_).value();
    if (!(quotient > 0))
        return 0;
    return static_cast<std::size_t>(
        std::min<long double>(std::floor(quotient), static_cast<long double>(rays_.size() - 1)));
}

long double ExitHistogram::light(std::size_t bin) const {
    return static_cast<long double>(lightUnits_[bin]) / kLightUnitsPerRay;
}

std::uint64_t ExitHistogram::totalRays() const {
    std::uint64_t total = 0;
    for (const std::uint64_t rays : rays_)
        total += rays;
    return total;
}

void ExitHistogram::add(Extended fromAntisolarPoint, Extended light) {
    const std::size_t bin = binOf(fromAntisolarPoint);
    ++rays_[bin];
    lightUnits_[bin] +=
        static_cast<std::uint64_t>(numbers::x87Round(light * Extended(kLightUnitsPerRay)));
}

void ExitHistogram::merge(const ExitHistogram& other) {
    if (other.binWidth_.value() != binWidth_.value())
        throw std::invalid_argument("Histograms of different bin widths cannot be merged");
    for (std::size_t bin = 0; bin < rays_.size(); ++bin) {
        rays_[bin] += other.rays_[bin];
        lightUnits_[bin] += other.lightUnits_[bin];
    }
}

void CountBundle(const NumberModelScope& numberModel, const BundleCount& bundle,
                 std::uint64_t first, std::uint64_t end, ExitHistogram& histogram) {
    if (first > end || end > bundle.rayCount)
        throw std::out_of_range("The rays to count lie outside the bundle");
    for (const int order : bundle.orders)
        CheckOrder(order);
    std::vector<OrderedExit> exits(bundle.orders.size());
    for (std::uint64_t ray = first; ray < end; ++ray) {
        const Extended height = BundleHeight(ray, bundle.rayCount);
        TraceOrders(numberModel, incidenceAt(height), bundle.dropRadius, bundle.relativeIndex,
                    bundle.orders, exits);
        for (std::size_t i = 0; i < exits.size(); ++i) {
            const PathLight light =
                FresnelPathLight(numberModel, height, bundle.relativeIndex, bundle.orders[i]);
            histogram.add(exits[i].fromAntisolarPoint, light.mean());
        }
    }
}

} // namespace optics
