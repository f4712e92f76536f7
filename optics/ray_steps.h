// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic of one band's ray path, step by step, in the number model of extended.h: the one
// construction that TraceBand draws and that the undrawn paths (exit_angle.h) follow without
// drawing.
//
// The steps are written against a `Drop`, the drawing context, which gives the columns of the
// three ranges, cuts lines with the drop's circle and takes each stroke where it is drawn:
//
//     ColumnRange leftHalf() const, rightHalf() const, fullWidth() const;
//     double circleCut(double m, double q, Side side) const;
//     void drawStroke(Stroke stroke, double m, double q, ColumnRange range, bool clipped);
//
// TraceBand's context plots the strokes; the undrawn ones skip them or only check that their
// columns would not fail. Either way every step runs where it runs when the path is drawn, so a
// failure arises at the same operation, after the same strokes.
#pragma once

#include <cstdint>

#include "numbers/extended.h"
#include "optics/ray_path.h"

namespace optics {

using numbers::Extended;
using numbers::NumberModelScope;

enum class Side { Lower, Upper };

// The columns of a stroke, plotted from `first` up to `last`.
struct ColumnRange {
    std::int32_t first;
    std::int32_t last;
};

// The x of the lower or upper meeting point of y = m·x + q with the circle x² + y² = R2, R2
// being the 32-bit wrapped square of the radius. The steps and their order are those of the
// roots of (m² + 1)·x² + 2·m·q·x + (q² − R2), every intermediate in extended precision; a line
// that misses the circle is invalid (square root of a negative number). Inline, as the
// operations of extended.h are.
inline double circleCut(std::int32_t radiusSquared, double m, double q, Side side) {
    const Extended t1 = Extended(q) * q - radiusSquared;
    const Extended t2 = (Extended(m) * m + 1) * t1;
    const Extended p = Extended(m) * q;
    const Extended discriminant = p * p - t2;
    const Extended s = numbers::checkedSqrt(discriminant);
    const Extended numerator = side == Side::Lower ? -Extended(m) * q - s : s + -Extended(m) * q;
    return numbers::store(numerator / (Extended(m) * m + 1));
}

// What the later steps take of the entry: the angle a, π̃, the entry point E and the incident
// ray L2. None of it depends on the band.
struct RayEntry {
    double a;
    Extended piTilde;
    double x1;
    double y1;
    double m2;
    double q2;
    Extended sinA; // sin(a), for the refraction
};

// What the last steps and ExitAngle take of the back point B: the reflected ray L4 and the
// normal L5 at B.
struct BackPoint {
    double m4;
    double q4;
    double m5;
    double q5;
};

// Every `store` below rounds a named quantity to double, exactly where it is assigned; every
// other value, π̃ and the arguments of tan, sin and arcsin included, stays extended. Moving a
// rounding changes pixels: at α = 90, π̃ − a rounded to double flips the sign of m1.

// Steps 1 to 5: the entry normal L1 and the entry point E, then the incident ray L2.
template <class Drop> RayEntry enterDrop(Extended incidenceAngle, Drop& drop) {
    RayEntry entry;
    entry.a = numbers::store(numbers::rad(incidenceAngle));
    entry.piTilde = numbers::rad(Extended(180));
    const double m1 = numbers::store(numbers::x87Tan(entry.piTilde - entry.a));
    const double q1 = 0;
    drop.drawStroke(Stroke::EntryNormal, m1, q1, drop.leftHalf(), true);

    entry.m2 = 0;
    entry.x1 = drop.circleCut(m1, q1, Side::Lower);
    entry.y1 = numbers::store(Extended(m1) * entry.x1 + q1);
    entry.q2 = entry.y1;
    drop.drawStroke(Stroke::IncidentRay, entry.m2, entry.q2, drop.fullWidth(), false);
    // The first operation of step 6, formed here since it does not depend on the band: the
    // sine never fails, so no failure moves.
    entry.sinA = numbers::x87Sin(entry.a);
    return entry;
}

// Steps 6 to 11: the refracted ray L3 to the back point B, the reflected ray L4 and the normal
// L5 at B. The first steps that the band's index enters.
template <class Drop>
BackPoint reflectAtBack(const RayEntry& entry, Extended relativeIndex, Drop& drop) {
    const double beta = numbers::store(numbers::arcsin(entry.sinA / relativeIndex));
    const double m3 = numbers::store(numbers::x87Tan(entry.piTilde - entry.a + beta));
    const double q3 = numbers::store(entry.y1 - Extended(m3) * entry.x1);
    drop.drawStroke(Stroke::RefractedRay, m3, q3, drop.fullWidth(), true);

    BackPoint back;
    back.m4 = numbers::store(numbers::x87Tan(Extended(3) * beta - entry.a));
    const double x2 = drop.circleCut(m3, q3, Side::Upper);
    const double y2 = numbers::store(Extended(m3) * x2 + q3);
    back.q4 = numbers::store(y2 - Extended(back.m4) * x2);
    drop.drawStroke(Stroke::ReflectedRay, back.m4, back.q4, drop.fullWidth(), true);

    back.m5 = numbers::store(Extended(y2) / x2);
    back.q5 = 0;
    drop.drawStroke(Stroke::BackNormal, back.m5, back.q5, drop.rightHalf(), false);
    return back;
}

// Steps 12 to 15: the exit point X, the meeting point M, the exit ray L6 and the normal L7 at X.
// ExitAngle does not depend on them, but they can fail.
template <class Drop> void leaveDrop(const RayEntry& entry, const BackPoint& back, Drop& drop) {
    const double x3 = drop.circleCut(back.m4, back.q4, Side::Lower);
    const double y3 = numbers::store(Extended(back.m4) * x3 + back.q4);
    const double xM = numbers::store((Extended(entry.q2) - back.q5) / (Extended(back.m5) - entry.m2));
    const double yM = numbers::store(Extended(back.m5) * xM + back.q5);
    const double m6 = numbers::store((Extended(y3) - yM) / (Extended(x3) - xM));
    const double q6 = numbers::store(yM - Extended(m6) * xM);
    drop.drawStroke(Stroke::ExitRay, m6, q6, drop.fullWidth(), false);

    const double m7 = numbers::store(Extended(y3) / x3);
    const double q7 = 0;
    // The sign of m7 tells on which side of the centre X lies; −0 counts as not negative.
    drop.drawStroke(Stroke::ExitNormal, m7, q7, m7 < 0 ? drop.rightHalf() : drop.leftHalf(), true);
}

// Step 16: ExitAngle, the polar angle of B, kept in extended precision.
inline Extended exitAngleAt(const BackPoint& back) {
    return numbers::x87Atan2(Extended(back.m5), Extended(1));
}

} // namespace optics
