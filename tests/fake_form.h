// A stand-in for the main window: two texts, seven ticks, the result rows and the Start button.
#pragma once

#include <array>
#include <string>

#include "passes/form_operations.h"
#include "optics/band_table.h"

namespace testing_support {

class FakeForm : public passes::FormOperations {
  public:
    FakeForm() { scene.setControlSize(560, 536); }

    std::string radiusText() const override { return radius; }
    std::string angleText() const override {
        ++angleReads;
        return angle;
    }
    bool isTicked(std::size_t band) const override { return ticked.at(band); }
    void setCaptionLabelVisible(std::size_t band, bool visible) override {
        captionVisible.at(band) = visible;
    }
    void setValueLabel(std::size_t band, const std::string& text) override {
        valueText.at(band) = text;
    }
    void setStartEnabled(bool enabled) override { startEnabled = enabled; }
    raster::Scene& image() override { return scene; }
    char decimalSeparator() const override { return separator; }
    optics::PlotObserver* plotObserver(std::size_t) override { return observer; }

    void tickAll() { ticked.fill(true); }

    std::string radius = "150";
    std::string angle = "60";
    std::array<bool, optics::kBandCount> ticked{};
    std::array<bool, optics::kBandCount> captionVisible{};
    std::array<std::string, optics::kBandCount> valueText{};
    bool startEnabled = true;
    char separator = '.';
    raster::Scene scene;
    optics::PlotObserver* observer = nullptr;
    mutable int angleReads = 0;
};

} // namespace testing_support
