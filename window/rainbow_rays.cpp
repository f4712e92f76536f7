// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/rainbow_rays.h"

#include <array>
#include <cmath>
#include <optional>

#include <QLineEdit>
#include <QMenu>

#include "optics/band_table.h"

const optics::RainbowRayAngles& bandRainbowRay(std::size_t band) {
    static std::array<std::optional<optics::RainbowRayAngles>, optics::kBandCount> found;
    std::optional<optics::RainbowRayAngles>& ray = found.at(band);
    if (!ray) {
        const optics::NumberModelScope numberModel;
        ray = optics::RainbowRay(numberModel,
                                 optics::Extended(optics::kBandTable[band].relativeIndex()));
    }
    return *ray;
}

QString rainbowRayAngleText(std::size_t band, char decimalSeparator) {
    // Hundredths, which α* (between 0 and 90) holds far inside their range.
    const long long hundredths = std::llround(bandRainbowRay(band).incidenceAngle.value() * 100);
    return QStringLiteral("%1%2%3")
        .arg(hundredths / 100)
        .arg(QChar::fromLatin1(decimalSeparator))
        .arg(hundredths % 100, 2, 10, QChar(u'0'));
}

PictureMenu::Section rainbowRaySection(QLineEdit* angleEdit,
                                       std::function<char()> decimalSeparator) {
    return [angleEdit, decimalSeparator](QMenu& menu, PictureControl&) {
        QMenu* rays = menu.addMenu(QStringLiteral("Raggio dell'arcobaleno"));
        rays->setObjectName(QStringLiteral("RainbowRayMenu"));
        for (std::size_t band = 0; band < optics::kBandCount; ++band) {
            const std::string_view caption = optics::kBandTable[band].caption;
            rays->addAction(QString::fromUtf8(caption.data(), caption.size()), angleEdit,
                            [angleEdit, decimalSeparator, band] {
                                angleEdit->setText(rainbowRayAngleText(band, decimalSeparator()));
                            });
        }
    };
}
