// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/bare_drop.h"

namespace testing_support {

raster::Scene bareDrop(std::int32_t width, std::int32_t height, std::int32_t radius) {
    raster::Scene scene;
    scene.setControlSize(width, height);
    scene.resetScene(radius);
    scene.drawAxes();
    return scene;
}

Pixels pixelsOf(const raster::Scene& scene) {
    const raster::Picture* p = scene.picture();
    if (!p)
        return {};
    return Pixels(p->data(), p->data() + std::int64_t{p->width()} * p->height());
}

} // namespace testing_support
