// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/picture_facts.h"

#include "numbers/text_conversion.h"

namespace passes {

namespace {

std::string commaSeparated(const std::vector<std::string_view>& names) {
    std::string joined;
    for (const std::string_view name : names)
        joined.append(joined.empty() ? "" : ",").append(name);
    return joined;
}

std::string rainbowRayText(const RainbowRayMark& ray, char separator) {
    return "α* " + numbers::RealToText(ray.incidenceAngle, separator) + "°, arco " +
           numbers::RealToText(ray.skyAngle, separator) + "°";
}

} // namespace

std::string_view BowCaption(Bow bow) {
    return bow == Bow::Primary ? "Primario" : "Secondario";
}

std::string BundleText(std::uint64_t rayCount, const std::vector<int>& orders) {
    std::string text = std::to_string(rayCount) + " rays";
    std::vector<std::string> numbers;
    for (const int order : orders)
        numbers.push_back(std::to_string(order));
    if (!orders.empty())
        text += (orders.size() == 1 ? " of order " : " of orders ") +
                commaSeparated({numbers.begin(), numbers.end()});
    return text;
}

std::vector<PictureText> pictureTexts(const PictureFacts& facts) {
    std::vector<std::string_view> bands;
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        if (facts.ticked[band])
            bands.push_back(optics::kBandTable[band].key);
    std::vector<PictureText> texts{{"Software", facts.program}};
    if (facts.title)
        texts.push_back({"Title", *facts.title});
    if (facts.bundle)
        texts.push_back({"Bundle", *facts.bundle});
    else
        texts.push_back({"Angle", facts.angleText});
    texts.push_back({"Radius", facts.radiusText});
    texts.push_back({"Bands", commaSeparated(bands)});
    if (facts.bows) {
        std::vector<std::string_view> bows;
        for (const Bow bow : *facts.bows)
            bows.push_back(BowCaption(bow));
        texts.push_back({"Bows", commaSeparated(bows)});
    }
    texts.push_back({"Size", std::to_string(facts.width) + "x" + std::to_string(facts.height)});
    texts.push_back({"Decimal separator", std::string(1, facts.decimalSeparator)});
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        if (facts.values[band])
            texts.push_back(
                {"Exit angle " + std::string(optics::kBandTable[band].key), *facts.values[band]});
    for (const PictureFacts::RainbowRay& mark : facts.rainbowRays)
        texts.push_back({std::string(mark.bow == Bow::Primary ? "Primary" : "Secondary") +
                             " rainbow ray " + std::string(optics::kBandTable.at(mark.band).key),
                         rainbowRayText(mark.ray, facts.decimalSeparator)});
    if (facts.failure)
        texts.push_back({"Failure", *facts.failure});
    return texts;
}

} // namespace passes
