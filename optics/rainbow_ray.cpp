// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/rainbow_ray.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "optics/exit_angle.h"
#include "optics/orders.h"

namespace optics {

using namespace numbers;

namespace {

// The grid of the final scan: k · 1e-9 degrees, each formed as k ÷ 10^9 with one rounding.
constexpr long double kStepsPerDegree = 1e9L;
// The scan covers this many steps on each side of the search's result: 1e-5 degrees, some ten
// times the width of the flat top, where the model's rounding hides the curve's own shape.
constexpr std::int64_t kHalfWindow = 10000;
// The largest value must lie this far from the scan's edges, or the scan moves to it.
constexpr std::int64_t kEdgeMargin = 2000;
constexpr int kMostScans = 8;

constexpr long double kPi = 3.141592653589793238462643383279502884L;

class ExitAngleCurve {
  public:
    ExitAngleCurve(const NumberModelScope& numberModel, Extended relativeIndex, int order,
                   std::int32_t dropRadius)
        : numberModel_(numberModel), relativeIndex_(relativeIndex), order_(order),
          dropRadius_(dropRadius) {}

    long double at(long double incidenceAngle) const {
        if (order_ == 1)
            return ExitAngle(numberModel_, Extended(incidenceAngle), dropRadius_, relativeIndex_)
                .value();
        return TraceOrder(numberModel_, Extended(incidenceAngle), dropRadius_, relativeIndex_,
                          order_)
            .exitAngle.value();
    }

    // The exit angle lies within ±π/2, the angle of a line; a path of several reflections turns
    // that line by more than π/2 over the angles of incidence, so it jumps by π where the line
    // passes the vertical. The search follows it unbroken, (k + 1)·β − a − (k − 1)·π/2, taking
    // from that rough form only the multiple of π to add.
    long double unbroken(long double incidenceAngle) const {
        const long double value = at(incidenceAngle);
        if (order_ == 1)
            return value;
        const long double a = incidenceAngle * kPi / 180;
        const long double beta = std::asin(std::sin(a) / relativeIndex_.value());
        const long double rough = (order_ + 1) * beta - a - (order_ - 1) * kPi / 2;
        return value + kPi * std::nearbyint((rough - value) / kPi);
    }
    static Extended gridAngle(std::int64_t step) {
        return Extended(static_cast<long double>(step)) / Extended(kStepsPerDegree);
    }

    // Golden-section search for the largest exit angle from 0 to 90 degrees, down to a bracket
    // of 1e-6 degrees; the curve rises to one top and falls after it. Where two probes differ by
    // less than the rounding it may keep the wrong side, but only within the flat top.
    long double searchTop() const {
        const long double ratio = (std::sqrt(5.0L) - 1) / 2;
        long double low = 0, high = 90;
        long double left = high - ratio * (high - low), right = low + ratio * (high - low);
        long double atLeft = unbroken(left), atRight = unbroken(right);
        while (high - low > 1e-6L) {
            if (atLeft < atRight) {
                low = left;
                left = right;
                atLeft = atRight;
                right = low + ratio * (high - low);
                atRight = unbroken(right);
            } else {
                high = right;
                right = left;
                atRight = atLeft;
                left = high - ratio * (high - low);
                atLeft = unbroken(left);
            }
        }
        return (low + high) / 2;
    }

    // The grid steps around `centre` that give the largest exit angle among them, compared as
    // the model gives them: the flat top lies far from where the line is vertical.
    struct Scan {
        std::vector<std::int64_t> best;
        long double value = 0;
    };
    Scan scan(std::int64_t centre) const {
        Scan result;
        for (std::int64_t step = centre - kHalfWindow; step <= centre + kHalfWindow; ++step) {
            const long double value = at(gridAngle(step).value());
            if (result.best.empty() || value > result.value) {
                result.best.assign(1, step);
                result.value = value;
            } else if (value == result.value) {
                result.best.push_back(step);
            }
        }
        return result;
    }

  private:
    const NumberModelScope& numberModel_;
    Extended relativeIndex_;
    int order_;
    std::int32_t dropRadius_;
};

} // namespace

RainbowRayAngles RainbowRay(const NumberModelScope& numberModel, Extended relativeIndex, int order,
                            std::int32_t dropRadius) {
    const ExitAngleCurve curve(numberModel, relativeIndex, order, dropRadius);
    std::int64_t centre = std::llround(curve.searchTop() * kStepsPerDegree);
    for (int scans = 1;; ++scans) {
        const ExitAngleCurve::Scan scan = curve.scan(centre);
        const std::int64_t middle = scan.best[(scan.best.size() - 1) / 2];
        const bool clearOfEdges = scan.best.front() - (centre - kHalfWindow) >= kEdgeMargin &&
                                  (centre + kHalfWindow) - scan.best.back() >= kEdgeMargin;
        if (clearOfEdges || scans == kMostScans) {
            const Extended alpha = ExitAngleCurve::gridAngle(middle);
            const OrderedExit exit =
                TraceOrder(numberModel, alpha, dropRadius, relativeIndex, order);
            return {alpha, exit.exitAngle, exit.skyRadius, exit.aroundSun};
        }
        centre = middle;
    }
}

} // namespace optics
