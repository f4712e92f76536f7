// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A spin box of whole numbers that screen readers step by its single step, as its arrows step
// it: Qt's own interface gives no step, and AT-SPI's Increase and Decrease then move the value by
// a tenth of its range. A class of its own so that screen readers are given an interface of the
// program's, which Qt asks before its own.
#pragma once

#include <QSpinBox>

class StepSpinBox : public QSpinBox {
    Q_OBJECT

  public:
    using QSpinBox::QSpinBox;
};
