// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/rainbow_ray.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "optics/band_table.h"
#include "optics/exit_angle.h"

namespace {

using numbers::Extended;
using optics::kBandTable;

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Geometric optics without the model's roundings: the largest exit angle 2β − α is where
// cos²α = (n² − 1) / 3, with sin β = sin α / n.
struct ClosedForm {
    long double incidenceAngle; // degrees
    long double exitAngle;      // radians
};

ClosedForm closedForm(long double n) {
    const long double alpha = std::acos(std::sqrt((n * n - 1) / 3));
    return {alpha * 180 / kPi, 2 * std::asin(std::sin(alpha) / n) - alpha};
}

optics::RainbowRayAngles rainbowRay(std::size_t band, std::int32_t radius = 150) {
    numbers::NumberModelScope numberModel;
    return optics::RainbowRay(numberModel, Extended(kBandTable[band].relativeIndex()), 1, radius);
}

TEST(RainbowRay, SevenBandsAgainstTheClosedForm) {
    // α* and the bow angle 2·(2β − α) in degrees from the closed form, evaluated to 40 digits
    // with the exact quotients of the water and air indices.
    struct Row {
        long double incidenceAngle;
        long double bowAngle;
    };
    const std::array<Row, 7> rows{{
        {59.5493457617726L, 42.4267243130016L},
        {59.491206395348L, 42.2805016526102L},
        {59.3982283980039L, 42.0474769596007L},
        {59.2762769155144L, 41.7433601430327L},
        {59.1428148731879L, 41.412511076861L},
        {58.9573024133984L, 40.9560375472595L},
        {58.7488315924493L, 40.4477744881616L},
    }};
    for (std::size_t band = 0; band < rows.size(); ++band) {
        SCOPED_TRACE(std::string(kBandTable[band].key));
        const optics::RainbowRayAngles ray = rainbowRay(band);
        const ClosedForm closed = closedForm(kBandTable[band].relativeIndex());
        const long double alpha = ray.incidenceAngle.value();
        EXPECT_GT(alpha, 0);
        EXPECT_LT(alpha, 90);
        // The model's rounding of the exit angle near its flat top decides the last digits.
        EXPECT_NEAR(alpha, rows[band].incidenceAngle, 1e-6L);
        EXPECT_NEAR(alpha, closed.incidenceAngle, 1e-6L);
        EXPECT_NEAR(ray.exitAngle.value(), closed.exitAngle, 1e-14L);
        EXPECT_NEAR(ray.bowAngle().value(), rows[band].bowAngle, 1e-11L);
        EXPECT_NEAR(ray.bowAngle().value(), 2 * closed.exitAngle * 180 / kPi, 1e-11L);
    }
}

TEST(RainbowRay, OnTheGridAndItsOwnExitAngle) {
    for (std::size_t band = 0; band < 7; ++band) {
        const optics::RainbowRayAngles ray = rainbowRay(band);
        const long double steps = ray.incidenceAngle.value() * 1e9L;
        EXPECT_EQ(steps, std::nearbyint(steps)) << kBandTable[band].key;
        numbers::NumberModelScope numberModel;
        EXPECT_EQ(optics::ExitAngle(numberModel, ray.incidenceAngle, 150,
                                    Extended(kBandTable[band].relativeIndex()))
                      .value(),
                  ray.exitAngle.value());
    }
}

TEST(RainbowRay, NoNeighbourExitsWider) {
    const long double offsets[] = {1e-9L, 2e-9L, 5e-9L, 1e-8L, 1e-7L, 5e-7L, 1e-6L,
                                   1e-5L, 1e-4L, 1e-3L, 1e-2L, 0.1L,  1};
    for (const std::int32_t radius : {150, 1000}) {
        for (std::size_t band = 0; band < 7; ++band) {
            const optics::RainbowRayAngles ray = rainbowRay(band, radius);
            numbers::NumberModelScope numberModel;
            const Extended n(kBandTable[band].relativeIndex());
            for (const long double offset : offsets)
                for (const long double side : {-1.0L, 1.0L}) {
                    const long double alpha = ray.incidenceAngle.value() + side * offset;
                    EXPECT_LE(optics::ExitAngle(numberModel, Extended(alpha), radius, n).value(),
                              ray.exitAngle.value())
                        << kBandTable[band].key << " R " << radius << " offset "
                        << static_cast<double>(side * offset);
                }
        }
    }
}

// The last digits depend on the radius, the ray does not.
TEST(RainbowRay, OtherRadiiAgreeWithTheClosedForm) {
    for (const std::int32_t radius : {1, 7, 1000, 46340, -150})
        for (std::size_t band = 0; band < 7; band += 3)
            EXPECT_NEAR(rainbowRay(band, radius).incidenceAngle.value(),
                        closedForm(kBandTable[band].relativeIndex()).incidenceAngle, 1e-6L)
                << kBandTable[band].key << " R " << radius;
}

TEST(RainbowRay, FailsAsTheExitAngleDoes) {
    EXPECT_THROW(rainbowRay(0, 0), numbers::EInvalidOp);
    EXPECT_THROW(rainbowRay(0, 46341), numbers::EInvalidOp);
}

} // namespace
