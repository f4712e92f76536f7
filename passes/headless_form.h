// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's operations without a window: the texts, ticks and separator it is given, a
// scene of a given control size, and a record of what the commands set. The renderer, the
// benchmarks, the fuzzers, the sweep and the tests all run the command passes on it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "optics/band_table.h"
#include "optics/ray_path.h"
#include "passes/form_operations.h"
#include "passes/start_up.h"
#include "raster/scene.h"

namespace passes {

class HeadlessForm : public FormOperations {
  public:
    // A form whose picture control is width × height pixels, with the window's start-up texts.
    explicit HeadlessForm(std::int32_t width = kStartUpPictureWidth,
                          std::int32_t height = kStartUpPictureHeight);
    // Virtual, as forms that print or record derive from it, and it is used as it is too.
    virtual ~HeadlessForm() = default;
    HeadlessForm(HeadlessForm&&) = default;
    HeadlessForm& operator=(HeadlessForm&&) = default;

    std::string radiusText() const override { return radius; }
    // Counts its reads: the recompute reads the angle once per ticked band.
    std::string angleText() const override;
    bool isTicked(std::size_t band) const override { return ticked.at(band); }
    void setCaptionLabelVisible(std::size_t band, bool visible) override;
    void setValueLabel(std::size_t band, const std::string& text) override;
    void setStartEnabled(bool enabled) override { startEnabled = enabled; }
    raster::Scene& image() override { return scene; }
    char decimalSeparator() const override { return separator; }
    optics::PlotObserver* plotObserver(std::size_t band) override { return observers.at(band); }

    void tickAll() { ticked.fill(true); }

    // What the commands read.
    std::string radius{kStartUpRadiusText};
    std::string angle{kStartUpAngleText};
    std::array<bool, optics::kBandCount> ticked{};
    char separator = '.';
    raster::Scene scene;
    std::array<optics::PlotObserver*, optics::kBandCount> observers{};

    // What they leave, as the window's controls would show it.
    std::array<bool, optics::kBandCount> captionVisible{};
    std::array<std::string, optics::kBandCount> valueText{};
    bool startEnabled = true;
    mutable int angleReads = 0;

    // Told of each value label as it is written, for output in the pass's own order.
    std::function<void(std::size_t band, const std::string& text)> valueLabelWritten;
};

} // namespace passes
