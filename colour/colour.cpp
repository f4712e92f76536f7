// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colour/colour.h"

#include <algorithm>
#include <cmath>

#include "colour/cie_tables.h"

namespace colour {

namespace {

// Σ ȳ over the samples: the Y of a spectrum of 1 everywhere, before it is divided out.
double sumOfYBar() {
    double sum = 0;
    for (const Xyz& sample : kCie1931Observer)
        sum += sample.Y;
    return sum;
}

// The luminance of a linear sRGB colour: the Y row of the standard's RGB → XYZ matrix.
double luminance(const LinearRgb& c) {
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

std::uint8_t eightBits(double linear) {
    const double encoded = encodeSrgb(std::clamp(linear, 0.0, 1.0));
    return static_cast<std::uint8_t>(std::lround(255 * encoded));
}

} // namespace

Spectrum sunlight(SunSpectrum sun) {
    Spectrum light;
    light.fill(1);
    if (sun == SunSpectrum::D65)
        light = kCieD65;
    const double y = tristimulus(light).Y;
    for (double& power : light)
        power /= y;
    return light;
}

Xyz tristimulus(const Spectrum& light) {
    static const double kYOfOnes = sumOfYBar();
    Xyz sum;
    for (std::size_t i = 0; i < kSampleCount; ++i) {
        sum.X += light[i] * kCie1931Observer[i].X;
        sum.Y += light[i] * kCie1931Observer[i].Y;
        sum.Z += light[i] * kCie1931Observer[i].Z;
    }
    return {sum.X / kYOfOnes, sum.Y / kYOfOnes, sum.Z / kYOfOnes};
}

std::optional<Chromaticity> chromaticity(const Xyz& colour) {
    const double sum = colour.X + colour.Y + colour.Z;
    if (!(sum > 0))
        return std::nullopt;
    return Chromaticity{colour.X / sum, colour.Y / sum};
}

LinearRgb linearSrgb(const Xyz& c) {
    return {3.2406 * c.X - 1.5372 * c.Y - 0.4986 * c.Z, -0.9689 * c.X + 1.8758 * c.Y + 0.0415 * c.Z,
            0.0557 * c.X - 0.2040 * c.Y + 1.0570 * c.Z};
}

LinearRgb inGamut(const LinearRgb& colour) {
    const double grey = luminance(colour);
    if (!(grey > 0))
        return {};
    LinearRgb c = colour;
    const double lowest = std::min({c.r, c.g, c.b});
    if (lowest < 0) {
        // The mix grey + t·(c − grey) whose lowest component is 0.
        const double t = grey / (grey - lowest);
        c = {grey + t * (c.r - grey), grey + t * (c.g - grey), grey + t * (c.b - grey)};
    }
    const double highest = std::max({c.r, c.g, c.b});
    if (highest > 1)
        c = {c.r / highest, c.g / highest, c.b / highest};
    // What rounding left a hair outside.
    return {std::clamp(c.r, 0.0, 1.0), std::clamp(c.g, 0.0, 1.0), std::clamp(c.b, 0.0, 1.0)};
}

double encodeSrgb(double linear) {
    if (linear <= 0.0031308)
        return 12.92 * linear;
    return 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

Srgb8 srgb8(const Xyz& colour) {
    const LinearRgb c = inGamut(linearSrgb(colour));
    return {eightBits(c.r), eightBits(c.g), eightBits(c.b)};
}

} // namespace colour
