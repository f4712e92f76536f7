// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The value labels of the band rows as a user reads them beyond their visible nine or so
// characters: a tooltip with the whole value, in radians and in degrees, and with the band's
// rainbow ray beside it (the name for screen readers that ties the value to its band is the
// label's own: band_value_label.h).
#pragma once

#include <cstddef>
#include <optional>

#include <QString>

class QLabel;

// After a command wrote `label`'s text, band `band`'s ExitAngle in radians (or nothing): sets
// its tooltip, empty while the label holds no value.
void describeValueLabel(QLabel* label, std::size_t band, char decimalSeparator);

// A value label's text read back as the number it shows, in radians; nothing for a text that
// is not one.
std::optional<long double> exitAngleFromText(const QString& text, char decimalSeparator);

// An angle in degrees as the window shows it: 12 significant digits, which the 15 of the value
// text carry exactly, with the user's decimal separator.
QString degreesText(long double degrees, char decimalSeparator);

// Radians to degrees, as numbers::deg converts them.
long double degreesFromRadians(long double radians);
