// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic of a ray's path through the drop, in the number model of extended.h: the one
// construction that TraceBand draws and that the undrawn paths follow without drawing. Private to
// the optics: outside it, the paths are reached through ray_path.h, exit_angle.h and orders.h.
//
// Each step is written against a DrawingContext: the drop's geometry, and a stroke taken where
// it is drawn. The drawn context plots it; the undrawn ones skip it or only check that its
// columns would not fail. Either way every step runs where it runs when the path is drawn, so a
// failure arises at the same operation, after the same strokes.
//
// A path with k internal reflections is the entry, the refraction, the reflection at the back
// taken k times, and the exit.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <utility>

#include "numbers/extended.h"
#include "numbers/wrapping.h"
#include "optics/orders.h"
#include "optics/stroke.h"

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

// The drop as every step sees it: the wrapped square of its radius, which the circle and the
// clip test share, and the columns of the three ranges, bounded by half the picture's width.
class DropGeometry {
  public:
    DropGeometry(std::int32_t dropRadius, std::int32_t pictureWidth)
        : radiusSquared_(numbers::wrappingMul(dropRadius, dropRadius)),
          halfWidth_(pictureWidth / 2) {}

    std::int32_t radiusSquared() const { return radiusSquared_; }
    std::int32_t halfWidth() const { return halfWidth_; }

    ColumnRange leftHalf() const { return {-halfWidth_, 0}; }
    ColumnRange rightHalf() const { return {0, halfWidth_}; }
    ColumnRange fullWidth() const { return {-halfWidth_, halfWidth_}; }

    // The x of the lower or upper meeting point of y = m·x + q with the drop's circle.
    double circleCut(double m, double q, Side side) const {
        return optics::circleCut(radiusSquared_, m, q, side);
    }

  private:
    std::int32_t radiusSquared_;
    std::int32_t halfWidth_;
};

// What the steps draw into: the drop's geometry, and each stroke, the line y = m·x + q over a
// range of columns, cut to the inside of the drop or not.
template <class Context>
concept DrawingContext = requires(Context& drop, Stroke stroke, double m, double q,
                                  ColumnRange range, bool clipped) {
    { std::as_const(drop).geometry() } -> std::same_as<const DropGeometry&>;
    drop.drawStroke(stroke, m, q, range, clipped);
};

// The context of the undrawn paths that leave every stroke out: no column is formed, so none
// can fail, and the picture's width does not enter; it is taken as 0.
class StrokelessDrop {
  public:
    explicit StrokelessDrop(std::int32_t dropRadius) : geometry_(dropRadius, 0) {}
    const DropGeometry& geometry() const { return geometry_; }
    void drawStroke(Stroke, double, double, ColumnRange, bool) {}

  private:
    DropGeometry geometry_;
};

// A line y = m·x + q, both stored.
struct Line {
    double m;
    double q;
};

struct DropPoint {
    double x;
    double y;
};

// What the later steps take of the entry: the angle a, π̃, the entry normal L1, the entry point E
// and the incident ray L2. None of it depends on the index.
struct RayEntry {
    double a;
    Extended piTilde;
    Line normal;
    DropPoint point;
    Line incident;
    Extended sinA; // sin(a), for the refraction
    // Whether E lies on the side of the axis that sin(a) gives it, as for every a within ±90°
    // (modulo a full turn). Beyond that E is taken on the far side of the drop, the refraction
    // turns the ray away from the side it came from, and the path is no ray's.
    bool entersAtItsAngle;
};

// The ray inside the drop: the angle of refraction β and the chord it runs along now, from the
// point where it starts, with the reflections it has had.
struct InsideRay {
    double beta;
    Line chord;
    DropPoint start;
    int reflections = 0;
};

// A point of reflection B and the normal L5 there, through the centre.
struct BackPoint {
    DropPoint point;
    Line normal;
};

