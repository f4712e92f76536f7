// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/plot_angle.h"

#include <algorithm>
#include <stdexcept>

#include "numbers/text_conversion.h"
#include "passes/command_passes.h"
#include "passes/headless_form.h"

namespace passes {

std::string TypedAngleText(long long hundredths, char decimalSeparator) {
    const long long fraction = hundredths % 100;
    std::string text = std::to_string(hundredths / 100);
    text.append(1, decimalSeparator);
    text.append(1, static_cast<char>('0' + fraction / 10));
    text.append(1, static_cast<char>('0' + fraction % 10));
    return text;
}

PassingAngles::PassingAngles(PassInputs inputs)
    : inputs_(std::move(inputs)),
      known_(static_cast<std::size_t>(kHighestPlotAngle - kLowestPlotAngle + 1), Known::Unknown) {
    try {
        // The pass's own reading of the radius, which fails before any angle is read.
        (void)numbers::IntFromText(inputs_.radiusText);
    } catch (const numbers::EConvertError& failure) {
        radiusFailure_ = failure.what();
    }
}

bool PassingAngles::passes(long long hundredths) {
    if (radiusFailure_ || hundredths < kLowestPlotAngle || hundredths > kHighestPlotAngle)
        return false;
    Known& known = known_[static_cast<std::size_t>(hundredths - kLowestPlotAngle)];
    if (known == Known::Unknown) {
        HeadlessForm form(inputs_.pictureWidth, inputs_.pictureHeight);
        form.radius = inputs_.radiusText;
        form.ticked = inputs_.ticked;
        form.separator = inputs_.decimalSeparator;
        form.angle = TypedAngleText(hundredths, inputs_.decimalSeparator);
        try {
            BitBtnStartClick(form);
            known = Known::Passes;
        } catch (const std::runtime_error& failure) {
            known = Known::Fails;
            lastFailure_ = failure.what();
        }
    }
    return known == Known::Passes;
}

PlotAngle PassingAngles::nearest(long long requested, std::optional<long long> from) {
    if (radiusFailure_)
        return {PlotAngle::Outcome::RadiusUnread, 0, *radiusFailure_};
    const long long target = std::clamp(requested, kLowestPlotAngle, kHighestPlotAngle);
    // Ties go towards the angle shown, so that a step against a failing angle stops short of it
    // rather than jumping over it.
    const long long first = from && *from < target ? -1 : +1;
    const long long reach = kHighestPlotAngle - kLowestPlotAngle;
    for (long long distance = 0; distance <= reach; ++distance)
        for (const long long side : {first, -first}) {
            const long long angle = target + side * distance;
            if (passes(angle))
                return {PlotAngle::Outcome::Set, angle, {}};
            if (distance == 0)
                break;
        }
    return {PlotAngle::Outcome::NonePasses, 0, lastFailure_};
}

} // namespace passes
