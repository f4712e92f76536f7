// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A bundle of parallel rays of sunlight across the drop, and where its light leaves: many rays
// leave near the rainbow ray's direction (the caustic), which is why the bow is bright there.
//
// Ray r of a bundle of N (r = 0 … N − 1) enters at the height (r + ½) ÷ N of the radius above
// the axis. Each ray is traced as a single ray is. Counting a bundle can be split into ranges of
// rays, each counted on its own (on its own thread, with its own NumberModelScope) and then
// merged: the sums are kept in whole numbers, so the result is the same, bit for bit, for any
// split and any order of merging.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "numbers/extended.h"
#include "optics/orders.h"
#include "optics/rainbow_ray.h"
#include "optics/ray_path.h"
#include "raster/colour.h"
#include "raster/plot_sink.h"

namespace optics {

// sin a of ray r of a bundle of `rayCount`: (2r + 1) ÷ (2N), one extended rounding; r < N and
// N < 2^63, as 2N is formed in 64 bits. A ray beyond the bundle has a height above 1, at which
// its angle of incidence and its light fail (EInvalidOp).
numbers::Extended BundleHeight(std::uint64_t ray, std::uint64_t rayCount);

// The angle of incidence of ray r, in degrees: arcsin of its height, as a ray is traced at it.
numbers::Extended BundleIncidenceAngle(const numbers::NumberModelScope& numberModel,
                                       std::uint64_t ray, std::uint64_t rayCount);

// The light a bundle follows: order 0 is the light reflected off the drop, which never enters
// it; orders 1 … kMaxOrder have that many internal reflections.
inline constexpr int kReflectedOffDrop = 0;

// An order of the light outside 0 … kMaxOrder; an OrderOutOfRange that says so.
struct LightOrderOutOfRange : OrderOutOfRange {
    const char* what() const noexcept override {
        return "The order of the light must be from 0 (reflected off the drop) to 5";
    }
};
static_assert(kMaxOrder == 5, "LightOrderOutOfRange names the highest order");

// Throws LightOrderOutOfRange unless 0 ≤ order ≤ kMaxOrder.
inline void CheckLightOrder(int order) {
    if (order < kReflectedOffDrop || order > kMaxOrder)
        throw LightOrderOutOfRange();
}

// The sunlight's polarisation as a filter in front of the eye lets it through: the s-polarised
// part (perpendicular to the plane of the ray), the p-polarised part, or both, unpolarised.
enum class Polarisation { S, P, Unpolarised };

// The fraction of a ray's sunlight that follows its path, for s- and for p-polarised light;
// sunlight is unpolarised, so the ray carries their mean (one extended rounding).
struct PathLight {
    numbers::Extended s;
    numbers::Extended p;
    numbers::Extended mean() const { return (s + p) / numbers::Extended(2); }
    // s, p or the mean, as the polarisation asks.
    numbers::Extended of(Polarisation polarisation) const {
        return polarisation == Polarisation::S ? s : polarisation == Polarisation::P ? p : mean();
    }
};

// The light of a path of `order` by Fresnel's equations, for light entering at sin a = `height`:
// for order 0 the reflectance of the drop's surface, for order k the transmission at entry, the
// reflectance at each of the k reflections inside and the transmission at exit, multiplied,
// every step in extended precision. Each factor lies in 0 … 1 for 0 ≤ height < 1 and an index of
// at least 1. Throws LightOrderOutOfRange for an order outside 0 … kMaxOrder; EInvalidOp where
// |height| or |height ÷ n| exceeds 1 and for height 1 with an index of 1 (0 ÷ 0), EZeroDivide
// for an index 0 at a height other than 0.
PathLight FresnelPathLight(const numbers::NumberModelScope& numberModel, numbers::Extended height,
                           numbers::Extended relativeIndex, int order);

// The strokes of the bundle's rays, r = 0 … N − 1 in turn, drawn as TracePath draws them with
// the strokes of the light's own way (incident, refracted, reflected, exit), in `colour`.
// Throws what TracePath throws, at the ray where it arises; the rays before it stay drawn.
void DrawBundle(const numbers::NumberModelScope& numberModel, std::uint64_t rayCount,
                std::int32_t dropRadius, numbers::Extended relativeIndex, int order,
                raster::Colour colour, raster::PlotSink& sink, PlotObserver* observer = nullptr);

// Where the light of a bundle leaves: the angle between each exit ray's direction and the
// antisolar point, 0 to 180 degrees, in bins of a given width from 0, the last one ending at
// 180 (and holding it); in each, the rays and their light (FresnelPathLight's mean, in units of
// one ray's sunlight).
class ExitHistogram {
  public:
    // Throws std::invalid_argument unless 0 < binWidth ≤ 180 and there are at most kMostBins.
    explicit ExitHistogram(numbers::Extended binWidth);
    static constexpr std::size_t kMostBins = 10'000'000;