// The side on which the chord the ray runs along meets the circle again. The refracted ray's is
// its upper meeting point, right for every ray of the bands. Each later chord ends at the meeting
// point farther from where it starts: the upper one when the start lies left of the chord's
// middle, x = −m·q ÷ (m² + 1). For one reflection that is the lower one wherever the reflected
// chord, at the angle 3β − a, runs to the left (within ±90°: at every angle for an index above
// about 1.18, so for every band), and the upper one where it runs to the right (an index close
// to 1 at a large angle). A path that does not enter at its angle keeps the lower one for one
// reflection: the pictures and values of the typed angles beyond ±90° rest on it. None of this
// can fail.
inline Side chordEnd(const RayEntry& entry, int order, const InsideRay& ray) {
    if (ray.reflections == 0)
        return Side::Upper;
    if (order == 1 && !entry.entersAtItsAngle)
        return Side::Lower;
    const Extended m(ray.chord.m);
    const Extended fromMiddle = Extended(ray.start.x) * (m * m + 1) + m * ray.chord.q;
    return fromMiddle.value() < 0 ? Side::Upper : Side::Lower;
}

// The columns of the normal at a point of reflection: the right half with one reflection, where
// B lies right of the centre; for a higher order the half on which the point lies.
inline ColumnRange normalColumns(const DropGeometry& geometry, int order, DropPoint point) {
    return order == 1 || point.x >= 0 ? geometry.rightHalf() : geometry.leftHalf();
}

// Every `store` below rounds a named quantity to double, exactly where it is assigned; every
// other value, π̃ and the arguments of tan, sin and arcsin included, stays extended. Moving a
// rounding changes pixels: at α = 90, π̃ − a rounded to double flips the sign of m1.

// The entry normal L1 and the entry point E where it meets the circle, then the incident ray L2
// through E.
template <DrawingContext Drop> RayEntry enterDrop(Extended incidenceAngle, Drop& drop) {
    const DropGeometry& geometry = drop.geometry();
    RayEntry entry;
    entry.a = numbers::store(numbers::rad(incidenceAngle));
    entry.piTilde = numbers::rad(Extended(180));
    entry.normal = {numbers::store(numbers::x87Tan(entry.piTilde - entry.a)), 0};
    const auto [m1, q1] = entry.normal;
    drop.drawStroke(Stroke::EntryNormal, m1, q1, geometry.leftHalf(), true);

    entry.incident.m = 0;
    entry.point.x = geometry.circleCut(m1, q1, Side::Lower);
    entry.point.y = numbers::store(Extended(m1) * entry.point.x + q1);
    entry.incident.q = entry.point.y;
    drop.drawStroke(Stroke::IncidentRay, entry.incident.m, entry.incident.q, geometry.fullWidth(),
                    false);
    // The first operation of the refraction, formed here since it does not depend on the
    // index: the sine never fails, so no failure moves.
    entry.sinA = numbers::x87Sin(entry.a);
    const long double sinA = entry.sinA.value();
    entry.entersAtItsAngle = !((entry.point.y < 0 && sinA > 0) || (entry.point.y > 0 && sinA < 0));
    return entry;
}

// The angle of refraction β and the refracted ray L3 from E: the first step that the index
// enters.
template <DrawingContext Drop>
InsideRay refractIntoDrop(const RayEntry& entry, Extended relativeIndex, Drop& drop) {
    InsideRay ray;
    ray.start = entry.point;
    ray.beta = numbers::store(numbers::arcsin(entry.sinA / relativeIndex));
    ray.chord.m = numbers::store(numbers::x87Tan(entry.piTilde - entry.a + ray.beta));
    ray.chord.q = numbers::store(entry.point.y - Extended(ray.chord.m) * entry.point.x);
    drop.drawStroke(Stroke::RefractedRay, ray.chord.m, ray.chord.q, drop.geometry().fullWidth(),
                    true);
    return ray;
}

