// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "waves/mie.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/processor.h"

namespace waves {

namespace {

using Complex = std::complex<double>;

bool within(double value, double least, double greatest) {
    return value >= least && value <= greatest; // false for NaN
}

} // namespace

void CheckMieRange(RelativeIndex index, double sizeParameter) {
    if (!within(index.real, kLeastRealIndex, kGreatestRealIndex))
        throw MieOutOfRange("The relative index's real part must be from 0.5 to 10");
    if (!within(index.absorption, 0, kGreatestAbsorption))
        throw MieOutOfRange("The relative index's absorption must be from 0 to 10");
    if (!within(sizeParameter, kLeastSizeParameter, kGreatestSizeParameter))
        throw MieOutOfRange("The size parameter must be from 0.001 to 25000");
}

namespace {

// The terms fall off as (ψ_n/χ_n)(x) beyond n = x, by about exp(−(4/3)·t^(3/2)) at
// n = x + t·(x/2)^(1/3): Wiscombe's x + 4.05·x^(1/3) + 2 leaves terms of 1e-7 of the largest,
// x + 6·x^(1/3) + 3 fewer than 1e-12.
std::size_t termCount(double sizeParameter) {
    return static_cast<std::size_t>(sizeParameter + 6 * std::cbrt(sizeParameter) + 3);
}

// D_n(z) = ψ_n'(z)/ψ_n(z) for n = 0 … count − 1, by the downward recurrence
// D_{n−1} = n/z − 1/(D_n + n/z), started from 0 far enough above both the count and |z| that
// the start's error has died away. Below |z| an error neither grows nor fades; above it, it
// fades as (ψ_n/χ_n)², by 1e-17 over 6·(|z|/2)^(1/3) steps of the turning region: the start is
// well beyond that.
std::vector<Complex> logarithmicDerivatives(Complex z, std::size_t count) {
    const double size = std::abs(z);
    const auto start = static_cast<std::size_t>(
        std::max(static_cast<double>(count), size + 8 * std::cbrt(size)) + 16);
    std::vector<Complex> d(count);
    Complex next(0, 0);
    for (std::size_t n = start; n >= 1; --n) {
        const Complex nOverZ = static_cast<double>(n) / z;
        const Complex current = nOverZ - 1.0 / (next + nOverZ);
        if (n - 1 < count)
            d[n - 1] = current;
        next = current;
    }
    return d;
}

// The angles taken side by side: few enough that a block's running values stay in the first
// level cache, enough that the loop over them is long. A single angle takes a whole block, a
// fixed count that the compiler vectorises.
constexpr std::size_t kAngleBlock = 64;

} // namespace

MieSphere::MieSphere(RelativeIndex index, double sizeParameter) : sizeParameter_(sizeParameter) {
    CheckMieRange(index, sizeParameter);
    // Bohren and Huffman's convention: the time factor e^(−iωt), in which an absorbing index is
    // n + i·k.
    const Complex m(index.real, index.absorption);
    const double x = sizeParameter;
    const std::size_t count = termCount(x);
    const std::vector<Complex> d = logarithmicDerivatives(m * x, count + 1);
    const std::vector<Complex> dOfX = logarithmicDerivatives(Complex(x, 0), count + 1);
    a_.resize(count);
    b_.resize(count);
    // ψ_{n−1}, ψ_n and χ_{n−1}, χ_n of x, from n = 0; ξ_n = ψ_n − i·χ_n. χ grows with n and its
    // upward recurrence is stable; so is ψ's while it oscillates, up to n = x. Beyond, ψ falls
    // off and is taken from the ratio ψ_{n−1}/ψ_n = D_n(x) + n/x of the downward recurrence,
    // which is at least about 1 there: the upward recurrence would lose a digit a step.
    double psiBefore = std::cos(x);
    double psi = std::sin(x);
    double chiBefore = -std::sin(x);
    double chi = std::cos(x);
    for (std::size_t n = 1; n <= count; ++n) {
        const double nOverX = static_cast<double>(n) / x;
        const double twoNMinusOne = 2.0 * static_cast<double>(n) - 1.0;
        const double psiNext = static_cast<double>(n) <= x ? twoNMinusOne / x * psi - psiBefore
                                                           : psi / (dOfX[n].real() + nOverX);
        const double chiNext = twoNMinusOne / x * chi - chiBefore;
        const Complex xi(psiNext, -chiNext);
        const Complex xiBefore(psi, -chi);
        const Complex da = d[n] / m + nOverX;
        const Complex db = m * d[n] + nOverX;
        a_[n - 1] = (da * psiNext - psi) / (da * xi - xiBefore);
        b_[n - 1] = (db * psiNext - psi) / (db * xi - xiBefore);
        psiBefore = psi;
        psi = psiNext;
        chiBefore = chi;
        chi = chiNext;
    }
}

MieEfficiencies MieSphere::efficiencies() const {
    double extinction = 0;
    double scattering = 0;
    double asymmetry = 0;
    const std::size_t count = a_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const double n = static_cast<double>(i + 1);
        const Complex a = a_[i];
        const Complex b = b_[i];
        extinction += (2 * n + 1) * (a.real() + b.real());
        scattering += (2 * n + 1) * (std::norm(a) + std::norm(b));
        asymmetry += (2 * n + 1) / (n * (n + 1)) * (a * std::conj(b)).real();
        if (i + 1 < count)
            asymmetry += n * (n + 2) / (n + 1) *
                         (a * std::conj(a_[i + 1]) + b * std::conj(b_[i + 1])).real();
    }
    const double scale = 2 / (sizeParameter_ * sizeParameter_);
    return {scale * extinction, scale * scattering, 2 * asymmetry / scattering};
}

