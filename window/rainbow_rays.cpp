// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/rainbow_rays.h"

#include <array>
#include <cmath>

#include <QLineEdit>
#include <QMenu>

#include "optics/band_table.h"
#include "passes/start_up.h"
#include "window/band_caption.h"

const optics::RainbowRayAngles& bandRainbowRay(std::size_t band) {
    // All seven at once, on whichever thread asks first; a thread asking meanwhile waits.
    static const std::array<optics::RainbowRayAngles, optics::kBandCount> rays = [] {
        std::array<optics::RainbowRayAngles, optics::kBandCount> found;
        const numbers::NumberModelScope numberModel;
        for (std::size_t b = 0; b < optics::kBandCount; ++b)
            found[b] = optics::RainbowRay(numberModel,
                                          numbers::Extended(optics::kBandTable[b].relativeIndex()), 1,
                                          passes::kStartUpRadius);
        return found;
    }();
    return rays.at(band);
}

namespace {

// Its angle of incidence as the user would type it: rounded to two decimals, with the
// separator ("59.55").
QString rainbowRayAngleText(std::size_t band, char decimalSeparator) {
    // Hundredths, which α* (between 0 and 90) holds far inside their range.
    const long long hundredths = std::llround(bandRainbowRay(band).incidenceAngle.value() * 100);
    return QStringLiteral("%1%2%3")
        .arg(hundredths / 100)
        .arg(QChar::fromLatin1(decimalSeparator))
        .arg(hundredths % 100, 2, 10, QChar(u'0'));
}

} // namespace

PictureMenu::Section rainbowRaySection(QLineEdit* angleEdit,
                                       std::function<char()> decimalSeparator) {
    return [angleEdit, decimalSeparator](QMenu& menu, PictureControl&) {
        QMenu* rays = menu.addMenu(QStringLiteral("Raggio dell'arcobaleno"));
        rays->setObjectName(QStringLiteral("RainbowRayMenu"));
        for (std::size_t band = 0; band < optics::kBandCount; ++band) {
            rays->addAction(bandCaption(band), angleEdit,
                            [angleEdit, decimalSeparator, band] {
                                angleEdit->setText(rainbowRayAngleText(band, decimalSeparator()));
                            });
        }
    };
}
