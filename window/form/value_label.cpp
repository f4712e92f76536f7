// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/value_label.h"

#include <QLabel>

#include "numbers/text_conversion.h"
#include "optics/band_table.h"
#include "window/form/rainbow_rays.h"
#include "window/shared/band_caption.h"

std::optional<long double> exitAngleFromText(const QString& text, char decimalSeparator) {
    if (text.isEmpty())
        return std::nullopt;
    try {
        numbers::NumberModelScope numberModel;
        return numbers::RealFromText(numberModel, text.toStdString(), decimalSeparator).value();
    } catch (const numbers::EConvertError&) {
        return std::nullopt;
    }
}

long double degreesFromRadians(long double radians) {
    // The sweep's table converts its cells by the same division, so both show one value.
    return numbers::deg(numbers::Extended(radians)).value();
}

QString degreesText(long double degrees, char decimalSeparator) {
    QString text = QString::number(static_cast<double>(degrees), 'g', 12);
    // Written as the value texts write their exponents: "2.5E-7".
    if (const qsizetype e = text.indexOf(u'e'); e >= 0)
        text = text.left(e) + u'E' + QString::number(text.mid(e + 1).toInt());
    text.replace(u'.', QChar::fromLatin1(decimalSeparator));
    return text;
}

void describeValueLabel(QLabel* label, std::size_t band, char decimalSeparator) {
    const QString caption = bandCaption(band);
    const QString text = label->text();
    const std::optional<long double> radians = exitAngleFromText(text, decimalSeparator);
    if (!radians) {
        label->setToolTip(QString());
        return;
    }
    const long double degrees = degreesFromRadians(*radians);
    const optics::RainbowRayAngles& ray = bandRainbowRay(band);
    // ExitAngle is half the angle between the incident and the exit ray; at the rainbow ray
    // that angle is the bow's.
    label->setToolTip(QStringLiteral("%1, Angolo di Uscita: %2 rad\n= %3°\n"
                                     "Angolo tra il raggio incidente e il raggio uscente: %4°\n"
                                     "Raggio dell'arcobaleno: Angolo di Incidenza %5°, "
                                     "angolo dell'arco %6°")
                          .arg(caption, text, degreesText(degrees, decimalSeparator),
                               degreesText(2 * degrees, decimalSeparator),
                               degreesText(ray.incidenceAngle.value(), decimalSeparator),
                               degreesText(ray.bowAngle().value(), decimalSeparator)));
}
