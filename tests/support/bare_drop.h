// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture that every command starts from, for the tests to compare pictures with.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/scene.h"

namespace testing_support {

// A scene of width × height with the picture a command leaves with no band: white, the drop's
// outline of the given radius, the axes.
raster::Scene bareDrop(std::int32_t width, std::int32_t height, std::int32_t radius);

// The picture's pixels, row after row; none without a picture.
using Pixels = std::vector<std::uint32_t>;
Pixels pixelsOf(const raster::Scene& scene);

} // namespace testing_support
