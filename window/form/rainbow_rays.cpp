// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/rainbow_rays.h"

#include <array>

#include <QLineEdit>
#include <QMenu>

#include "optics/band_table.h"
#include "passes/start_up.h"
#include "window/shared/band_caption.h"
#include "window/shared/typed_angle.h"

const optics::RainbowRayAngles& bandRainbowRay(std::size_t band) {
    // All seven at once, on whichever thread asks first; a thread asking meanwhile waits.
    static const std::array<optics::RainbowRayAngles, optics::kBandCount> rays = [] {
        std::array<optics::RainbowRayAngles, optics::kBandCount> found;
        const numbers::NumberModelScope numberModel;
        for (std::size_t b = 0; b < optics::kBandCount; ++b)
            found[b] = optics::RainbowRay(numberModel,
                                          numbers::Extended(optics::kBandTable[b].relativeIndex()),
                                          1, passes::kStartUpRadius);
        return found;
    }();
    return rays.at(band);
}

namespace {

QString rainbowRayAngleText(std::size_t band, char decimalSeparator) {
    return typedAngleText(hundredthsOfDegrees(bandRainbowRay(band).incidenceAngle.value()),
                          decimalSeparator);
}

} // namespace

PictureMenu::Section rainbowRaySection(QLineEdit* angleEdit,
                                       std::function<char()> decimalSeparator) {
    return [angleEdit, decimalSeparator](QMenu& menu, PictureControl&) {
        QMenu* rays = menu.addMenu(QStringLiteral("Raggio dell'arcobaleno"));
        rays->setObjectName(QStringLiteral("RainbowRayMenu"));
        for (std::size_t band = 0; band < optics::kBandCount; ++band) {
            rays->addAction(bandCaption(band), angleEdit, [angleEdit, decimalSeparator, band] {
                angleEdit->setText(rainbowRayAngleText(band, decimalSeparator()));
            });
        }
    };
}
