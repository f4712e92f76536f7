// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The air around the drops, which every index of water is taken relative to.
#pragma once

namespace water {

// Refractive index of air, one constant for all bands and wavelengths.
inline constexpr long double kAirIndex = 1.000292L;

} // namespace water
