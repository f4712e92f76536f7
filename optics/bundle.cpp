// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/bundle.h"

#include <algorithm>
#include <boost/math/quadrature/gauss.hpp>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "optics/orders.h"
#include "optics/ray_steps.h"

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

// The light of a path of `order` from the reflectance of the drop's surface, in the order of
// FresnelPathLight's steps: the reflectance itself for order 0.
PathLight pathLight(const PathLight& reflectance, int order) {
    if (order == kReflectedOffDrop)
        return reflectance;
    PathLight light{Extended(1) - reflectance.s, Extended(1) - reflectance.p};
    light = {light.s * light.s, light.p * light.p}; // in and out again
    for (int reflection = 0; reflection < order; ++reflection)
        light = {light.s * reflectance.s, light.p * reflectance.p};
    return light;
}

// The angle of incidence, degrees, of a ray entering at sin a = height.
Extended incidenceAt(Extended height) {
    return numbers::deg(numbers::arcsin(height));
}

// The angle from the antisolar point, degrees, of the light reflected off the drop at this
// angle of incidence, along the entry steps that the other orders take: its path's mirror axis
// is the entry normal, and the angle is twice that axis's, as for every order (orders.h).
Extended reflectedOffDrop(Extended incidenceAngle, std::int32_t dropRadius) {
    StrokelessDrop drop(dropRadius);
    const RayEntry entry = enterDrop(incidenceAngle, drop);
    const Extended bowAngle = numbers::deg(
        Extended(2) *
        exitAngleOf(reflectInside(entry, InsideRay{}, kReflectedOffDrop, drop).mirrorAxis()));
    return bowAngle.value() < 0 ? -bowAngle : bowAngle;
}

constexpr long double kPi = std::numbers::pi_v<long double>;

// An order's path by the closed form of geometric optics, in long double: the angle the ray is
// turned through, D = π + 2a for the reflection off the drop and 2(a − β) + k(π − 2β) for k
// reflections inside (sin β = sin a ÷ n), and its slope dD/da.
struct ClosedFormPath {
    long double index;
    int order;

    long double deviation(long double a) const {
        if (order == kReflectedOffDrop)
            return kPi + 2 * a;
        const long double beta = std::asin(std::sin(a) / index);
        return 2 * (a - beta) + order * (kPi - 2 * beta);
    }
    long double slope(long double a) const {
        if (order == kReflectedOffDrop)
            return 2;
        const long double sinBeta = std::sin(a) / index;
        return 2 - 2 * (order + 1) * std::cos(a) / (index * std::sqrt(1 - sinBeta * sinBeta));
    }
};

// The root of f(a) = 0 between lo and hi, f(lo) and f(hi) of opposite signs (or zero), by
// Newton's steps kept within the bracket, halving it where a step leaves it, to the last bits.
template <class Value, class Slope>
long double bracketedRoot(long double lo, long double hi, const Value& f, const Slope& slope) {
    long double fLo = f(lo);
    if (fLo == 0)
        return lo;
    long double x = (lo + hi) / 2;
    for (int step = 0; step < 200 && lo < hi; ++step) {
        const long double fx = f(x);
        if (fx == 0)
            return x;
        if ((fx < 0) == (fLo < 0)) {
            lo = x;
            fLo = fx;
        } else {
            hi = x;
        }
        const long double d = slope(x);
        long double next = d != 0 ? x - fx / d : lo;
        if (!(next > lo && next < hi))
            next = lo + (hi - lo) / 2;
        if (next == x || next == lo || next == hi)
            break;
        x = next;
    }
    return x;
}

// Stretches of angle of incidence longer than this are integrated in parts, so that the
// quadrature's error stays near the rounding's even where Fresnel's light turns steeply near
// grazing.
constexpr long double kLongestStretch = 0.05L;

// The light of one stretch of angles of incidence, lo to hi radians: ∫ F(a)·w(b)·cos a da, b =
// sin a, by Gauss–Legendre quadrature of 15 points on each part.
long double stretchLight(const NumberModelScope& numberModel, long double index, int order,
                         Polarisation polarisation, Weighting weighting, long double lo,
                         long double hi) {
    const auto integrand = [&](long double a) {
        const long double height = std::sin(a);
        const long double light =
            FresnelPathLight(numberModel, Extended(height), Extended(index), order)
                .of(polarisation)
                .value();
        return light * std::cos(a) * (weighting == Weighting::Sphere ? height : 1);
    };
    const auto parts = static_cast<int>(std::ceil((hi - lo) / kLongestStretch));
    long double sum = 0;
    for (int part = 0; part < parts; ++part)
        sum += boost::math::quadrature::gauss<long double, 15>::integrate(
            integrand, lo + (hi - lo) * part / parts, lo + (hi - lo) * (part + 1) / parts);
    return sum;
}

