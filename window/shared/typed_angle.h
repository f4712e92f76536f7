// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// An angle of incidence written into the angle edit on the user's behalf, as the user would
// type it: rounded to hundredths of a degree, two decimals, the user's separator ("59.55").
#pragma once

#include <QString>

// `hundredths` of a degree (passes::HundredthsOfDegrees), 0 to 9000.

inline QString typedAngleText(long long hundredths, char decimalSeparator) {
    return QStringLiteral("%1%2%3")
        .arg(hundredths / 100)
        .arg(QChar::fromLatin1(decimalSeparator))
        .arg(hundredths % 100, 2, 10, QChar(u'0'));
}
