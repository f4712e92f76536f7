// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/orders.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "optics/band_table.h"
#include "optics/exit_angle.h"
#include "optics/rainbow_ray.h"
#include "passes/start_up.h"
#include "tests/support/extended_values.h"

namespace {

using numbers::Extended;
using optics::kBandTable;
using testing_support::bitsOf;

constexpr long double kPi = 3.141592653589793238462643383279502884L;

long double degrees(long double radians) {
    return radians * 180 / kPi;
}

// Geometric optics without the model's roundings, for a ray at the angle of incidence a
// (degrees) with k reflections: sin β = sin a / n, the ray is turned through
// D = 2·(a − β) + k·(180 − 2β), taken modulo 360.
long double closedDeviation(long double alpha, long double n, int k) {
    const long double a = alpha * kPi / 180;
    const long double beta = std::asin(std::sin(a) / n);
    const long double d = degrees(2 * (a - beta) + k * (kPi - 2 * beta));
    return std::fmod(d, 360.0L);
}

// The deviation is stationary where cos²a = (n² − 1) / (k·(k + 2)).
long double closedRainbowIncidence(long double n, int k) {
    return degrees(std::acos(std::sqrt((n * n - 1) / (k * (k + 2)))));
}

optics::OrderedExit traceOrder(long double alpha, long double n, int k, std::int32_t radius = 150) {
    numbers::NumberModelScope numberModel;
    return optics::TraceOrder(numberModel, Extended(alpha), radius, Extended(n), k);
}

optics::RainbowRayAngles rainbowRay(long double n, int k) {
    numbers::NumberModelScope numberModel;
    return optics::RainbowRay(numberModel, Extended(n), k, passes::kStartUpRadius);
}

// The angle between two directions given in degrees, 0 … 180.
long double apart(long double a, long double b) {
    const long double d = std::fmod(std::fabs(a - b), 360.0L);
    return d > 180 ? 360 - d : d;
}

TEST(TraceOrder, DeviationAndSkyRadiusAgainstGeometricOptics) {
    std::mt19937_64 random(20261224);
    std::uniform_real_distribution<long double> angle(0.5L, 89.5L), index(1.01L, 2);
    for (int trial = 0; trial < 4000; ++trial) {
        const long double alpha = angle(random), n = index(random);
        const int k = 1 + static_cast<int>(random() % optics::kMaxOrder);
        const optics::OrderedExit exit = traceOrder(alpha, n, k);
        const long double closed = closedDeviation(alpha, n, k);
        SCOPED_TRACE(testing::Message() << "alpha " << static_cast<double>(alpha) << " n "
                                        << static_cast<double>(n) << " k " << k);
        const long double d = exit.deviation.value();
        ASSERT_GE(d, 0);
        ASSERT_LT(d, 360);
        ASSERT_LT(apart(d, closed), 1e-9L);
        // Looking back along the exit ray: from the antisolar point |D − 180|, or from the sun.
        const long double fromAntisolar = std::fabs(closed - 180);
        ASSERT_NEAR(exit.fromAntisolarPoint.value(), fromAntisolar, 1e-9L);
        ASSERT_EQ(exit.aroundSun, fromAntisolar > 90);
        ASSERT_NEAR(exit.skyRadius.value(), exit.aroundSun ? 180 - fromAntisolar : fromAntisolar,
                    1e-9L);
    }
}

TEST(TraceOrders, EachOrderAsTracedAlone) {
    std::mt19937_64 random(20261227);
    const std::array<int, 6> orders{5, 1, 2, 3, 4, 2};
    for (int trial = 0; trial < 500; ++trial) {
        const long double alpha = std::uniform_real_distribution<long double>(0, 90)(random);
        const long double n = std::uniform_real_distribution<long double>(1.001L, 2)(random);
        numbers::NumberModelScope numberModel;
        std::array<optics::OrderedExit, orders.size()> exits;
        optics::TraceOrders(numberModel, Extended(alpha), 150, Extended(n), orders, exits);
        for (std::size_t i = 0; i < orders.size(); ++i) {
            const optics::OrderedExit alone = traceOrder(alpha, n, orders[i]);
            ASSERT_EQ(exits[i].exitAngle.value(), alone.exitAngle.value()) << i;
            ASSERT_EQ(exits[i].fromAntisolarPoint.value(), alone.fromAntisolarPoint.value()) << i;
            ASSERT_EQ(exits[i].deviation.value(), alone.deviation.value()) << i;
        }
    }
    numbers::NumberModelScope numberModel;
    std::array<optics::OrderedExit, 1> one;
    EXPECT_THROW(optics::TraceOrders(numberModel, Extended(60), 150, Extended(1.331L), orders, one),
                 std::invalid_argument);
}

// The failures the steps raise for every order, each at its own input: no input is checked
// beforehand, so each comes from the arithmetic.
TEST(TraceOrder, FailuresOfItsSteps) {
    struct Row {
        const char* name;
        long double alpha;
        std::int32_t radius;
        long double index;
        const char* message;
    };
    const Row rows[] = {
        {"a square wrapped negative", 60, 46341, 1.331L, "Invalid floating point operation"},
        {"a zero square: 0 / 0 at the back", 60, 0, 1.331L, "Invalid floating point operation"},
        {"a tangent out of range", 6e20L, 150, 1.331L, "Invalid floating point operation"},
        {"rad(alpha) beyond the doubles", 1e400L, 150, 1.331L, "Floating point overflow"},
        {"sin a / n beyond 1", 60, 150, 0.5L, "Invalid floating point operation"},
        {"index 0", 60, 150, 0, "Floating point division by zero"},
    };
    for (const Row& row : rows)
        for (int k = 1; k <= optics::kMaxOrder; ++k) {
            SCOPED_TRACE(testing::Message() << row.name << ", k " << k);
            try {
                traceOrder(row.alpha, row.index, k, row.radius);
                ADD_FAILURE() << "completed";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), row.message);
            }
        }
}

