// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The exact scattering of a plane wave by a homogeneous sphere (Lorenz–Mie theory), in double
// precision, in the normalisation of Bohren and Huffman ("Absorption and Scattering of Light by
// Small Particles", 1983, chapter 4 and appendix A): the amplitudes S1 (field perpendicular to the
// scattering plane) and S2 (parallel to it), so that |S1|² and |S2|² are the intensities scattered
// at θ over those of the incident wave, times (k·r)², and the efficiencies Qext, Qsca and g.
//
// The series is summed to N = x + 6·x^(1/3) + 3 terms, past Wiscombe's x + 4.05·x^(1/3) + 2, whose
// last terms are still 1e-7 of the first. The logarithmic derivatives D_n(m·x) and D_n(x) come from
// the downward recurrence started well above both N and |m·x|, ψ_n(x) from the upward recurrence
// while n ≤ x and from D_n(x) beyond, χ_n(x) and the angular functions from their upward
// recurrences. Over the supported range |S1|² and |S2|² hold to 1e-9 relative at every angle
// (against a direct summation in 50 digits: within 3e-11 at random indices, sizes and angles) and
// the efficiencies to 1e-10.
#pragma once

#include <complex>
#include <span>
#include <stdexcept>
#include <vector>

namespace waves {

// The sphere's index relative to the medium around it, m = real − i·absorption; absorption ≥ 0
// is a sphere that absorbs.
struct RelativeIndex {
    double real;
    double absorption;
};

// What the code holds to its accuracy: m from 0.5 to 10 with absorption from 0 to 10, and size
// parameters x = 2π·r/λ (λ in the medium) from 1e-3 to 25 000, every bound taken.
inline constexpr double kLeastRealIndex = 0.5;
inline constexpr double kGreatestRealIndex = 10;
inline constexpr double kGreatestAbsorption = 10;
inline constexpr double kLeastSizeParameter = 1e-3;
inline constexpr double kGreatestSizeParameter = 25000;

// An index or a size parameter outside the range above, with the reason the user sees.
struct MieOutOfRange : std::out_of_range {
    using std::out_of_range::out_of_range;
};

// Throws MieOutOfRange, with the reason, for an index or a size parameter outside the range
// above, NaN included; returns for one inside.
void CheckMieRange(RelativeIndex index, double sizeParameter);

struct MieEfficiencies {
    double extinction; // Qext
    double scattering; // Qsca
    double asymmetry;  // g, the mean cosine of the scattering angle
};

struct MieAmplitudes {
    std::complex<double> s1;
    std::complex<double> s2;
};

// The sphere's series coefficients, computed once; the amplitudes at any number of angles and the
// efficiencies follow from them.
class MieSphere {
  public:
    // Throws MieOutOfRange for an index or a size parameter outside the range above, NaN
    // included; never anything else but std::bad_alloc.
    MieSphere(RelativeIndex index, double sizeParameter);

    double sizeParameter() const { return sizeParameter_; }
    // The number of terms summed, N above.
    std::size_t terms() const { return a_.size(); }

    // Qext, Qsca and g, from the series' sums (Bohren and Huffman 4.61, 4.62, 4.74).
    MieEfficiencies efficiencies() const;

    // S1 and S2 at each scattering angle θ (radians, 0 is forward, π back; any value is taken
    // through its cosine), into `out`, which must have as many places as `angles`. The angles
    // are taken side by side in blocks, every angle's sums in the same order as for one angle
    // alone: the result of an angle does not depend on the others.
    void amplitudes(std::span<const double> angles, std::span<MieAmplitudes> out) const;
    MieAmplitudes amplitudes(double angle) const;

  private:
    double sizeParameter_;
    std::vector<std::complex<double>> a_; // a_n, b_n for n = 1 … N, at n − 1
    std::vector<std::complex<double>> b_;
};

} // namespace waves
