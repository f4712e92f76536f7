// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "waves/airy_bow.h"

#include <boost/math/special_functions/airy.hpp>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace waves {

namespace {

// Fresnel's reflectances at the incidence i from outside, r inside, and the same inside.
PolarisedIntensity reflectance(double n, double cosI, double cosR) {
    const double s = (cosI - n * cosR) / (cosI + n * cosR);
    const double p = (n * cosI - cosR) / (n * cosI + cosR);
    return {s * s, p * p};
}

double fresnelFactor(double reflected, int reflections) {
    return (1 - reflected) * (1 - reflected) * std::pow(reflected, reflections);
}

} // namespace

AiryBow::AiryBow(double n, int reflections, double x) {
    if (!(n > 1 && n < 2) || (reflections != 1 && reflections != 2) || !(x > 0) ||
        !std::isfinite(x))
        throw std::invalid_argument("Airy's bow needs 1 < n < 2, one or two reflections, x > 0");
    const double p = reflections + 1;
    // The rainbow ray: cos² i = (n² − 1)/(p² − 1).
    const double cosI = std::sqrt((n * n - 1) / (p * p - 1));
    const double sinI = std::sqrt(1 - cosI * cosI);
    const double sinR = sinI / n;
    const double cosR = std::sqrt(1 - sinR * sinR);
    const double i = std::acos(cosI);
    const double r = std::asin(sinR);
    // The deviation 2(i − r) + k(π − 2r); its angle from the antisolar point, folded into 0 … π.
    const double deviation = 2 * (i - r) + reflections * (std::numbers::pi - 2 * r);
    const double fromAntisolar = std::numbers::pi - deviation;
    rainbowAngle_ = std::abs(std::remainder(fromAntisolar, 2 * std::numbers::pi));
    // Past the minimum deviation the rays lie on the side of larger deviation: towards the
    // antisolar point while the deviation is below π (the primary), away from it beyond.
    brightSide_ = deviation < std::numbers::pi ? -1 : 1;
    const double h =
        (p * p - 1) * (p * p - 1) / (p * p) * std::sqrt(p * p - n * n) / std::pow(n * n - 1, 1.5);
    scale_ = std::cbrt(x * x / h);
    // Near the bow θ − θ_r = q·(i − i_r)², q = p·|d²r/di²|; the two rays there give together
    // x²·ε²·sin i·cos i/(sin θ·√(q·Δ)), and Ai²(−ζ) averages 1/(2π·√ζ) over its fringes.
    const double curvature =
        p * std::abs(-sinI / (n * cosR) + cosI * cosI * sinR / (n * n * cosR * cosR * cosR));
    const double geometric = x * x * sinI * cosI / (std::sin(rainbowAngle_) * std::sqrt(curvature));
    const double factor = 2 * std::numbers::pi * std::sqrt(scale_) * geometric;
    const PolarisedIntensity reflected = reflectance(n, cosI, cosR);
    peak_ = {factor * fresnelFactor(reflected.perpendicular, reflections),
             factor * fresnelFactor(reflected.parallel, reflections)};
}

double AiryBow::zeta(double antisolarAngle) const {
    return brightSide_ * (antisolarAngle - rainbowAngle_) * scale_;
}

PolarisedIntensity AiryBow::intensity(double antisolarAngle) const {
    const double ai = boost::math::airy_ai(-zeta(antisolarAngle));
    return {peak_.perpendicular * ai * ai, peak_.parallel * ai * ai};
}

double AiryBow::maximumAngle(int fringe) const {
    // Ai′(−ζ) = 0 by Newton's steps from the asymptotic zero; d/dζ Ai′(−ζ) = ζ·Ai(−ζ).
    const double t = 3 * std::numbers::pi / 8 * (4 * fringe + 1);
    double z = fringe == 0 ? 1.0188 : std::pow(t, 2.0 / 3) * (1 - 7 / (48 * t * t));
    for (int step = 0; step < 50; ++step) {
        const double change = boost::math::airy_ai_prime(-z) / (z * boost::math::airy_ai(-z));
        z -= change;
        if (std::abs(change) < 1e-13)
            break;
    }
    return rainbowAngle_ + brightSide_ * z / scale_;
}

} // namespace waves
