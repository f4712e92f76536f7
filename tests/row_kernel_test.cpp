// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/row_kernel.h"

#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numbers/extended.h"

namespace optics {

using namespace numbers;
namespace {

constexpr double kLargestDouble = std::numeric_limits<double>::max();
constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// The row of one column as the number model defines it, through the extended operators and
// x87Round(), which fail where the row is outside 64 bits.
std::optional<std::int64_t> modelRow(std::int32_t x, double m, double q) {
    try {
        return x87Round(Extended(x) * Extended(m) + Extended(q));
    } catch (const EInvalidOp&) {
        return std::nullopt;
    }
}

struct Line {
    std::int32_t first;
    std::int32_t count;
    double m;
    double q;
};

std::string describe(const Line& line) {
    char text[160];
    std::snprintf(text, sizeof text, "columns %d +%d, m = %a, q = %a", line.first, line.count,
                  line.m, line.q);
    return text;
}

using Kernel = std::function<RowRun(std::int32_t, std::int32_t, double, double, std::int64_t*)>;

struct NamedKernel {
    const char* name;
    Kernel kernel;
};

// The dispatching kernel and both paths on their own (AVX2 only where the processor has it).
std::vector<NamedKernel> kernels() {
    std::vector<NamedKernel> all{{"dispatched", roundLineRows}, {"x87", roundLineRowsX87}};
    if (__builtin_cpu_supports("avx2"))
        all.push_back({"avx2", roundLineRowsAvx2});
    return all;
}

// Both paths' 32-bit rows are the model's rows cut to their low 32 bits, up to the model's
// first failure, where they stop. The reference cuts by unsigned arithmetic, not by low32.
// Returns the AVX2 path's run, or nothing where there is none.
std::optional<RowRun> expectLowHalves(const Line& line, const std::vector<std::int64_t>& expected,
                                      std::int32_t expectedFilled) {
    std::vector<RowPath> paths{RowPath::X87};
    if (__builtin_cpu_supports("avx2"))
        paths.push_back(RowPath::Avx2);
    std::optional<RowRun> avx2;
    for (const RowPath path : paths) {
        const char* name = path == RowPath::Avx2 ? "avx2 low halves" : "x87 low halves";
        std::vector<std::int32_t> rows(static_cast<std::size_t>(line.count), -7);
        const RowRun run =
            roundLineRowsLow32(path, line.first, line.count, line.m, line.q, rows.data());
        EXPECT_EQ(run.filled, expectedFilled) << name << ", " << describe(line);
        for (std::int32_t i = 0; i < std::min(run.filled, expectedFilled); ++i) {
            const std::uint64_t bits =
                static_cast<std::uint64_t>(expected[static_cast<std::size_t>(i)]) & 0xFFFFFFFFu;
            const std::int64_t low = bits >= 0x80000000u
                                         ? static_cast<std::int64_t>(bits) - 0x100000000
                                         : static_cast<std::int64_t>(bits);
            if (rows[static_cast<std::size_t>(i)] != low) {
                ADD_FAILURE() << name << ", " << describe(line) << ": column " << line.first + i
                              << " row " << rows[static_cast<std::size_t>(i)] << ", the model's "
                              << low;
                break;
            }
        }
        if (path == RowPath::Avx2)
            avx2 = run;
    }
    return avx2;
}

// Every kernel gives the model's rows up to the model's first failure, and stops there.
// Returns the AVX2 path's run, or nothing where there is none.
std::optional<RowRun> expectModelRows(const Line& line) {
    std::vector<std::int64_t> expected;
    std::int32_t expectedFilled = line.count;
    for (std::int32_t i = 0; i < line.count; ++i) {
        const std::optional<std::int64_t> row = modelRow(line.first + i, line.m, line.q);
        if (!row) {
            expectedFilled = i;
            break;
        }
        expected.push_back(*row);
    }
    std::optional<RowRun> avx2;
    for (const NamedKernel& k : kernels()) {
        std::vector<std::int64_t> rows(static_cast<std::size_t>(line.count), -7);
        const RowRun run = k.kernel(line.first, line.count, line.m, line.q, rows.data());
        EXPECT_EQ(run.filled, expectedFilled) << k.name << ", " << describe(line);
        for (std::int32_t i = 0; i < std::min(run.filled, expectedFilled); ++i)
            if (rows[static_cast<std::size_t>(i)] != expected[static_cast<std::size_t>(i)]) {
                ADD_FAILURE() << k.name << ", " << describe(line) << ": column " << line.first + i
                              << " row " << rows[static_cast<std::size_t>(i)] << ", the model's "
                              << expected[static_cast<std::size_t>(i)];
                break;
            }
        if (std::string(k.name) == "avx2")
            avx2 = run;
    }
    const std::optional<RowRun> lowAvx2 = expectLowHalves(line, expected, expectedFilled);
    if (avx2 && lowAvx2) { // the same columns through the x87 formula either way
        EXPECT_EQ(*lowAvx2, *avx2) << describe(line);
    }
    return avx2;
}

// The rows that trusting fl(fl(x·m) + q) alone would give; where they differ from the model's,
// a kernel must have formed the column by the x87 formula.
bool doubleRowsDiffer(const Line& line) {
    for (std::int32_t i = 0; i < line.count; ++i) {
        const volatile double product = static_cast<double>(line.first + i) * line.m;
        const double t = product + line.q;
        const std::optional<std::int64_t> row = modelRow(line.first + i, line.m, line.q);
        if (row && std::fabs(t) < 0x1p62 && static_cast<std::int64_t>(std::nearbyint(t)) != *row)
            return true;
    }
    return false;
}

// --- Adversarial columns ---------------------------------------------------------------------

struct AdversarialRow {
    const char* name;
    Line line;
    bool doubleDiffers; // the double rows alone would be wrong here
};

const AdversarialRow kAdversarial[] = {
    // 3·m is 1 − 2^-54: a double rounds it up to 1 (a tie, to even), extended keeps it.
    {"3 · (1/3 rounded down) + 1/2: double 2, model 1", {3, 1, 0x1.5555555555555p-2, 0.5}, true},
    {"the same mirrored", {-3, 1, 0x1.5555555555555p-2, -0.5}, true},
    // 513 + 1/2 − 2^-54 is exact in extended and rounds to the tie 513.5 in double.
    {"513 + (1/2 − 2^-54): double 514, model 513", {513, 1, 1.0, 0x1.fffffffffffffp-2}, true},
    // The product's rounding, then an exact sum, leaves the double just off the model's tie.
    {"the model on a tie, the double just above it: double 425, model 424",
     {1780, 1, 0x1.337d5922d83p+0, -0x1.ac60e3f191cb7p+10},
     true},
    {"within 2^-35 of halves", {-1000, 2001, 0.5 - 0x1p-45, 0.0}, false},
    {"within 2^-40 of halves above", {-1000, 2001, 0.5, 0x1p-40}, false},
    {"exact halves go to even", {-300, 601, 0.5, 0.0}, false},
    {"level row on a tie 2.5", {-4, 9, 0.0, 2.5}, false},
    {"level row on a tie 3.5", {-4, 9, 0.0, 3.5}, false},
    {"level row on a tie -2.5", {-4, 9, 0.0, -2.5}, false},
    {"level tie beyond 2^50", {-2, 5, 0.0, 0x1p51 + 0.5}, false},
    {"smallest subnormal slope at the left end", {kInt32Min, 9, kSmallestSubnormal, 0.5}, false},
    {"smallest subnormal slope at the right end",
     {kInt32Max - 8, 9, -kSmallestSubnormal, -0.5},
     false},
    {"slope 2^-60 lifts a half", {kInt32Max - 8, 9, 0x1p-60, 0.5}, false},
    {"rows up to 2^63 − 2^32, in range", {kInt32Max - 3, 4, 0x1p32, 0.0}, false},
    {"the row 2^63 fails at the last column", {kInt32Max - 7, 8, 0x1p32, 0x1p32}, false},
    {"the row -2^63 is in range", {kInt32Min, 2, 0x1p32, 0.0}, false},
    {"-2^63 − 1/2 rounds to -2^63, in range", {kInt32Min, 2, 0x1p32, -0.5}, false},
    {"-2^63 − 1 fails at once", {kInt32Min, 2, 0x1p32, -1.0}, false},
    {"largest slope fails left of the centre", {-1, 3, kLargestDouble, 0.0}, false},
    {"largest slope: the centre, then a failure", {0, 2, kLargestDouble, 0.0}, false},
    {"negative largest slope", {0, 3, -kLargestDouble, 7.0}, false},
    {"slope next to the largest", {-2, 5, std::nextafter(kLargestDouble, 0.0), 0.0}, false},
    {"intercept 2^62", {-5, 10, 1.0, 0x1p62}, false},
    {"intercept 2^63 − 1024, failing at 2^63", {1020, 8, 1.0, 0x1.fffffffffffffp62}, false},
    {"intercept -2^63 with a level line", {-3, 7, 0.0, -0x1p63}, false},
    {"intercept 2^63 fails at the first column", {-3, 7, 0.0, 0x1p63}, false},
    {"an empty run", {17, 0, 1.0, 0.0}, false},
};

TEST(RoundLineRows, AdversarialColumns) {
    NumberModelScope numberModel;
    for (const AdversarialRow& row : kAdversarial) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(doubleRowsDiffer(row.line), row.doubleDiffers);
        const std::optional<RowRun> avx2 = expectModelRows(row.line);
        if (avx2 && row.doubleDiffers) {
            EXPECT_GE(avx2->formedByX87, 1);
        }
    }
}

// At α = 90 the entry normal is nearly vertical: its column -566 is the first whose row leaves
// 64 bits, which a picture 1132 pixels wide reaches and one 1131 wide does not.
TEST(RoundLineRows, EntryNormalAtNinetyDegrees) {
    NumberModelScope numberModel;
    const double a = store(rad(Extended(90)));
    const double m1 = store(x87Tan(rad(Extended(180)) - a));
    ASSERT_LT(m1, -1e16);
    for (const NamedKernel& k : kernels()) {
        std::vector<std::int64_t> rows(567);
        EXPECT_EQ(k.kernel(-566, 567, m1, 0, rows.data()).filled, 0) << k.name;
        EXPECT_EQ(k.kernel(-565, 566, m1, 0, rows.data()).filled, 566) << k.name;
    }
    expectModelRows({-565, 566, m1, 0});
}

// The strokes through the centre at the start-up inputs, with the slopes of the Rosso band: the
// double path takes every column, so the x87 formula is not needed once.
TEST(RoundLineRows, StartUpStrokesNeedNoX87Column) {
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "no AVX2";
    NumberModelScope numberModel;
    const Line strokes[] = {
        {-280, 281, -1.7320508075688776, 0},      {-280, 561, 0.0, 129.9038105676658},
        {0, 281, 0.3880971328920596, 0},          {0, 281, -4.53988031494365, 0},
        {-280, 561, 0.9138356252469354, -175.98},
    };
    for (const Line& line : strokes) {
        const std::optional<RowRun> avx2 = expectModelRows(line);
        ASSERT_TRUE(avx2);
        EXPECT_EQ(avx2->formedByX87, 0) << describe(line);
    }
}

// --- Random columns --------------------------------------------------------------------------

double randomSlope(std::mt19937_64& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    const double sign = random() % 2 ? -1 : 1;
    switch (random() % 6) {
    case 0: // any magnitude
        return sign * std::ldexp(1 + unit(random), static_cast<int>(random() % 160) - 80);
    case 1: // a few binary places: many exact halves
        return sign * static_cast<double>(random() % 64) / static_cast<double>(1 << (random() % 7));
    case 2: // the slope of a line at any angle
        return std::tan((unit(random) - 0.5) * 3.14159);
    case 3: // nearly vertical
        return sign * std::ldexp(1 + unit(random), 40 + static_cast<int>(random() % 984));
    case 4: // nearly level
        return sign * std::ldexp(1 + unit(random), -1070 + static_cast<int>(random() % 1000));
    default:
        return 0;
    }
}

double randomIntercept(std::mt19937_64& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    const double sign = random() % 2 ? -1 : 1;
    switch (random() % 4) {
    case 0:
        return (unit(random) - 0.5) * 2000;
    case 1: // whole and half numbers
        return static_cast<double>(static_cast<std::int64_t>(random() % 4001) - 2000) / 2;
    case 2:
        return sign * std::ldexp(1 + unit(random), static_cast<int>(random() % 130) - 64);
    default: // near the ends of the 64-bit range
        return sign * std::ldexp(1 + unit(random) * 1e-3, 62) * (1 + random() % 2);
    }
}

Line randomLine(std::mt19937_64& random) {
    const auto count = static_cast<std::int32_t>(random() % 300);
    std::int64_t first = static_cast<std::int64_t>(random() % 6001) - 3000;
    if (random() % 8 == 0) // at either end of the 32-bit columns
        first = random() % 2 ? kInt32Min + static_cast<std::int64_t>(random() % 500)
                             : std::int64_t{kInt32Max} - count + 1;
    return {static_cast<std::int32_t>(first), count, randomSlope(random), randomIntercept(random)};
}

TEST(RoundLineRows, RandomLinesAgainstTheModel) {
    NumberModelScope numberModel;
    std::mt19937_64 random(64);
    for (int i = 0; i < 20000; ++i) {
        const Line line = randomLine(random);
        expectModelRows(line);
        if (::testing::Test::HasFailure())
            FAIL() << describe(line);
    }
}

// --- The settings of the floating-point units --------------------------------------------------

// The x87 control word and MXCSR set for a scope, then restored.
class UnitSettings {
  public:
    UnitSettings(std::uint16_t control, std::uint32_t mxcsr) {
        asm volatile("fnstcw %0" : "=m"(savedControl_));
        savedMxcsr_ = _mm_getcsr();
        asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
        _mm_setcsr(mxcsr);
    }
    ~UnitSettings() {
        asm volatile("fnclex\n\tfldcw %0" : : "m"(savedControl_));
        _mm_setcsr(savedMxcsr_);
    }
    UnitSettings(const UnitSettings&) = delete;
    UnitSettings& operator=(const UnitSettings&) = delete;

