// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lee's diagram: the light that water drops of every size scatter near the primary bow, by
// Lorenz–Mie theory, over a grid of drop radii (10 to 1000 µm on a logarithmic scale),
// wavelengths (the colour samples, 380 to 780 nm) and angles from the antisolar point (35 to 43°).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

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
    LeeIntensities(std::size_t wavelengths)
        : wavelengths_(wavelengths), values_(kLeeRadii * wavelengths * kLeeAngles) {}
    std::size_t wavelengths() const { return wavelengths_; }
    float& at(std::size_t radius, std::size_t wavelength, std::size_t angle) {
        return values_[(radius * wavelengths_ + wavelength) * kLeeAngles + angle];
    }
    float at(std::size_t radius, std::size_t wavelength, std::size_t angle) const {
        return values_[(radius * wavelengths_ + wavelength) * kLeeAngles + angle];
    }

  private:
    std::size_t wavelengths_;
    std::vector<float> values_;
};

// The grid's intensities at the vacuum wavelengths given (each from 182 to 1129 nm), made in
// pieces of one radius and one wavelength on `jobs` threads; the same for any number of them.
// `progress`, if given, is told on the calling thread, now and then and once at the end, how
// many of the radii × wavelengths are done. What the Mie code throws is rethrown here.
LeeIntensities ComputeLeeIntensities(const std::vector<double>& wavelengthsNm, unsigned jobs,
                                     const std::function<void(std::uint64_t)>& progress = {});

} // namespace passes
