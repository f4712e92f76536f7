// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/picture_facts.h"

namespace passes {

std::vector<PictureText> pictureTexts(const PictureFacts& facts) {
    std::string bands;
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        if (facts.ticked[band])
            bands.append(bands.empty() ? "" : ",").append(optics::kBandTable[band].key);
    std::vector<PictureText> texts{
        {"Software", facts.program},
        {"Angle", facts.angleText},
        {"Radius", facts.radiusText},
        {"Bands", bands},
        {"Size", std::to_string(facts.width) + "x" + std::to_string(facts.height)},
        {"Decimal separator", std::string(1, facts.decimalSeparator)},
    };
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        if (facts.values[band])
            texts.push_back(
                {"Exit angle " + std::string(optics::kBandTable[band].key), *facts.values[band]});
    if (facts.failure)
        texts.push_back({"Failure", *facts.failure});
    return texts;
}

} // namespace passes