// The light of one order into the bins, over a stretch of angles of incidence on which the angle
// from the antisolar point runs one way: the heights at the bin edges it passes, found by
// `bracketedRoot`, cut it into stretches, one per bin.
void monotoneStretchLight(const NumberModelScope& numberModel, const ClosedFormPath& path,
                          Polarisation polarisation, Weighting weighting, long double lo,
                          long double hi, const ExitHistogram& bins,
                          std::vector<long double>& light) {
    if (!(hi > lo))
        return;
    // The angle from the antisolar point is ±(D − c) on the stretch, c an odd multiple of π.
    const long double middle = path.deviation((lo + hi) / 2) - kPi;
    const long double turns = std::nearbyint(middle / (2 * kPi));
    const long double sign = middle - 2 * kPi * turns < 0 ? -1 : 1;
    const long double shift = kPi + 2 * kPi * turns;
    const auto fromAntisolar = [&](long double a) { return sign * (path.deviation(a) - shift); };
    const auto degrees = [](long double radians) { return radians * 180 / kPi; };
    const long double fromLo = fromAntisolar(lo), fromHi = fromAntisolar(hi);
    const bool rising = fromHi > fromLo;
    std::size_t bin = bins.binOf(Extended(degrees(fromLo)));
    const std::size_t lastBin = bins.binOf(Extended(degrees(fromHi)));
    long double start = lo;
    while (bin != lastBin) {
        const std::size_t edgeBin = rising ? bin + 1 : bin;
        const long double edge = bins.binFrom(edgeBin).value() * kPi / 180;
        const long double end = bracketedRoot(
            start, hi, [&](long double a) { return (fromAntisolar(a) - edge) * (rising ? 1 : -1); },
            [&](long double a) { return sign * path.slope(a) * (rising ? 1 : -1); });
        light[bin] +=
            stretchLight(numberModel, path.index, path.order, polarisation, weighting, start, end);
        start = end;
        bin = rising ? bin + 1 : bin - 1;
    }
    light[bin] +=
        stretchLight(numberModel, path.index, path.order, polarisation, weighting, start, hi);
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
    CheckLightOrder(order);
    return pathLight(surfaceReflectance(height, relativeIndex), order);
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

long double SolidAngle(long double from, long double to) {
    const long double radiansPerDegree = kPi / 180;
    return 4 * kPi * std::sin((to + from) / 2 * radiansPerDegree) *
           std::sin((to - from) / 2 * radiansPerDegree);
}

void CountBundle(const NumberModelScope& numberModel, const BundleCount& bundle,
                 std::uint64_t first, std::uint64_t end, ExitHistogram& histogram) {
    if (first > end || end > bundle.rayCount)
        throw std::out_of_range("The rays to count lie outside the bundle");
    for (const int order : bundle.orders)
        CheckLightOrder(order);
    // The orders that enter the drop are traced together; order 0 along its own entry.
    std::vector<int> traced;
    std::copy_if(bundle.orders.begin(), bundle.orders.end(), std::back_inserter(traced),
                 [](int order) { return order != kReflectedOffDrop; });
    std::vector<OrderedExit> exits(traced.size());
    for (std::uint64_t ray = first; ray < end; ++ray) {
        const Extended height = BundleHeight(ray, bundle.rayCount);
        const Extended incidenceAngle = incidenceAt(height);
        if (!traced.empty())
            TraceOrders(numberModel, incidenceAngle, bundle.dropRadius, bundle.relativeIndex,
                        traced, exits);
        // The surface reflects the same share at every reflection: formed once for the ray.
        const PathLight reflectance = surfaceReflectance(height, bundle.relativeIndex);
        std::size_t exit = 0;
        for (const int order : bundle.orders) {
            const Extended fromAntisolarPoint =
                order == kReflectedOffDrop ? reflectedOffDrop(incidenceAngle, bundle.dropRadius)
                                           : exits[exit++].fromAntisolarPoint;
            const Extended light = pathLight(reflectance, order).of(bundle.polarisation);
            histogram.add(fromAntisolarPoint,
                          bundle.weighting == Weighting::Sphere ? light * height : light);
        }
    }
}

std::vector<long double> IntegrateLight(const NumberModelScope& numberModel,
                                        long double relativeIndex, std::span<const int> orders,
                                        Polarisation polarisation, Weighting weighting,
                                        std::int32_t dropRadius, const ExitHistogram& bins) {
    for (const int order : orders)
        CheckLightOrder(order);
    std::vector<long double> light(bins.binCount(), 0);
    for (const int order : orders) {
        const ClosedFormPath path{relativeIndex, order};
        // The pieces on which the ray is turned one way: split at the rainbow ray, where the
        // turn is least.
        std::vector<long double> cuts{0, kPi / 2};
        if (order != kReflectedOffDrop)
            cuts.insert(cuts.begin() + 1,
                        RainbowRay(numberModel, Extended(relativeIndex), order, dropRadius)
                                .incidenceAngle.value() *
                            kPi / 180);
        // Each piece cut again where the ray leaves at 0 or 180 degrees, D a multiple of π.
        std::vector<long double> stretches{0};
        for (std::size_t piece = 0; piece + 1 < cuts.size(); ++piece) {
            const long double lo = cuts[piece], hi = cuts[piece + 1];
            const long double turnsLo = path.deviation(lo) / kPi,
                              turnsHi = path.deviation(hi) / kPi;
            const bool rising = turnsHi > turnsLo;
            const long double firstTurn = rising ? std::floor(turnsLo) + 1 : std::ceil(turnsLo) - 1;
            for (long double turn = firstTurn; rising ? turn < turnsHi : turn > turnsHi;
                 turn += rising ? 1 : -1)
                stretches.push_back(bracketedRoot(
                    stretches.back(), hi,
                    [&](long double a) {
                        return (path.deviation(a) - turn * kPi) * (rising ? 1 : -1);
                    },
                    [&](long double a) { return path.slope(a) * (rising ? 1 : -1); }));
            stretches.push_back(hi);
        }
        for (std::size_t stretch = 0; stretch + 1 < stretches.size(); ++stretch)
            monotoneStretchLight(numberModel, path, polarisation, weighting, stretches[stretch],
                                 stretches[stretch + 1], bins, light);
    }
    return light;
}

} // namespace optics
