// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/band_value_label.h"

#include <QAccessible>

#include "passes/rainbow_rays.h"
#include "window/form/labeled_edit.h"
#include "window/shared/band_caption.h"

BandValueLabel::BandValueLabel(std::size_t band, QWidget* parent) : QLabel(parent), band_(band) {}

void BandValueLabel::setValue(const QString& text) {
    const bool wasShowingValue = !this->text().isEmpty();
    // One announcement of the new name: a label tells of a new text only while it has no name of
    // its own, so the name is set while it announces and the text while it does not.
    described_.reset();
    if (text.isEmpty()) {
        setText(text);
        setAccessibleName(QString());
        setToolTip(QString());
    } else {
        setAccessibleName(QStringLiteral("%1, Angolo di Uscita: %2").arg(bandCaption(band_), text));
        setText(text);
    }
    fitLabelToText(this);
    if (wasShowingValue == !text.isEmpty())
        return;
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void BandValueLabel::setExitAngle(numbers::Extended radians, char decimalSeparator) {
    // The same angle again is the same text, which needs no new tooltip.
    if (described_ == radians.value())
        return;
    described_ = radians.value();
    const long double degrees = degreesFromRadians(radians.value());
    const passes::RainbowRayMark& ray = passes::BandRainbowRay(band_, passes::Bow::Primary);
    // ExitAngle is half the angle between the incident and the exit ray; at the rainbow ray
    // that angle is the bow's.
    setToolTip(QStringLiteral("%1, Angolo di Uscita: %2 rad\n= %3°\n"
                              "Angolo tra il raggio incidente e il raggio uscente: %4°\n"
                              "Raggio dell'arcobaleno: Angolo di Incidenza %5°, "
                              "angolo dell'arco %6°")
                   .arg(bandCaption(band_), text(), degreesText(degrees, decimalSeparator),
                        degreesText(2 * degrees, decimalSeparator),
                        degreesText(ray.incidenceAngle.value(), decimalSeparator),
                        degreesText(ray.skyAngle.value(), decimalSeparator)));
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