    numbers::Extended binWidth() const { return binWidth_; }
    std::size_t binCount() const { return rays_.size(); }
    // The bin's edges in degrees: i·width and the lesser of (i + 1)·width and 180.
    numbers::Extended binFrom(std::size_t bin) const;
    numbers::Extended binTo(std::size_t bin) const;
    // The bin that holds this angle from the antisolar point (degrees, 0 … 180): the floor of
    // the quotient angle ÷ width, which is rounded once to extended; an angle below 0 goes to
    // the first bin, one beyond the last bin to the last.
    std::size_t binOf(numbers::Extended fromAntisolarPoint) const;

    std::uint64_t rays(std::size_t bin) const { return rays_[bin]; }
    // The bin's light in units of one ray's sunlight: its exact sum, rounded once to extended.
    long double light(std::size_t bin) const;
    std::uint64_t totalRays() const;

    // One exit ray into its bin (binOf), with its light, which must lie within 0 … 1, rounded
    // once to a multiple of 2^-62.
    void add(numbers::Extended fromAntisolarPoint, numbers::Extended light);
    // Another histogram of the same bin width added in; std::invalid_argument otherwise.
    void merge(const ExitHistogram& other);

    // The same bins holding the same rays and the same light, bit for bit.
    friend bool operator==(const ExitHistogram& a, const ExitHistogram& b) {
        return a.binWidth_.value() == b.binWidth_.value() && a.rays_ == b.rays_ &&
               a.lightUnits_ == b.lightUnits_;
    }

  private:
    numbers::Extended binWidth_;
    std::vector<std::uint64_t> rays_;
    // Each ray's light rounded once to a multiple of 2^-62 and summed exactly.
    std::vector<unsigned __int128> lightUnits_;
};

// How the drop's light is weighed: as a slice, rays evenly spaced across one diameter, each
// carrying the same sunlight; or as the sphere it is, a ray at height b carrying b·db, so that a
// bin's light per solid angle is its light ÷ the bin's solid angle (SolidAngle).
enum class Weighting { Slice, Sphere };

// The solid angle, steradians, of the ring of directions from `from` to `to` degrees from the
// antisolar point, 0 ≤ from ≤ to ≤ 180: 2π·(cos from − cos to), formed as
// 4π·sin((to + from) ÷ 2)·sin((to − from) ÷ 2) in long double so that a thin ring keeps its digits.
long double SolidAngle(long double from, long double to);

// A bundle to count: N rays through a drop of this index, each followed for every order
// listed (orders 1 and 2 together show both bows, order 0 the light reflected off the drop). The
// radius enters as the drawn path's does; one left at zero fails as a zero radius does where an
// order enters the drop. Each ray's light is that of its polarisation, times its height for the
// sphere.
struct BundleCount {
    std::uint64_t rayCount = 1;
    numbers::Extended relativeIndex;
    std::vector<int> orders{1};
    std::int32_t dropRadius = 0;
    Polarisation polarisation = Polarisation::Unpolarised;
    Weighting weighting = Weighting::Slice;
};

// Rays first … end − 1 of the bundle counted into `histogram`, each order of 1 or more traced as
// TraceOrder traces it, order 0 along the same entry steps. Throws std::out_of_range for a ray
// range beyond N or an order out of range, and what TraceOrder throws.
void CountBundle(const numbers::NumberModelScope& numberModel, const BundleCount& bundle,
                 std::uint64_t first, std::uint64_t end, ExitHistogram& histogram);

// The light of a drop of this index, not counted but integrated: for each bin of `bins` (their
// edges only), the integral over the heights b (0 … 1) whose exit rays leave in it of the path's
// Fresnel light of the polarisation, times b for the sphere, summed over the orders, in units of
// the sunlight on the slice (so a counted bin's light ÷ N comes near it). Each order's exit angle
// is the closed form of geometric optics in long double, split into monotone pieces at its
// rainbow ray (RainbowRay, at this drop radius) and where it passes 0 or 180 degrees; the heights
// at each bin edge are found by a bracketed Newton search to the last bits, and each stretch
// between them is integrated over the angle of incidence by Gauss–Legendre quadrature, good to
// about 1e-15 of the whole. Throws LightOrderOutOfRange, and what RainbowRay throws.
std::vector<long double> IntegrateLight(const numbers::NumberModelScope& numberModel,
                                        long double relativeIndex, std::span<const int> orders,
                                        Polarisation polarisation, Weighting weighting,
                                        std::int32_t dropRadius, const ExitHistogram& bins);

} // namespace optics
