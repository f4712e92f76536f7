// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each ticked band's rainbow ray, or each index's, found for the radius given.

#include <string>

#include "numbers/text_conversion.h"
#include "optics/band_table.h"
#include "optics/rainbow_ray.h"
#include "tools/render/modes.h"

namespace render {

int runRainbow(const Options& options, StandardOutput& out) {
    try {
        const numbers::NumberModelScope numberModel;
        const std::int32_t dropRadius = numbers::IntFromText(options.radius);
        const int order = options.orders.front();
        for (const passes::TableColumn& column : options.tracedColumns()) {
            const optics::RainbowRayAngles ray = optics::RainbowRay(
                numberModel, numbers::Extended(column.relativeIndex), order, dropRadius);
            // With one reflection the bow's angle is its radius in the sky; with more, the ray
            // may have turned past the sun's side, and the radius says from where.
            const numbers::Extended bow = order == 1 ? ray.bowAngle() : ray.skyRadius;
            out.write(column.key + ' ' +
                      numbers::RealToText(ray.incidenceAngle, options.separator) + ' ' +
                      numbers::RealToText(ray.exitAngle, options.separator) + ' ' +
                      numbers::RealToText(bow, options.separator) +
                      (ray.aroundSun ? " around the sun\n" : "\n"));
        }
    } catch (const std::exception& failure) {
        reportFailure(failure, out);
        return out.statusWhenWritten(1);
    }
    return out.statusWhenWritten(0);
}

} // namespace render