TEST(TraceOrder, OrderOutsideOneToFiveIsRefused) {
    EXPECT_THROW(traceOrder(60, 1.331L, 0), std::out_of_range);
    EXPECT_THROW(traceOrder(60, 1.331L, optics::kMaxOrder + 1), std::out_of_range);
    EXPECT_THROW(traceOrder(60, 1.331L, -1), std::out_of_range);
}

// The order-1 exit angle against ExitAngle: the same bits, or the same failure.
testing::AssertionResult firstOrderAsExitAngle(long double alpha, std::int32_t radius,
                                               long double n) {
    numbers::NumberModelScope numberModel;
    std::optional<Extended> expected, ordered;
    std::string expectedFailure, orderedFailure;
    try {
        expected = optics::ExitAngle(numberModel, Extended(alpha), radius, Extended(n));
    } catch (const std::runtime_error& e) {
        expectedFailure = e.what();
    }
    try {
        ordered =
            optics::TraceOrder(numberModel, Extended(alpha), radius, Extended(n), 1).exitAngle;
    } catch (const std::runtime_error& e) {
        orderedFailure = e.what();
    }
    if (expectedFailure != orderedFailure)
        return testing::AssertionFailure()
               << "fails with \"" << orderedFailure << "\" where \"" << expectedFailure << "\"";
    if (expected && bitsOf(expected->value()) != bitsOf(ordered->value()))
        return testing::AssertionFailure() << "other bits";
    return testing::AssertionSuccess();
}

TEST(TraceOrder, FirstOrderIsTheExitAngleOnATable) {
    struct Row {
        long double alpha;
        std::int32_t radius;
    };
    // The angles and radii of the exit angle's own tables and failures.
    const Row rows[] = {{1, 150},    {30, 150},   {45, 150},     {59, 150},    {60, 150},
                        {89, 150},   {90, 150},   {-60, 150},    {0, 150},     {60, 0},
                        {60, 65536}, {60, 46341}, {1e400L, 150}, {6e20L, 150}, {50, 150},
                        {30, 11},    {120, 150},  {200, 150},    {60, -150},   {1e-3L, 150}};
    for (const Row& row : rows)
        for (const optics::Band& band : kBandTable)
            EXPECT_TRUE(firstOrderAsExitAngle(row.alpha, row.radius, band.relativeIndex()))
                << "alpha " << static_cast<double>(row.alpha) << " R " << row.radius << " "
                << band.key;
    // Its sky radius is the bow angle, twice the exit angle, from the antisolar point.
    const optics::OrderedExit exit = traceOrder(60, kBandTable[0].relativeIndex(), 1);
    EXPECT_FALSE(exit.aroundSun);
    EXPECT_EQ(exit.skyRadius.value(), numbers::deg(Extended(2) * exit.exitAngle).value());
}

