// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bundle of parallel rays as the curve window's view paints it, at the view's own size: a
// drop fitted to the view, the sunlight from the picture's edge to where each ray enters the
// drop, drawn once, as white light is the same for every band; then each band's ray, its
// chords inside and from where it leaves out to the edge again. The rays
// are the drawn paths' own strokes (TracePath's), only cut where the light runs; where many
// crowd, they are drawn thinner and translucent so that the drop and the bright directions
// show through.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "passes/bundle_view.h"
#include "raster/colour.h"

namespace passes {

// A point of the picture in pixels: x to the right and y downwards from the top-left corner.
struct SketchPoint {
    double x = 0;
    double y = 0;
};

struct SketchRay {
    std::size_t band = 0;
    int order = 1;
    raster::Colour colour;
    // The entry, each reflection, the exit, the picture's edge.
    std::vector<SketchPoint> path;
};

struct BundleSketch {
    std::int32_t width = 0;
    std::int32_t height = 0;
    SketchPoint centre;
    std::int32_t dropRadius = 0;
    // Ray r's sunlight, from the picture's edge to the entry, for r = 0 … N − 1; none without a
    // band to draw.
    std::vector<std::array<SketchPoint, 2>> sunlight;
    // In the order to draw them: bands in table order, each band's orders in turn.
    std::vector<SketchRay> rays;
    // Every ray's stroke: its width in pixels and its opacity, 0 … 1.
    double strokeWidth = 1.5;
    double opacity = 1;
    double sunlightOpacity = 1;
    raster::Colour sunlightColour = raster::Colour::fromRgb(110, 110, 110);
};

// The share of the picture's lesser side that the drop's radius takes, leaving room around it
// for the light that leaves.
inline constexpr double kSketchDropShare = 0.36;

// The bundle of `view` (its bands, orders and rays; its radius is not used) in a picture of
// width × height pixels (each at least 1), the drop's radius the share above of the lesser
// side, at least 1. Throws what TracePath throws for a ray; none does for such a drop.
BundleSketch SketchBundle(const BundleView& view, std::int32_t width, std::int32_t height);

} // namespace passes
