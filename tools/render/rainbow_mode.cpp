// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each ticked band's rainbow ray, found for the radius given.

#include <string>

#include "modes.h"
#include "numbers/text_conversion.h"
#include "optics/band_table.h"
#include "optics/rainbow_ray.h"

namespace render {

int runRainbow(const Options& options, StandardOutput& out) {
    try {
        const numbers::NumberModelScope numberModel;
        const std::int32_t dropRadius = numbers::IntFromText(options.radius);
        for (std::size_t band = 0; band < optics::kBandCount; ++band) {
            if (!options.ticked[band])
                continue;
            const optics::Band& row = optics::kBandTable[band];
            const optics::RainbowRayAngles ray =
                optics::RainbowRay(numberModel, numbers::Extended(row.relativeIndex()), 1,
                                   dropRadius);
            out.write(std::string(row.key) + ' ' +
                      numbers::RealToText(ray.incidenceAngle, options.separator) + ' ' +
                      numbers::RealToText(ray.exitAngle, options.separator) + ' ' +
                      numbers::RealToText(ray.bowAngle(), options.separator) + '\n');
        }
    } catch (const std::exception& failure) {
        reportFailure(failure, out);
        return out.statusWhenWritten(1);
    }
    return out.statusWhenWritten(0);
}

} // namespace render
