// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A band row's value label: the band's last ExitAngle as text, or nothing. While it holds no
// value a screen reader is told it shows nothing; once it holds one, it is named by its band and
// the value ("Rosso, Angolo di Uscita: 0.370203359774673"). Each new text is announced once.
// Beyond its visible nine or so characters a user reads it in its tooltip: the whole value, in
// radians and in degrees, with the band's rainbow ray beside it.
#pragma once

#include <cstddef>
#include <optional>

#include <QLabel>
#include <QString>

#include "numbers/extended.h"

class BandValueLabel : public QLabel {
    Q_OBJECT

  public:
    BandValueLabel(std::size_t band, QWidget* parent);

    std::size_t band() const { return band_; }

    // Shows `text`, sized to it; tells a screen reader when the label starts or stops showing a
    // value. An empty text clears the tooltip.
    void setValue(const QString& text);
    // The exit angle in radians that the text shows, written with `decimalSeparator`: sets the
    // tooltip.
    void setExitAngle(numbers::Extended radians, char decimalSeparator);

  private:
    std::size_t band_;
    std::optional<long double> described_; // the angle the tooltip gives
};

// An angle in degrees as the window shows it: 12 significant digits, which the 15 of the value
// text carry exactly, with the user's decimal separator.
QString degreesText(long double degrees, char decimalSeparator);

// Radians to degrees, as numbers::deg converts them.
long double degreesFromRadians(long double radians);