// Where the ray's chord meets the circle again, the point of reflection B; the reflected ray L4
// from B, which the ray then follows, and the normal L5 at B. After j reflections the chord runs
// at the angle (2j + 1)·β − a.
template <DrawingContext Drop>
BackPoint reflectAtBack(const RayEntry& entry, InsideRay& ray, int order, Drop& drop) {
    const DropGeometry& geometry = drop.geometry();
    const Side farEnd = chordEnd(entry, order, ray);
    const std::int32_t turns = 2 * (ray.reflections + 1) + 1;
    const double m4 = numbers::store(numbers::x87Tan(Extended(turns) * ray.beta - entry.a));
    BackPoint back;
    back.point.x = geometry.circleCut(ray.chord.m, ray.chord.q, farEnd);
    back.point.y = numbers::store(Extended(ray.chord.m) * back.point.x + ray.chord.q);
    ray.chord = {m4, numbers::store(back.point.y - Extended(m4) * back.point.x)};
    ray.start = back.point;
    ++ray.reflections;
    drop.drawStroke(Stroke::ReflectedRay, ray.chord.m, ray.chord.q, geometry.fullWidth(), true);

    back.normal = {numbers::store(Extended(back.point.y) / back.point.x), 0};
    drop.drawStroke(Stroke::BackNormal, back.normal.m, back.normal.q,
                    normalColumns(geometry, order, back.point), false);
    return back;
}

// The exit point X where the chord meets the circle again, the meeting point M of the
// path's mirror axis with the incident ray, the exit ray L6 from X through M and the normal L7
// at X. The exit angle does not depend on them, but they can fail.
template <DrawingContext Drop>
void leaveDrop(const RayEntry& entry, const InsideRay& ray, Line mirrorAxis, int order,
               Drop& drop) {
    const DropGeometry& geometry = drop.geometry();
    const double x3 = geometry.circleCut(ray.chord.m, ray.chord.q, chordEnd(entry, order, ray));
    const double y3 = numbers::store(Extended(ray.chord.m) * x3 + ray.chord.q);
    const double xM = numbers::store((Extended(entry.incident.q) - mirrorAxis.q) /
                                     (Extended(mirrorAxis.m) - entry.incident.m));
    const double yM = numbers::store(Extended(mirrorAxis.m) * xM + mirrorAxis.q);
    const double m6 = numbers::store((Extended(y3) - yM) / (Extended(x3) - xM));
    const double q6 = numbers::store(yM - Extended(m6) * xM);
    drop.drawStroke(Stroke::ExitRay, m6, q6, geometry.fullWidth(), false);

    const double m7 = numbers::store(Extended(y3) / x3);
    const double q7 = 0;
    // The sign of m7 tells on which side of the centre X lies; −0 counts as not negative.
    drop.drawStroke(Stroke::ExitNormal, m7, q7, m7 < 0 ? geometry.rightHalf() : geometry.leftHalf(),
                    true);
}

// The angle of the path's mirror axis, in extended precision: with one reflection the polar
// angle of B, the exit angle.
inline Extended exitAngleOf(Line mirrorAxis) {
    return numbers::x87Atan2(Extended(mirrorAxis.m), Extended(1));
}

// The path of an order, 0 to kMaxOrder, up to its last point of reflection: for order 0 the
// reflection off the drop at E, the light that never enters.
struct ReflectedPath {
    Line entryNormal;
    InsideRay inside;
    std::array<BackPoint, kMaxOrder> backPoints;
    int order;

    // The line through the centre about which the path is its own mirror image: the entry
    // normal for order 0, the normal at the middle reflection for an odd order, the line through
    // the middle of the middle chord for an even one.
    Line mirrorAxis() const {
        if (order == 0)
            return entryNormal;
        if (order % 2 == 1)
            return backPoints[order / 2].normal;
        const DropPoint& a = backPoints[order / 2 - 1].point;
        const DropPoint& b = backPoints[order / 2].point;
        return {numbers::store((Extended(a.y) + b.y) / (Extended(a.x) + b.x)), 0};
    }
};

// The reflections at the back of the refracted ray, as many as the order; none for order 0.
template <DrawingContext Drop>
ReflectedPath reflectInside(const RayEntry& entry, const InsideRay& refracted, int order,
                            Drop& drop) {
    ReflectedPath path; // the points beyond the order are never read
    path.entryNormal = entry.normal;
    path.inside = refracted;
    path.order = order;
    for (int i = 0; i < order; ++i)
        path.backPoints[i] = reflectAtBack(entry, path.inside, order, drop);
    return path;
}

// The refraction, then the reflections at the back, as many as the order.
template <DrawingContext Drop>
ReflectedPath reflectInside(const RayEntry& entry, Extended relativeIndex, int order, Drop& drop) {
    return reflectInside(entry, refractIntoDrop(entry, relativeIndex, drop), order, drop);
}

} // namespace optics
