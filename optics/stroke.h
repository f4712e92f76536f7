// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The strokes of a ray path, numbered in the order a path with one reflection draws them. Its
// own header, so that both the drawn path and the undrawn ones name them without the plot sink.
#pragma once

#include <initializer_list>

namespace optics {

enum class Stroke : int {
    EntryNormal = 1,
    IncidentRay,
    RefractedRay,
    ReflectedRay,
    BackNormal,
    ExitRay,
    ExitNormal,
};

// Which strokes of a path are drawn.
class StrokeSet {
  public:
    constexpr StrokeSet(std::initializer_list<Stroke> strokes) {
        for (const Stroke stroke : strokes)
            bits_ |= bit(stroke);
    }
    static constexpr StrokeSet all() {
        return {Stroke::EntryNormal,  Stroke::IncidentRay, Stroke::RefractedRay,
                Stroke::ReflectedRay, Stroke::BackNormal,  Stroke::ExitRay,
                Stroke::ExitNormal};
    }
    constexpr bool has(Stroke stroke) const { return (bits_ & bit(stroke)) != 0; }
    friend constexpr bool operator==(StrokeSet, StrokeSet) = default;

  private:
    static constexpr unsigned bit(Stroke stroke) { return 1u << static_cast<int>(stroke); }
    unsigned bits_ = 0;
};

// The strokes of the light's own way, without the normals: those a bundle of rays shows.
inline constexpr StrokeSet kLightStrokes{Stroke::IncidentRay, Stroke::RefractedRay,
                                         Stroke::ReflectedRay, Stroke::ExitRay};

} // namespace optics
