// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/command_passes.h"

#include "numbers/text_conversion.h"
#include "optics/band_table.h"

namespace passes {

void BitBtnStartClick(FormOperations& form) {
    numbers::NumberModelScope numberModel;
    const std::int32_t dropRadius = numbers::IntFromText(form.radiusText());
    raster::Scene& scene = form.image();
    // The picture is written when the drawing ends, also when a failure ends the pass: then it
    // holds what the pass drew up to the failure.
    const raster::Scene::Drawing drawing(scene);
    scene.resetScene(dropRadius);
    scene.drawAxes();
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        if (!form.isTicked(band))
            continue;
        const optics::Band& row = optics::kBandTable[band];
        // The angle is read where each ticked band needs it, so that an angle that does not
        // read fails only when a band is ticked, after the fresh picture is made; it cannot
        // change within a pass, so every band gets the same value.
        const numbers::Extended incidenceAngle =
            numbers::RealFromText(numberModel, form.angleText(), form.decimalSeparator());
        const numbers::Extended exitAngle = optics::TraceBand(
            numberModel, incidenceAngle, dropRadius, numbers::Extended(row.relativeIndex()),
            row.colour, scene, form.plotObserver(band));
        form.setCaptionLabelVisible(band, true);
        form.setValueLabel(band, numbers::RealToText(exitAngle, form.decimalSeparator()));
        form.setExitAngle(band, exitAngle);
    }
    form.setStartEnabled(false);
}

void BitBtnCancellaClick(FormOperations& form) {
    const std::int32_t dropRadius = numbers::IntFromText(form.radiusText());
    raster::Scene& scene = form.image();
    // A fresh picture written whole, never redrawn from the last one.
    const raster::Scene::Drawing drawing(scene, true);
    scene.resetScene(dropRadius);
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        form.setCaptionLabelVisible(band, false);
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        form.setValueLabel(band, std::string());
    form.setStartEnabled(true);
    scene.drawAxes();
}

} // namespace passes
