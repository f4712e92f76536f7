// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two commands of the main window, written against FormOperations.
//
// Both throw the failure that ends them (EConvertError, EInvalidOp, EZeroDivide, EOverflow,
// EOutOfResources; each a std::runtime_error whose what() is the message to show), leaving
// what they had already drawn and written as it is.
#pragma once

#include "passes/form_operations.h"

namespace passes {

// The recompute pass: reads the radius, makes a fresh picture with the drop and the axes, and
// traces every ticked band in table order, showing its caption label and its ExitAngle; then
// disables Start.
void BitBtnStartClick(FormOperations& form);

// The clear command: reads the radius, makes a fresh picture with the drop, hides every caption
// label and empties every value label, enables Start, and draws the axes.
void BitBtnCancellaClick(FormOperations& form);

} // namespace passes
