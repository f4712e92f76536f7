// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/rainbow_rays.h"

#include <array>

#include "optics/band_table.h"

namespace passes {

namespace {

using BowRays = std::array<RainbowRayMark, optics::kBandCount>;

BowRays findBowRays(Bow bow) {
    BowRays found;
    const numbers::NumberModelScope numberModel;
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        found[band] = ComputeRainbowRay(numberModel, band, bow);
    return found;
}

} // namespace

const RainbowRayMark& BandRainbowRay(std::size_t band, Bow bow) {
    // All seven of a bow at once, on whichever thread asks first; a thread asking meanwhile
    // waits.
    if (bow == Bow::Primary) {
        static const BowRays primary = findBowRays(Bow::Primary);
        return primary.at(band);
    }
    static const BowRays secondary = findBowRays(Bow::Secondary);
    return secondary.at(band);
}

} // namespace passes
