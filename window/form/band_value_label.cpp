// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/band_value_label.h"

#include <QAccessible>

#include "window/form/labeled_edit.h"
#include "window/shared/band_caption.h"

BandValueLabel::BandValueLabel(std::size_t band, QWidget* parent) : QLabel(parent), band_(band) {}

void BandValueLabel::setValue(const QString& text) {
    const bool wasShowingValue = !this->text().isEmpty();
    // One announcement of the new name: a label tells of a new text only while it has no name of
    // its own, so the name is set while it announces and the text while it does not.
    if (text.isEmpty()) {
        setText(text);
        setAccessibleName(QString());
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
