// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "waves/mie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "tests/mie_reference.h"

namespace {

using waves::MieSphere;
using waves::RelativeIndex;

// A printed value held to its last digit: within half a unit of it, or within a unit where the
// printing's rounding is not known.
void expectPrinted(double value, double printed, double tolerance, const char* what) {
    EXPECT_NEAR(value, printed, tolerance) << what;
}

TEST(Mie, PublishedEfficiencies) {
    struct Row {
        RelativeIndex index;
        double x;
        double extinction, extinctionTolerance;
        double scattering, scatteringTolerance;
        double asymmetry, asymmetryTolerance; // 0: not printed
        const char* source;
    };
    // W. J. Wiscombe, "Mie scattering calculations: advances in technique and fast, vector-speed
    // computer codes", NCAR/TN-140+STR (1979, revised 1996), the MIEV0 test output; the MIEV0
    // test cases as run in the repository rtazaki1205/bhmie_rt (MIEV0_benchmark.out), printed to
    // six digits, rounding unknown; and the example of miepython's manual (S. Prahl), printed to
    // three.
    const std::vector<Row> rows = {
        {{1.33, 1e-5}, 1, 0.09395198, 5e-9, 0.093923, 5e-7, 0.184517, 5e-7, "Wiscombe"},
        {{1.33, 1e-5}, 100, 2.101321, 5e-7, 2.096594, 5e-7, 0.868959, 5e-7, "Wiscombe"},
        {{1.33, 1e-5}, 10000, 2.004089, 5e-7, 1.723857, 5e-7, 0.907840, 5e-7, "Wiscombe"},
        {{0.75, 0}, 1000, 1.99791, 1e-5, 1.99791, 1e-5, 0, 0, "MIEV0 as run"},
        {{10, 10}, 1, 2.53299, 1e-5, 2.04940, 1e-5, 0, 0, "MIEV0 as run"},
        {{1.5, 1}, 1, 2.336, 5e-4, 0.663, 5e-4, 0, 0, "miepython"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.source << ": m = " << row.index.real << " − "
                                        << row.index.absorption << "i, x = " << row.x);
        const waves::MieEfficiencies q = MieSphere(row.index, row.x).efficiencies();
        expectPrinted(q.extinction, row.extinction, row.extinctionTolerance, "Qext");
        expectPrinted(q.scattering, row.scattering, row.scatteringTolerance, "Qsca");
        if (row.asymmetryTolerance > 0)
            expectPrinted(q.asymmetry, row.asymmetry, row.asymmetryTolerance, "g");
    }
}

// |S1|² and |S2|² against the 50-digit direct summation, at random indices over the whole range,
// sizes from 0.001 to 3000 and angles, and at the largest sizes.
TEST(Mie, IntensitiesMatchTheDirectSummationInFiftyDigits) {
    struct Case {
        RelativeIndex index;
        double x;
        std::vector<double> angles;
    };
    std::mt19937_64 random(20260102);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Case> cases;
    for (int i = 0; i < 24; ++i) {
        const double real = 0.5 + 9.5 * unit(random);
        // Every third sphere clear, the others absorbing from 1e-6 to 10.
        const double absorption =
            i % 3 == 0 ? 0 : std::min(10.0, std::pow(10, -6 + 7 * unit(random)));
        const double x = std::pow(10, -3 + std::log10(3000e3) * unit(random));
        std::vector<double> angles;
        for (int j = 0; j < 5; ++j)
            angles.push_back(std::numbers::pi * unit(random));
        cases.push_back({{real, absorption}, x, angles});
    }
    cases.push_back({{1.33, 1e-5}, 20000, {0.3, 1.9, 2.5, 3.1}});
    cases.push_back({{10, 10}, 25000, {0, 1.2, std::numbers::pi}});
    cases.push_back({{0.5, 0}, 25000, {0.01, 2.2}});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "m = " << c.index.real << " − " << c.index.absorption << "i, x = " << c.x);
        const std::vector<mie_reference::Amplitudes> reference =
            mie_reference::intensities(c.index.real, c.index.absorption, c.x, c.angles);
        const MieSphere sphere(c.index, c.x);
        for (std::size_t j = 0; j < c.angles.size(); ++j) {
            const waves::MieAmplitudes s = sphere.amplitudes(c.angles[j]);
            const double s1 = reference[j].s1Squared.convert_to<double>();
            const double s2 = reference[j].s2Squared.convert_to<double>();
            EXPECT_NEAR(std::norm(s.s1) / s1, 1, 1e-9) << "θ = " << c.angles[j];
            EXPECT_NEAR(std::norm(s.s2) / s2, 1, 1e-9) << "θ = " << c.angles[j];
        }
    }
}

