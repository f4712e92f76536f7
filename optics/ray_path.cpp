#include "optics/ray_path.h"

namespace optics {

namespace {

using raster::wrappingAdd;
using raster::wrappingMul;

enum class Side { Lower, Upper };

// The columns of a stroke, plotted from `first` up to `last`.
struct ColumnRange {
    std::int32_t first;
    std::int32_t last;
};

// One call's drawing context: the wrapped square of the radius, the half width and the colour.
class Construction {
public:
    Construction(std::int32_t dropRadius, raster::Colour colour, raster::Scene& scene,
                 PlotObserver* observer)
        : radiusSquared_(wrappingMul(dropRadius, dropRadius)),
          halfWidth_(scene.controlWidth() / 2), colour_(colour), scene_(scene),
          observer_(observer) {}

    ColumnRange leftHalf() const { return {-halfWidth_, 0}; }
    ColumnRange rightHalf() const { return {0, halfWidth_}; }
    ColumnRange fullWidth() const { return {-halfWidth_, halfWidth_}; }

    // Strictly inside the circle x² + y² = R2, each square and the sum wrapping at 32 bits.
    bool insideDrop(std::int32_t x, std::int32_t y) const {
        return wrappingAdd(wrappingMul(x, x), wrappingMul(y, y)) < radiusSquared_;
    }

    // One pixel per column of the line y = m·x + q.
    void drawStroke(Stroke stroke, double m, double q, ColumnRange range, bool clipped) {
        for (std::int64_t column = range.first; column <= range.last; ++column) {
            const auto x = static_cast<std::int32_t>(column);
            // x·m, then + q, each rounded to extended. No overflow check is needed: |x| < 2^31
            // and |m|, |q| are doubles, so the result lies far inside the extended range.
            const long double v = static_cast<long double>(x) * m + q;
            const std::int32_t y = low32(round(Extended(v)));
            if (clipped && !insideDrop(x, y))
                continue;
            if (observer_)
                observer_->plotted(stroke, x, y);
            scene_.plotPoint(x, y, colour_);
        }
    }

    // The x of the lower or upper meeting point of y = m·x + q with the circle x² + y² = R2.
    // The steps and their order are those of the roots of (m² + 1)·x² + 2·m·q·x + (q² − R2),
    // every intermediate in extended precision; a line that misses the circle is invalid
    // (square root of a negative number).
    double circleCut(double m, double q, Side side) const {
        const Extended t1 = Extended(q) * q - radiusSquared_;
        const Extended t2 = (Extended(m) * m + 1) * t1;
        const Extended p = Extended(m) * q;
        const Extended discriminant = p * p - t2;
        const Extended s = sqrt(discriminant);
        const Extended numerator =
            side == Side::Lower ? -Extended(m) * q - s : s + -Extended(m) * q;
        return store(numerator / (Extended(m) * m + 1));
    }

private:
    std::int32_t radiusSquared_;
    std::int32_t halfWidth_;
    raster::Colour colour_;
    raster::Scene& scene_;
    PlotObserver* observer_;
};

} // namespace

Extended TraceBand(Extended incidenceAngle, std::int32_t dropRadius, Extended relativeIndex,
                   raster::Colour colour, raster::Scene& scene, PlotObserver* observer) {
    Construction drop(dropRadius, colour, scene, observer);

    // Every `store` below rounds a named quantity to double, exactly where it is assigned; every
    // other value, π̃ and the arguments of tan, sin and arcsin included, stays extended. Moving a
    // rounding changes pixels: at α = 90, π̃ − a rounded to double flips the sign of m1.
    const double a = store(rad(incidenceAngle));
    const Extended piTilde = rad(Extended(180));
    const double m1 = store(tan(piTilde - a));
    const double q1 = 0;
    drop.drawStroke(Stroke::EntryNormal, m1, q1, drop.leftHalf(), true);

    const double m2 = 0;
    const double x1 = drop.circleCut(m1, q1, Side::Lower);
    const double y1 = store(Extended(m1) * x1 + q1);
    const double q2 = y1;
    drop.drawStroke(Stroke::IncidentRay, m2, q2, drop.fullWidth(), false);

    const double beta = store(arcsin(sin(a) / relativeIndex));
    const double m3 = store(tan(piTilde - a + beta));
    const double q3 = store(y1 - Extended(m3) * x1);
    drop.drawStroke(Stroke::RefractedRay, m3, q3, drop.fullWidth(), true);

    const double m4 = store(tan(Extended(3) * beta - a));
    const double x2 = drop.circleCut(m3, q3, Side::Upper);
    const double y2 = store(Extended(m3) * x2 + q3);
    const double q4 = store(y2 - Extended(m4) * x2);
    drop.drawStroke(Stroke::ReflectedRay, m4, q4, drop.fullWidth(), true);

    const double m5 = store(Extended(y2) / x2);
    const double q5 = 0;
    drop.drawStroke(Stroke::BackNormal, m5, q5, drop.rightHalf(), false);

    const double x3 = drop.circleCut(m4, q4, Side::Lower);
    const double y3 = store(Extended(m4) * x3 + q4);
    const double xM = store((Extended(q2) - q5) / (Extended(m5) - m2));
    const double yM = store(Extended(m5) * xM + q5);
    const double m6 = store((Extended(y3) - yM) / (Extended(x3) - xM));
    const double q6 = store(yM - Extended(m6) * xM);
    drop.drawStroke(Stroke::ExitRay, m6, q6, drop.fullWidth(), false);

    const double m7 = store(Extended(y3) / x3);
    const double q7 = 0;
    // The sign of m7 tells on which side of the centre X lies; −0 counts as not negative.
    drop.drawStroke(Stroke::ExitNormal, m7, q7, m7 < 0 ? drop.rightHalf() : drop.leftHalf(), true);

    return atan2(Extended(m5), Extended(1));
}

} // namespace optics
