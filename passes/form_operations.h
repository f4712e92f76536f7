// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the two command passes need of the main window, and nothing more, so that they run
// without a window: the Qt window implements it, and so do the headless renderer and the tests.
#pragma once

#include <cstddef>
#include <string>

#include "numbers/extended.h"
#include "optics/ray_path.h"
#include "raster/scene.h"

namespace passes {

class FormOperations {
  public:
    // The texts of the radius edit and the angle edit, exactly as they hold them (UTF-8).
    virtual std::string radiusText() const = 0;
    virtual std::string angleText() const = 0;

    // Bands are numbered by their position in the band table, 0 for Rosso to 6 for Viola.
    virtual bool isTicked(std::size_t band) const = 0;
    virtual void setCaptionLabelVisible(std::size_t band, bool visible) = 0;
    virtual void setValueLabel(std::size_t band, const std::string& text) = 0;
    virtual void setStartEnabled(bool enabled) = 0;

    // The picture control, with its current size, and the separator that the conversions use.
    virtual raster::Scene& image() = 0;
    virtual char decimalSeparator() const = 0;

    // Told of the band's exit angle in radians, the number its value label was just written
    // from; ignored by default.
    virtual void setExitAngle(std::size_t /*band*/, numbers::Extended /*radians*/) {}

    // Told of every point the given band plots; none by default.
    virtual optics::PlotObserver* plotObserver(std::size_t /*band*/) { return nullptr; }

  protected:
    ~FormOperations() = default;
};

} // namespace passes
