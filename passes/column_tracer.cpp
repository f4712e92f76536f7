// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/column_tracer.h"

#include <stdexcept>

#include "numbers/text_conversion.h"
#include "optics/orders.h"

namespace passes {

numbers::Extended FromAntisolarPoint(numbers::Extended skyRadius, bool aroundSun) {
    return aroundSun ? numbers::Extended(180) - skyRadius : skyRadius;
}

numbers::Extended ColumnExit::skyAngle() const {
    // After one reflection the ray seen is turned back by twice the exit angle from the
    // antisolar point; doubling is exact, so the sky angle carries the exit angle's digits.
    if (order == 1)
        return numbers::deg(numbers::Extended(2) * exitAngle);
    return FromAntisolarPoint(skyRadius, aroundSun);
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

ColumnEnd ColumnTracer::trace(numbers::Extended relativeIndex) {
    if (entryFailure_)
        return {std::nullopt, *entryFailure_};
    try {
        if (entry_)
            return {ColumnExit{entry_->exitAngle(relativeIndex), 1, numbers::Extended(0), false},
                    {}};
        const optics::OrderedExit exit =
            optics::TraceOrder(numberModel_, incidenceAngle_, dropRadius_, relativeIndex, order_);
        return {ColumnExit{exit.exitAngle, order_, exit.skyRadius, exit.aroundSun}, {}};
    } catch (const std::runtime_error& failure) {
        return {std::nullopt, failure.what()};
    }
}

} // namespace passes