// Identities of the theory: the optical theorem Qext = (4/x²)·Re S(0), S1 = S2 forward and
// S1 = −S2 backward, Qsca = Qext for a clear sphere, and Qsca and g as the integrals of the
// scattered intensity, (1/x²)·∫(|S1|² + |S2|²)·sin θ dθ and its mean cosine.
TEST(Mie, IdentitiesOfTheTheory) {
    struct Case {
        RelativeIndex index;
        double x;
    };
    const std::vector<Case> cases = {{{0.5, 0}, 0.001}, {{10, 10}, 0.001},  {{1.33, 0}, 7.5},
                                     {{0.75, 0}, 30},   {{1.5, 1}, 12},     {{10, 0}, 40},
                                     {{4, 0.01}, 300},  {{1.333, 0}, 25000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "m = " << c.index.real << " − " << c.index.absorption << "i, x = " << c.x);
        const MieSphere sphere(c.index, c.x);
        const waves::MieEfficiencies q = sphere.efficiencies();
        const waves::MieAmplitudes forward = sphere.amplitudes(0);
        const waves::MieAmplitudes backward = sphere.amplitudes(std::numbers::pi);
        EXPECT_NEAR(4 / (c.x * c.x) * forward.s1.real() / q.extinction, 1, 1e-10);
        EXPECT_NEAR(std::abs(forward.s1 - forward.s2), 0, 1e-13 * std::abs(forward.s1));
        EXPECT_NEAR(std::abs(backward.s1 + backward.s2), 0, 1e-9 * std::abs(backward.s1));
        if (c.index.absorption == 0)
            EXPECT_NEAR(q.scattering / q.extinction, 1, 1e-12);
        else
            EXPECT_LT(q.scattering, q.extinction);
        if (c.x > 100)
            continue; // the integrals below need some 50 angles a unit of x
        // Simpson's rule over 4 000 panels.
        const int panels = 4000;
        std::vector<double> angles(panels + 1);
        for (int i = 0; i <= panels; ++i)
            angles[i] = std::numbers::pi * i / panels;
        std::vector<waves::MieAmplitudes> s(angles.size());
        sphere.amplitudes(angles, s);
        double scattered = 0, cosine = 0;
        for (int i = 0; i <= panels; ++i) {
            const double weight = i == 0 || i == panels ? 1 : i % 2 ? 4 : 2;
            const double f = (std::norm(s[i].s1) + std::norm(s[i].s2)) * std::sin(angles[i]);
            scattered += weight * f;
            cosine += weight * f * std::cos(angles[i]);
        }
        const double h = std::numbers::pi / panels / 3;
        EXPECT_NEAR(h * scattered / (c.x * c.x) / q.scattering, 1, 1e-8);
        EXPECT_NEAR(cosine / scattered, q.asymmetry, 1e-8);
    }
}

TEST(Mie, ManyAnglesAtOnceAreEachAngleAlone) {
    // More angles than a block, so that the blocks' seams are crossed.
    const MieSphere sphere({1.333, 0}, 800);
    std::vector<double> angles;
    for (int i = 0; i < 300; ++i)
        angles.push_back(0.0105 * i);
    std::vector<waves::MieAmplitudes> together(angles.size());
    sphere.amplitudes(angles, together);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const waves::MieAmplitudes alone = sphere.amplitudes(angles[i]);
        EXPECT_EQ(together[i].s1, alone.s1) << i;
        EXPECT_EQ(together[i].s2, alone.s2) << i;
    }
}

TEST(Mie, RefusesWhatItCannotHoldToItsAccuracy) {
    const double nan = std::nan("");
    struct Bad {
        RelativeIndex index;
        double x;
        const char* reason;
    };
    const std::vector<Bad> bad = {
        {{0.49, 0}, 1, "real part"},     {{10.01, 0}, 1, "real part"},
        {{nan, 0}, 1, "real part"},      {{1.33, -1e-9}, 1, "absorption"},
        {{1.33, 10.5}, 1, "absorption"}, {{1.33, nan}, 1, "absorption"},
        {{1.33, 0}, 0, "size"},          {{1.33, 0}, 9e-4, "size"},
        {{1.33, 0}, 25001, "size"},      {{1.33, 0}, nan, "size"},
        {{1.33, 0}, -5, "size"},         {{1.33, 0}, INFINITY, "size"},
    };
    for (const Bad& b : bad) {
        try {
            MieSphere(b.index, b.x);
            ADD_FAILURE() << "taken: " << b.index.real << " " << b.index.absorption << " " << b.x;
        } catch (const waves::MieOutOfRange& e) {
            EXPECT_NE(std::string(e.what()).find(b.reason), std::string::npos) << e.what();
        }
    }
    // The bounds themselves are taken.
    EXPECT_NO_THROW(MieSphere({0.5, 0}, 0.001));
    EXPECT_NO_THROW(MieSphere({10, 10}, 0.001));
}

} // namespace
