// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Airy's theory of the bow of k internal reflections, in the form of Wang and van de Hulst
// ("Rainbows: Mie computations and the Airy approximation", Appl. Opt. 30, 106–117, 1991): near
// the bow the light goes as Ai²(−ζ), ζ = Δ·(x²/h)^(1/3), where Δ is the angle from the rainbow
// ray's into the bright side and h = (p² − 1)²/p² · √(p² − n²)/(n² − 1)^(3/2), p = k + 1.
//
// The intensities are in the units of |S1|² and |S2|² (Bohren and Huffman), so that they stand
// beside Mie's: each polarisation's is scaled so that its average over the fringes meets, far
// into the bright side, the sum of the intensities of the two geometric rays that leave there,
// x²·ε²·sin i·cos i/(sin θ·|dθ/di|) each with ε² = (1 − R)²·R^k the Fresnel factor of the
// polarisation, all taken at the rainbow ray.
#pragma once

namespace waves {

struct PolarisedIntensity {
    double perpendicular; // s, as |S1|²
    double parallel;      // p, as |S2|²
};

class AiryBow {
  public:
    // The bow of `reflections` (1 or 2) internal reflections of a sphere of relative index
    // `index` (1 < n < 2, real) and size parameter `sizeParameter` > 0. Throws
    // std::invalid_argument outside those ranges.
    AiryBow(double index, int reflections, double sizeParameter);

    // The rainbow ray's angle from the antisolar point, in radians (about 0.73 for the primary
    // of water, 0.89 for the secondary).
    double rainbowAngle() const { return rainbowAngle_; }

    // ζ at an angle from the antisolar point (radians): positive on the bright side, inside the
    // primary and outside the secondary.
    double zeta(double antisolarAngle) const;

    // The intensities at an angle from the antisolar point (radians), any angle; far from the bow
    // they hold no better than the asymptotic form allows.
    PolarisedIntensity intensity(double antisolarAngle) const;

    // The angle from the antisolar point (radians) of the bow's maximum (fringe 0) and of its
    // supernumeraries (1, 2, …): the zeros of Ai′(−ζ), found to 1e-12 in ζ.
    double maximumAngle(int fringe) const;

  private:
    double rainbowAngle_;
    double brightSide_; // +1 where ζ grows with the angle from the antisolar point, −1 otherwise
    double scale_;      // (x²/h)^(1/3)
    PolarisedIntensity peak_; // the factors of Ai²(−ζ)
};

} // namespace waves
