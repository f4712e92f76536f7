// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ticks of the curve window's charts, at the round values passes::RoundTickStep gives.
#pragma once

#include <QString>
#include <QValueAxis>

#include "passes/plot_range.h"

// Ticks on the axis at every multiple of `step` (> 0), each labelled with the decimals that show
// it exactly (passes::TickDecimals); the axis's range is left as it is.
inline void showRoundTicks(QValueAxis* axis, double step) {
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(passes::TickDecimals(step)));
}
