// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/column_tracer.h"

#include "numbers/text_conversion.h"

namespace passes {

numbers::Extended ColumnExit::skyAngle() const {
    // After one reflection the ray seen is turned back by twice the exit angle from the
    // antisolar point; doubling is exact, so the sky angle carries the exit angle's digits.
    if (order == 1)
        return numbers::deg(numbers::Extended(2) * exitAngle);
    return fromAntisolarPoint;
}

ColumnTracer::ColumnTracer(const numbers::NumberModelScope& numberModel, std::string_view angleText,
                           char decimalSeparator, std::int32_t dropRadius,
                           std::int32_t pictureWidth, int order)
    : numberModel_(numberModel), dropRadius_(dropRadius), order_(order) {
    try {
        incidenceAngle_ = numbers::RealFromText(numberModel, angleText, decimalSeparator);
        if (order == 1)
            entry_.emplace(numberModel, incidenceAngle_, dropRadius, pictureWidth);
    } catch (const std::runtime_error& failure) {
        entryFailure_ = failure.what();
    }
}

} // namespace passes
