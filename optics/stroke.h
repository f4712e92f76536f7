// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The strokes of a ray path, numbered in the order a path with one reflection draws them. Its
// own header, so that both the drawn path and the undrawn ones name them without the plot sink.
#pragma once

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

} // namespace optics
