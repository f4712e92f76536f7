// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/headless_form.h"

namespace passes {

HeadlessForm::HeadlessForm(std::int32_t width, std::int32_t height) {
    scene.setPictureSize(width, height);
}

std::string HeadlessForm::angleText() const {
    ++angleReads;
    return angle;
}

void HeadlessForm::setCaptionLabelVisible(std::size_t band, bool visible) {
    captionVisible.at(band) = visible;
}

void HeadlessForm::setValueLabel(std::size_t band, const std::string& text) {
    valueText.at(band) = text;
    if (valueLabelWritten)
        valueLabelWritten(band, text);
}

} // namespace passes
