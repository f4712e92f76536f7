// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The colour of light from its spectrum: the CIE 1931 standard observer (2°), sunlight, and the
// sRGB colour a screen shows for it. Every value is a double; a spectrum is sampled every 5 nm
// from 380 to 780 nm, the samples of the CIE tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace colour {

inline constexpr int kShortestWavelengthNm = 380;
inline constexpr int kLongestWavelengthNm = 780;
inline constexpr int kWavelengthStepNm = 5;
inline constexpr std::size_t kSampleCount =
    (kLongestWavelengthNm - kShortestWavelengthNm) / kWavelengthStepNm + 1; // 81

// The wavelength of sample `sample` (0 … kSampleCount − 1), in nanometres.
constexpr int sampleWavelengthNm(std::size_t sample) {
    return kShortestWavelengthNm + kWavelengthStepNm * static_cast<int>(sample);
}

// The power of some light at each sample wavelength, in any unit common to all samples.
using Spectrum = std::array<double, kSampleCount>;

// CIE 1931 tristimulus values.
struct Xyz {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// CIE 1931 chromaticity coordinates.
struct Chromaticity {
    double x = 0;
    double y = 0;
};

// Linear sRGB components: 0 … 1 inside the gamut, any value outside it.
struct LinearRgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

// 8-bit sRGB components, as a PNG stores them.
struct Srgb8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Srgb8&, const Srgb8&) = default;
};

enum class SunSpectrum {
    D65,   // CIE standard illuminant D65, daylight
    Equal, // the same power at every wavelength
};

// Sunlight's spectrum, scaled so that its tristimulus Y is 1 (to rounding). Never fails.
Spectrum sunlight(SunSpectrum sun);

// The tristimulus values of `light`: Σ light·(x̄, ȳ, z̄) over the samples ÷ Σ ȳ, so that a
// spectrum of 1 at every sample has Y = 1. Summed in double from the shortest wavelength up;
// any weights are taken, negative ones too, and nothing fails.
Xyz tristimulus(const Spectrum& light);

// x = X ÷ (X + Y + Z), y = Y ÷ (X + Y + Z); empty where X + Y + Z is not positive (no light).
std::optional<Chromaticity> chromaticity(const Xyz& colour);

// XYZ → linear sRGB by the matrix of IEC 61966-2-1 (its four decimals), which takes D65's white
// of Y = 1 to (1, 1, 1) to those decimals. No clipping: out of gamut stays out.
LinearRgb linearSrgb(const Xyz& colour);

// The gamut rule, for colours that the sRGB primaries cannot show (the bow's outer red has
// R ≈ 1.65, B ≈ −0.09): a luminance (0.2126·R + 0.7152·G + 0.0722·B) at or below 0 is black;
// a negative component is lifted to 0 by mixing the colour with the grey of the same luminance,
// as little as that takes (the hue kept, the saturation lowered the least); then a component
// above 1 scales the whole colour down to 1 (the chromaticity kept, the luminance lowered, so
// that the red stays red rather than washing out to pink). In-gamut colours are unchanged.
LinearRgb inGamut(const LinearRgb& colour);

// The sRGB transfer function of IEC 61966-2-1: 12.92·v up to 0.0031308, then
// 1.055·v^(1/2.4) − 0.055. For v in 0 … 1; the result is in 0 … 1.
double encodeSrgb(double linear);

// The 8-bit sRGB colour of `colour`: linearSrgb, inGamut, encodeSrgb, then 255·v rounded to
// nearest. Never fails.
Srgb8 srgb8(const Xyz& colour);

} // namespace colour
