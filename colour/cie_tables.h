// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The CIE tables at the spectrum's samples, as Debian's colord-data ships them, read into the
// program when it is built (colour/cie_tables.cmake writes their definitions).
#pragma once

#include <array>

#include "colour/colour.h"

namespace colour {

// The CIE 1931 2° colour-matching functions x̄, ȳ, z̄ (ȳ = 1 at 555 nm).
extern const std::array<Xyz, kSampleCount> kCie1931Observer;

// The relative spectral power of CIE illuminant D65 (1 at 560 nm).
extern const Spectrum kCieD65;

} // namespace colour
