// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each ticked band's rainbow ray, or each index's, found for the radius given.

#include <stdexcept>
#include <string>
#include <vector>

#include "numbers/text_conversion.h"
#include "optics/band_table.h"
#include "optics/rainbow_ray.h"
#include "tools/render/modes.h"

namespace render {

int runRainbow(const Options& options, StandardOutput& out) {
    const std::vector<passes::TableColumn> columns = options.tracedColumns();
    // The column being traced, named in a failure where it is an index or a wavelength.
    const passes::TableColumn* traced = nullptr;
    try {
        const numbers::NumberModelScope numberModel;
        const std::int32_t dropRadius = numbers::IntFromText(options.radius);
        const int order = options.orders.front();
        for (const passes::TableColumn& column : columns) {
            traced = &column;
            const optics::RainbowRayAngles ray = optics::RainbowRay(
                numberModel, numbers::Extended(column.relativeIndex), order, dropRadius);
            out.write(column.key + ' ' +
                      numbers::RealToText(ray.incidenceAngle, options.separator) + ' ' +
                      numbers::RealToText(ray.exitAngle, options.separator) + ' ' +
                      numbers::RealToText(ray.skyRadius, options.separator) +
                      (ray.aroundSun ? " around the sun\n" : "\n"));
        }
    } catch (const std::exception& failure) {
        if (traced != nullptr && !options.columns.empty())
            reportFailure(std::runtime_error(std::string(options.columnsOption) + ' ' +
                                             traced->key + ": " + failure.what()),
                          out);
        else
            reportFailure(failure, out);
        return out.statusWhenWritten(1);
    }
    return out.statusWhenWritten(0);
}

} // namespace render
