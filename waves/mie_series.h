// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Mie amplitudes' sums over the series, a block of angles side by side, shared by the
// baseline form in mie.cpp and the AVX2 form in mie_avx2.cpp. Private to the waves.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace waves::mie_series {

// The angles taken side by side: few enough that a block's running values stay in the first
// level cache, enough that the loop over them is long. A single angle takes a whole block, a
// fixed count that the compiler vectorises.
constexpr std::size_t kAngleBlock = 64;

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

// sumSeries compiled for AVX2, for a processor that has it (platform::processorHasAvx2).
void sumSeriesAvx2(const std::vector<std::array<double, 4>>& weighted, Block& block);

} // namespace waves::mie_series
