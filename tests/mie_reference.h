// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A slow reference for the Mie amplitudes, in 50 decimal digits and sharing nothing with the
// code it checks but the formulas of the theory: the Riccati–Bessel functions of the complex
// argument m·x by Miller's downward recurrence normalised to sin z or sin z/z − cos z, those of x
// by the same for ψ and the upward recurrence for χ, the series coefficients from the functions
// themselves (Bohren and Huffman 4.56–4.57, no logarithmic derivative) and the series summed well
// past the code's number of terms.
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_complex.hpp>

#include <cmath>
#include <vector>

namespace mie_reference {

using Real = boost::multiprecision::cpp_bin_float_50;
using Complex = boost::multiprecision::cpp_complex_50;

// ψ_0 … ψ_count of z.
inline std::vector<Complex> riccatiPsi(const Complex& z, int count) {
    const double size = static_cast<double>(abs(z));
    const int start = count + 60 + static_cast<int>(size + 30 * std::cbrt(size));
    std::vector<Complex> psi(start + 2);
    psi[start + 1] = 0;
    psi[start] = 1;
    for (int n = start; n >= 1; --n)
        psi[n - 1] = Complex(2 * n + 1) / z * psi[n] - psi[n + 1];
    const Complex psi0 = sin(z);
    const Complex psi1 = sin(z) / z - cos(z);
    const Complex scale = abs(psi0) > abs(psi1) ? psi0 / psi[0] : psi1 / psi[1];
    psi.resize(count + 1);
    for (Complex& value : psi)
        value *= scale;
    return psi;
}

struct Amplitudes {
    Real s1Squared;
    Real s2Squared;
};

// |S1|² and |S2|² at the scattering angle θ (radians) for m = real − i·absorption, in Bohren and
// Huffman's convention (their m = real + i·absorption).
inline std::vector<Amplitudes> intensities(double real, double absorption, double x,
                                           const std::vector<double>& angles) {
    const Complex m{Real(real), Real(absorption)};
    const Real rx(x);
    const int count = static_cast<int>(x + 9 * std::cbrt(x) + 20);
    const std::vector<Complex> inner = riccatiPsi(m * Complex(rx), count);
    const std::vector<Complex> outer = riccatiPsi(Complex(rx), count);
    std::vector<Real> chi(count + 1);
    chi[0] = cos(rx);
    chi[1] = cos(rx) / rx + sin(rx);
    for (int n = 1; n < count; ++n)
        chi[n + 1] = Real(2 * n + 1) / rx * chi[n] - chi[n - 1];
    std::vector<Complex> a(count + 1), b(count + 1);
    const Complex z = m * Complex(rx);
    for (int n = 1; n <= count; ++n) {
        const Complex psiX = outer[n].real();
        const Complex psiXPrime = outer[n - 1].real() - Real(n) / rx * outer[n].real();
        const Complex xi(outer[n].real(), -chi[n]);
        const Complex xiPrime(outer[n - 1].real() - Real(n) / rx * outer[n].real(),
                              -(chi[n - 1] - Real(n) / rx * chi[n]));
        const Complex psiM = inner[n];
        const Complex psiMPrime = inner[n - 1] - Complex(Real(n)) / z * inner[n];
        a[n] = (m * psiM * psiXPrime - psiX * psiMPrime) / (m * psiM * xiPrime - xi * psiMPrime);
        b[n] = (psiM * psiXPrime - m * psiX * psiMPrime) / (psiM * xiPrime - m * xi * psiMPrime);
    }
    std::vector<Amplitudes> result;
    for (double angle : angles) {
        const Real mu = cos(Real(angle));
        Real piBefore = 0, pi = 1;
        Complex s1(0), s2(0);
        for (int n = 1; n <= count; ++n) {
            const Real tau = Real(n) * mu * pi - Real(n + 1) * piBefore;
            const Real weight = Real(2 * n + 1) / Real(n * (n + 1));
            s1 += Complex(weight) * (a[n] * Complex(pi) + b[n] * Complex(tau));
            s2 += Complex(weight) * (a[n] * Complex(tau) + b[n] * Complex(pi));
            const Real next = (Real(2 * n + 1) * mu * pi - Real(n + 1) * piBefore) / Real(n);
            piBefore = pi;
            pi = next;
        }
        result.push_back({norm(s1), norm(s2)});
    }
    return result;
}

} // namespace mie_reference
