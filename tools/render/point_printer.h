// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lines of --points: each point a band plots, '<key> <stroke> <x> <y>', as it comes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "optics/ray_path.h"
#include "tools/render/output.h"

namespace render {

// Prints each plotted point of one band as it comes.
class PointPrinter final : public optics::PlotObserver {
  public:
    PointPrinter(std::string_view key, StandardOutput& out) : key_(key), out_(out) {}
    void plotted(optics::Stroke stroke, std::int32_t x, std::int32_t y) override {
        std::string line(key_);
        line.append(1, ' ')
            .append(std::to_string(static_cast<int>(stroke)))
            .append(1, ' ')
            .append(std::to_string(x))
            .append(1, ' ')
            .append(std::to_string(y))
            .append(1, '\n');
        out_.write(line);
    }

  private:
    std::string_view key_;
    StandardOutput& out_;
};

} // namespace render