  private:
    std::uint16_t savedControl_ = 0;
    std::uint32_t savedMxcsr_ = 0;
};

constexpr std::uint16_t kModelControl = 0x037F;
constexpr std::uint32_t kDefaultMxcsr = 0x1F80;

struct SettingsRow {
    const char* name;
    std::uint16_t control;
    std::uint32_t mxcsr;
    bool arithmeticRuns; // false where an unmasked fault would trap the arithmetic of the test
};

const SettingsRow kOtherSettings[] = {
    {"SSE rounding toward zero", kModelControl, kDefaultMxcsr | 0x6000, true},
    {"SSE rounding upward", kModelControl, kDefaultMxcsr | 0x4000, true},
    {"SSE flush to zero", kModelControl, kDefaultMxcsr | 0x8000, true},
    {"SSE denormals as zero", kModelControl, kDefaultMxcsr | 0x0040, true},
    {"SSE overflow unmasked", kModelControl, kDefaultMxcsr & ~0x0400u, false},
    {"x87 rounding toward zero", kModelControl | 0x0C00, kDefaultMxcsr, true},
    {"x87 rounding downward", kModelControl | 0x0400, kDefaultMxcsr, true},
    {"x87 53-bit significand", (kModelControl & ~0x0300) | 0x0200, kDefaultMxcsr, true},
    {"x87 precision fault unmasked", kModelControl & ~0x0020, kDefaultMxcsr, false},
};

TEST(RowPath, Avx2UnderTheNumberModel) {
    NumberModelScope numberModel;
    EXPECT_EQ(rowPath(), __builtin_cpu_supports("avx2") ? RowPath::Avx2 : RowPath::X87);
}

TEST(RowPath, X87UnderAnyOtherSetting) {
    for (const SettingsRow& row : kOtherSettings) {
        UnitSettings settings(row.control, row.mxcsr);
        EXPECT_EQ(rowPath(), RowPath::X87) << row.name;
    }
}

// Every column of the run as the model gives it under the settings now in force.
void expectModelRowsUnderCurrentSettings(const Line& line, const char* settings) {
    std::vector<std::int64_t> rows(static_cast<std::size_t>(line.count));
    const RowRun run = roundLineRows(line.first, line.count, line.m, line.q, rows.data());
    for (std::int32_t i = 0; i < line.count; ++i) {
        const std::optional<std::int64_t> expected = modelRow(line.first + i, line.m, line.q);
        if (!expected) {
            ASSERT_EQ(run.filled, i) << settings << ", " << describe(line);
            return;
        }
        ASSERT_EQ(rows[static_cast<std::size_t>(i)], *expected)
            << settings << ", " << describe(line) << ", column " << line.first + i;
    }
    ASSERT_EQ(run.filled, line.count) << settings << ", " << describe(line);
}

// Under other x87 settings the rows follow the unit as set, as the x87 formula does: toward
// zero 0.7 rounds to 0 and downward -0.3 to -1, where the double path would give 1 and 0.
TEST(RoundLineRows, FollowsTheX87UnitAsSet) {
    const Line lines[] = {{1, 1, 0.7, 0}, {-1, 1, 0.3, 0}, {-200, 401, 0.7, 0.25}};
    for (const SettingsRow& row : kOtherSettings) {
        if (row.control == kModelControl || !row.arithmeticRuns)
            continue;
        UnitSettings settings(row.control, row.mxcsr);
        for (const Line& line : lines)
            expectModelRowsUnderCurrentSettings(line, row.name);
    }
}

// Under other SSE settings the rows stay the model's.
TEST(RoundLineRows, RandomLinesUnderOtherSseSettings) {
    std::mt19937_64 random(65);
    std::vector<Line> lines;
    for (int i = 0; i < 500; ++i)
        lines.push_back(randomLine(random));
    for (const SettingsRow& row : kOtherSettings) {
        if (row.control != kModelControl || !row.arithmeticRuns)
            continue;
        UnitSettings settings(row.control, row.mxcsr);
        for (const Line& line : lines)
            expectModelRowsUnderCurrentSettings(line, row.name);
    }
}

} // namespace
} // namespace optics
