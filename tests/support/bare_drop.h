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

// The same picture, of the same size and pixel for pixel, or neither scene has one.
bool samePicture(const raster::Scene& a, const raster::Scene& b);

// The same bare drop drawn the plain way, pixel by pixel into a white raster: the outline
// sampled once per column and once per row it spans, the axes (unless left out) point by point
// as the commands plot them. For holding the scene's writing of fresh pictures to.
Pixels referenceBareDrop(std::int32_t width, std::int32_t height, std::int32_t radius,
                         bool axes = true);

// Sets the pixel of the point (x, y) in drop coordinates, when it lies in the picture.
void setPoint(Pixels& pixels, std::int32_t width, std::int32_t height, std::int32_t x,
              std::int32_t y, std::uint32_t word);

} // namespace testing_support
