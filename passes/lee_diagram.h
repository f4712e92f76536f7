// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lee's diagram: the light that water drops of every size scatter near the primary bow, by
// Lorenz–Mie theory, over a grid of drop radii (10 to 1000 µm on a logarithmic scale),
// wavelengths (the colour samples, 380 to 780 nm) and angles from the antisolar point (35 to 43°).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "colour/colour.h"

namespace passes {

inline constexpr std::size_t kLeeRadii = 100;
inline constexpr double kLeeLeastRadiusUm = 10;
inline constexpr double kLeeGreatestRadiusUm = 1000;
inline constexpr std::size_t kLeeAngles = 801;
inline constexpr double kLeeFirstAngle = 35; // degrees from the antisolar point
inline constexpr double kLeeLastAngle = 43;

// The radius of column `radius` (0 … kLeeRadii − 1), in µm, and the angle of row `angle`
// (0 … kLeeAngles − 1), in degrees.
double LeeRadiusUm(std::size_t radius);
double LeeAngleDegrees(std::size_t angle);

// The unpolarised intensity (|S1|² + |S2|²)/2 at each radius, wavelength sample and angle, for
// water's index (Daimon and Masumura) over air's at each vacuum wavelength.
class LeeIntensities {
  public:
    LeeIntensities(std::size_t radii, std::size_t wavelengths)
        : radii_(radii), wavelengths_(wavelengths), values_(radii * wavelengths * kLeeAngles) {}
    std::size_t radii() const { return radii_; }
    std::size_t wavelengths() const { return wavelengths_; }
    float& at(std::size_t radius, std::size_t wavelength, std::size_t angle) {
        return values_[(radius * wavelengths_ + wavelength) * kLeeAngles + angle];
    }
    float at(std::size_t radius, std::size_t wavelength, std::size_t angle) const {
        return values_[(radius * wavelengths_ + wavelength) * kLeeAngles + angle];
    }

  private:
    std::size_t radii_;
    std::size_t wavelengths_;
    std::vector<float> values_;
};

// The intensities at the radii (µm) and vacuum wavelengths (each from 182 to 1129 nm) given, at
// the grid's angles, made in pieces of one radius and one wavelength on `jobs` threads; the same
// for any number of them.
// `progress`, if given, is told on the calling thread, now and then and once at the end, how
// many of the radii × wavelengths are done. What the Mie code throws is rethrown here.
LeeIntensities ComputeLeeIntensities(const std::vector<double>& radiiUm,
                                     const std::vector<double>& wavelengthsNm, unsigned jobs,
                                     const std::function<void(std::uint64_t)>& progress = {});

// The grid's radii, LeeRadiusUm of 0 … kLeeRadii − 1, and the colour samples' wavelengths.
std::vector<double> LeeRadii();
std::vector<double> LeeWavelengths();

// The colour of D65 sunlight scattered by a drop at each angle of the grid: the tristimulus
// values of the spectrum D65(λ)·I(λ)·λ² over the colour samples (the light into a unit solid
// angle, |S|²/k², up to a constant), divided by the largest luminance Y of the drop's angles so
// that its brightest angle has Y = 1.
struct LeeColumn {
    std::array<colour::Xyz, kLeeAngles> light;
};

// The column of radius `radius` of intensities at the colour samples (LeeWavelengths()).
LeeColumn LeeColumnOf(const LeeIntensities& intensities, std::size_t radius);

// The whole diagram, LeeRadii() by the grid's angles; `progress` as for ComputeLeeIntensities,
// out of kLeeRadii × the colour samples.
std::vector<LeeColumn> ComputeLeeDiagram(unsigned jobs,
                                         const std::function<void(std::uint64_t)>& progress = {});

} // namespace passes