namespace {

// One block's sums over the series, every lane of it (unused lanes run on a cosine of 0): the
// same operations in the same order on every lane and on every processor, so the AVX2 form
// gives the baseline's results to the last bit (nothing contracts to fused multiply-adds).
struct Block {
    alignas(32) std::array<double, kAngleBlock> mu{}, piBefore{}, pi{}, s1re{}, s1im{}, s2re{},
        s2im{};
};

template <int> // one instance a target, so that each is compiled for its own
inline void sumSeries(const std::vector<std::array<double, 4>>& weighted, Block& block) {
    for (std::size_t i = 0; i < weighted.size(); ++i) {
        const double n = static_cast<double>(i + 1);
        const auto [are, aim, bre, bim] = weighted[i];
        const double twoNPlusOne = 2 * n + 1;
        const double nPlusOne = n + 1;
        const double overN = 1 / n;
        for (std::size_t j = 0; j < kAngleBlock; ++j) {
            const double mu = block.mu[j];
            const double pi = block.pi[j];
            const double piBefore = block.piBefore[j];
            const double tau = n * mu * pi - nPlusOne * piBefore;
            block.s1re[j] += are * pi + bre * tau;
            block.s1im[j] += aim * pi + bim * tau;
            block.s2re[j] += are * tau + bre * pi;
            block.s2im[j] += aim * tau + bim * pi;
            block.piBefore[j] = pi;
            block.pi[j] = (twoNPlusOne * mu * pi - nPlusOne * piBefore) * overN;
        }
    }
}

__attribute__((target("avx2"))) void
sumSeriesAvx2(const std::vector<std::array<double, 4>>& weighted, Block& block) {
    sumSeries<1>(weighted, block);
}

void sumSeriesBaseline(const std::vector<std::array<double, 4>>& weighted, Block& block) {
    sumSeries<0>(weighted, block);
}

} // namespace

void MieSphere::amplitudes(std::span<const double> angles, std::span<MieAmplitudes> out) const {
    const std::size_t count = a_.size();
    // a_n and b_n times (2n + 1)/(n(n + 1)), as real and imaginary parts.
    std::vector<std::array<double, 4>> weighted(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double n = static_cast<double>(i + 1);
        const double weight = (2 * n + 1) / (n * (n + 1));
        weighted[i] = {weight * a_[i].real(), weight * a_[i].imag(), weight * b_[i].real(),
                       weight * b_[i].imag()};
    }
    const bool avx2 = platform::processorHasAvx2();
    Block block;
    for (std::size_t first = 0; first < angles.size(); first += kAngleBlock) {
        const std::size_t size = std::min(kAngleBlock, angles.size() - first);
        block = Block{};
        // π_0 = 0 and π_1 = 1 of each angle's cosine, and the sums from 0.
        for (std::size_t j = 0; j < kAngleBlock; ++j) {
            block.mu[j] = j < size ? std::cos(angles[first + j]) : 0;
            block.pi[j] = 1;
        }
        if (avx2)
            sumSeriesAvx2(weighted, block);
        else
            sumSeriesBaseline(weighted, block);
        for (std::size_t j = 0; j < size; ++j)
            out[first + j] = {Complex(block.s1re[j], block.s1im[j]),
                              Complex(block.s2re[j], block.s2im[j])};
    }
}

MieAmplitudes MieSphere::amplitudes(double angle) const {
    MieAmplitudes result;
    amplitudes(std::span(&angle, 1), std::span(&result, 1));
    return result;
}

} // namespace waves