TEST(TraceOrder, FirstOrderIsTheExitAngleOnRandomInputs) {
    std::mt19937_64 random(20261225);
    for (int trial = 0; trial < 4000; ++trial) {
        const long double alpha =
            random() % 2 ? std::uniform_real_distribution<long double>(-720, 720)(random)
                         : std::uniform_real_distribution<long double>(0, 90)(random);
        const auto radius = static_cast<std::int32_t>(
            random() % 3 ? static_cast<std::int64_t>(random() % 400) - 200
                         : static_cast<std::int64_t>(static_cast<std::int32_t>(random())));
        const long double n = std::uniform_real_distribution<long double>(1.001L, 2)(random);
        ASSERT_TRUE(firstOrderAsExitAngle(alpha, radius, n))
            << "alpha " << static_cast<double>(alpha) << " R " << radius << " n "
            << static_cast<double>(n);
    }
}

TEST(RainbowRayOfOrder, SevenBandsAndFiveOrdersAgainstTheClosedForm) {
    for (const optics::Band& band : kBandTable)
        for (int k = 1; k <= optics::kMaxOrder; ++k) {
            SCOPED_TRACE(testing::Message() << band.key << " k " << k);
            const long double n = band.relativeIndex();
            const optics::RainbowRayAngles ray = rainbowRay(n, k);
            const long double alpha = closedRainbowIncidence(n, k);
            EXPECT_NEAR(ray.incidenceAngle.value(), alpha, 1e-6L);
            const long double fromAntisolar = std::fabs(closedDeviation(alpha, n, k) - 180);
            EXPECT_EQ(ray.aroundSun, fromAntisolar > 90);
            EXPECT_NEAR(ray.skyRadius.value(), ray.aroundSun ? 180 - fromAntisolar : fromAntisolar,
                        1e-9L);
        }
}

// At n = 2 the closed form puts one reflection's α* at 0, where the exit angle is flat to the
// third order, and the bow on the antisolar point: both are 0, for any radius.
TEST(RainbowRayOfOrder, IndexTwoWithOneReflectionAtZero) {
    EXPECT_NEAR(closedRainbowIncidence(2, 1), 0, 1e-9L);
    for (const std::int32_t radius : {1, 150, 100000}) {
        numbers::NumberModelScope numberModel;
        const optics::RainbowRayAngles ray =
            optics::RainbowRay(numberModel, Extended(2.0L), 1, radius);
        EXPECT_EQ(ray.incidenceAngle.value(), 0) << radius;
        EXPECT_EQ(ray.skyRadius.value(), 0) << radius;
    }
}

TEST(RainbowRayOfOrder, WaterOfFourThirds) {
    // The figures for n = 4/3 that teaching material on higher-order rainbows gives: α* and
    // the bow's radius, from the antisolar point or around the sun, to three decimals.
    struct Row {
        int order;
        long double incidenceAngle;
        long double skyRadius;
        bool aroundSun;
    };
    const Row rows[] = {
        {1, 59.391L, 42.030L, false}, {2, 71.832L, 50.978L, false}, {3, 76.838L, 41.615L, true},
        {4, 79.629L, 43.860L, true},  {5, 81.427L, 51.581L, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.order);
        const optics::RainbowRayAngles ray = rainbowRay(4.0L / 3, row.order);
        EXPECT_NEAR(ray.incidenceAngle.value(), row.incidenceAngle, 0.001L);
        EXPECT_NEAR(ray.skyRadius.value(), row.skyRadius, 0.001L);
        EXPECT_EQ(ray.aroundSun, row.aroundSun);
    }
}

TEST(RainbowRayOfOrder, FirstOrderAsTheBandsRainbowRay) {
    for (const optics::Band& band : kBandTable) {
        const optics::RainbowRayAngles ray = rainbowRay(band.relativeIndex(), 1);
        numbers::NumberModelScope numberModel;
        // The traced exit angle there, within the rounding of its stored slopes and points.
        EXPECT_NEAR(ray.exitAngle.value(),
                    optics::ExitAngle(numberModel, ray.incidenceAngle, passes::kStartUpRadius,
                                      Extended(band.relativeIndex()))
                        .value(),
                    1e-15L)
            << band.key;
        EXPECT_EQ(ray.skyRadius.value(), ray.bowAngle().value()) << band.key;
        EXPECT_FALSE(ray.aroundSun);
    }
}

} // namespace
