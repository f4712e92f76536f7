// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/rainbow_ray_menu.h"

#include <QLineEdit>
#include <QMenu>

#include "optics/band_table.h"
#include "passes/curve_views.h"
#include "passes/rainbow_rays.h"
#include "window/shared/band_caption.h"
#include "window/shared/typed_angle.h"

namespace {

QString rainbowRayAngleText(std::size_t band, char decimalSeparator) {
    const passes::RainbowRayMark& ray = passes::BandRainbowRay(band, passes::Bow::Primary);
    return typedAngleText(passes::HundredthsOfDegrees(ray.incidenceAngle.value()),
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
