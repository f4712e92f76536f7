// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/exit_angle_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "numbers/decimal_steps.h"
#include "numbers/text_conversion.h"
#include "passes/command_passes.h"
#include "passes/headless_form.h"

namespace {

using numbers::DecimalSteps;
using numbers::DecimalStepsError;
using Texts = std::vector<std::string>;

Texts allTexts(const DecimalSteps& steps) {
    Texts texts;
    for (std::uint64_t i = 0; i < steps.count(); ++i)
        texts.push_back(steps.text(i));
    return texts;
}

TEST(DecimalSteps, TextsFromDecimalArithmetic) {
    struct Row {
        const char* from;
        const char* to;
        const char* step;
        char separator;
        Texts texts;
    };
    const Row rows[] = {
        {"0",
         "1",
         "0.1",
         '.',
         {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
        {"0.0",
         "1.00",
         "0.10",
         '.',
         {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
        {"0", "1", "0.3", '.', {"0", "0.3", "0.6", "0.9"}},
        {"1", "0", "-0.25", '.', {"1", "0.75", "0.5", "0.25", "0"}},
        {"-0.3", "0.3", "0.2", '.', {"-0.3", "-0.1", "0.1", "0.3"}},
        {"-0.2", "0.2", "0.1", '.', {"-0.2", "-0.1", "0", "0.1", "0.2"}},
        {"5", "5", "1", '.', {"5"}},
        {"-0", "0", "1", '.', {"0"}},
        {"1e1", "2E1", "5", '.', {"10", "15", "20"}},
        {" 60 ", "+61", ".5", '.', {"60", "60.5", "61"}},
        {"6e-1", "0.8", "1e-1", '.', {"0.6", "0.7", "0.8"}},
        {"0,5", "1", "0,25", ',', {"0,5", "0,75", "1"}},
        {"89.999999999", "90", "0.0000000005", '.', {"89.999999999", "89.9999999995", "90"}},
        {"-720", "720", "720", '.', {"-720", "0", "720"}},
        {"1e20",
         "3e20",
         "1e20",
         '.',
         {"100000000000000000000", "200000000000000000000", "300000000000000000000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.from << ":" << row.to << ":" << row.step);
        const DecimalSteps steps(row.from, row.to, row.step, row.separator);
        EXPECT_EQ(steps.count(), row.texts.size());
        EXPECT_EQ(allTexts(steps), row.texts);
    }
}

TEST(DecimalSteps, ZeroToNinetyByAThousandth) {
    const DecimalSteps steps("0", "90", "0.001", '.');
    ASSERT_EQ(steps.count(), 90001u);
    EXPECT_EQ(steps.text(1), "0.001");
    EXPECT_EQ(steps.text(45678), "45.678");
    EXPECT_EQ(steps.text(59550), "59.55");
    EXPECT_EQ(steps.text(90000), "90");
}

TEST(DecimalSteps, TextsThatMakeNoSteps) {
    struct Row {
        const char* from;
        const char* to;
        const char* step;
        char separator;
        const char* message;
    };
    const Row rows[] = {
        {"0", "1", "0", '.', "STEP must not be zero"},
        {"0", "1", "-0.1", '.', "STEP leads away from TO"},
        {"1", "0", "0.1", '.', "STEP leads away from TO"},
        {"0", "1", "abc", '.', "'abc' is not a valid floating point value"},
        {"0.5", "1", "0.1", ',', "'0.5' is not a valid floating point value"},
        {"", "1", "1", '.', "'' is not a valid floating point value"},
        {"0", "1", "1e-37", '.',
         "FROM, TO and STEP span more than 37 decimal places, from the largest digit to the "
         "smallest"},
        {"0", "1e37", "1", '.',
         "FROM, TO and STEP span more than 37 decimal places, from the largest digit to the "
         "smallest"},
        {"0", "1", "1e-12", '.', "more than 10^12 angles from FROM to TO by STEP"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.from << ":" << row.to << ":" << row.step);
        try {
            DecimalSteps(row.from, row.to, row.step, row.separator);
            ADD_FAILURE() << "no error";
        } catch (const DecimalStepsError& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
    // At the limits, they do.
    EXPECT_EQ(DecimalSteps("0", "1", "1e-11", '.').count(), 100000000001u);
    EXPECT_EQ(DecimalSteps("0", "1e36", "1e36", '.').count(), 2u);
    EXPECT_EQ(DecimalSteps("0", "1e-36", "1e-36", '.').text(1), "0." + std::string(35, '0') + "1");
}

// The table as its reader sees it: RFC 4180 records of fields, quotes taken off. Each field
// keeps whether it was quoted.
struct Field {
    std::string text;
    bool quoted = false;
    friend bool operator==(const Field&, const Field&) = default;
};
using Record = std::vector<Field>;

std::vector<Record> readCsv(const std::string& csv) {
    std::vector<Record> records;
    Record record;
    Field field;
    bool inQuotes = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (inQuotes) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
                field.text += csv[++i];
            else if (c == '"')
                inQuotes = false;
            else
                field.text += c;
        } else if (c == '"') {
            inQuotes = field.quoted = true;
        } else if (c == ',') {
            record.push_back(field);
            field = {};
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field = {};
            ++i;
        } else {
            field.text += c;
        }
    }
    EXPECT_TRUE(record.empty() && field.text.empty()) << "the table ends inside a record";
    return records;
}

std::string table(const char* from, const char* to, const char* step,
                  const passes::ExitAngleTableSettings& settings) {
    std::string out;
    passes::WriteExitAngleTable(DecimalSteps(from, to, step, settings.separator), settings,
                                [&](std::string_view piece) { out += piece; });
    return out;
}

passes::ExitAngleTableSettings bands(std::initializer_list<std::size_t> ticked,
                                     char separator = '.') {
    passes::ExitAngleTableSettings settings;
    for (std::size_t band : ticked)
        settings.ticked[band] = true;
    settings.separator = separator;
    return settings;
}

TEST(ExitAngleTable, AsWritten) {
    EXPECT_EQ(table("0", "0.2", "0.1", bands({0, 6})),
              "angle,Rosso,Viola\r\n"
              "0,\"Floating point division by zero\",\"Floating point division by zero\"\r\n"
              "0.1,0.000878019361675453,0.000851099201568365\r\n"
              "0.2,0.00175603524560817,0.00170219486987097\r\n");
    EXPECT_EQ(table("0", "0,2", "0,1", bands({0}, ',')), "angle,Rosso\r\n"
                                                         "0,\"Floating point division by zero\"\r\n"
                                                         "\"0,1\",\"0,000878019361675453\"\r\n"
                                                         "\"0,2\",\"0,00175603524560817\"\r\n");
    EXPECT_EQ(table("59", "60", "1", bands({})), "angle\r\n59\r\n60\r\n");
}

// What a pass with the band alone ticked leaves for it: the value text, or the failure's
// message.
Field singlePass(const std::string& angle, std::size_t band,
                 const passes::ExitAngleTableSettings& settings) {
    passes::HeadlessForm form(settings.pictureWidth, 3);
    form.radius = settings.radius;
    form.angle = angle;
    form.ticked[band] = true;
    form.separator = settings.separator;
    try {
        passes::BitBtnStartClick(form);
    } catch (const std::runtime_error& failure) {
        return {failure.what(), true};
    }
    const std::string& text = form.valueText[band];
    return {text, text.find(',') != std::string::npos};
}

TEST(ExitAngleTable, RowsAsSinglePasses) {
    struct Sweep {
        const char* from;
        const char* to;
        const char* step;
        const char* radius;
        std::int32_t width;
        char separator;
    };
    const Sweep sweeps[] = {
        {"-1", "91", "0.25", "150", 560, '.'},
        {"100", "127", "0.125", "150", 560, '.'},   // where the path degenerates
        {"89,5", "90,5", "0,25", "150", 1132, ','}, // the entry normal's columns at 90
        {"0", "180", "45", "0", 560, '.'},          // a zero square of the radius
        {"0", "180", "45", "46341", 560, '.'},      // a negative one
        {"-720", "720", "7.5", "-11", 560, '.'},
        {"1e19", "1e21", "1e19", "150", 560, '.'}, // the tangent's argument out of range
    };
    for (const Sweep& sweep : sweeps) {
        SCOPED_TRACE(testing::Message() << sweep.from << ":" << sweep.to << ":" << sweep.step
                                        << " R " << sweep.radius << " W " << sweep.width);
        passes::ExitAngleTableSettings settings = bands({0, 1, 2, 3, 4, 5, 6}, sweep.separator);
        settings.radius = sweep.radius;
        settings.pictureWidth = sweep.width;
        const std::vector<Record> records =
            readCsv(table(sweep.from, sweep.to, sweep.step, settings));
        const DecimalSteps steps(sweep.from, sweep.to, sweep.step, sweep.separator);
        ASSERT_EQ(records.size(), steps.count() + 1);
        for (std::size_t row = 1; row < records.size(); ++row) {
            const Record& record = records[row];
            ASSERT_EQ(record.size(), 8u);
            ASSERT_EQ(record[0].text, steps.text(row - 1));
            for (std::size_t band = 0; band < 7; ++band)
                ASSERT_EQ(record[band + 1], singlePass(record[0].text, band, settings))
                    << "angle " << record[0].text << " band " << band;
        }
    }
}

TEST(ExitAngleTable, SameBytesForAnyNumberOfThreads) {
    struct Sweep {
        const char* name;
        const char* from;
        const char* to;
        const char* step;
        const char* radius;
        int order;
    };
    // Tables with failing cells and rows among the numbers, long enough for many pieces.
    const Sweep sweeps[] = {
        {"every failure of the first order", "-200", "200", "0.0025", "150", 1},
        {"the second order", "-100", "100", "0.005", "150", 2},
        {"a zero square of the radius", "0", "90", "0.01", "0", 1},
        {"a single row", "60", "60", "1", "150", 1},
    };
    for (const Sweep& sweep : sweeps) {
        SCOPED_TRACE(sweep.name);
        passes::ExitAngleTableSettings settings = bands({0, 1, 2, 3, 4, 5, 6});
        settings.radius = sweep.radius;
        settings.order = sweep.order;
        const std::string oneThread = table(sweep.from, sweep.to, sweep.step, settings);
        for (const unsigned jobs : {2u, 3u, 8u, 13u}) {
            settings.jobs = jobs;
            EXPECT_TRUE(table(sweep.from, sweep.to, sweep.step, settings) == oneThread)
                << jobs << " threads";
        }
    }
}

TEST(ExitAngleTable, ProgressByWholePiecesUpToTheLastRow) {
    passes::ExitAngleTableSettings settings = bands({0});
    settings.jobs = 4;
    std::vector<std::uint64_t> told;
    std::string out;
    passes::WriteExitAngleTable(
        DecimalSteps("0", "10", "0.001", '.'), settings, [&](std::string_view p) { out += p; },
        [&](std::uint64_t rows) { told.push_back(rows); });
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), 10001u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GT(told.size(), 2u);
}

// The exit angle of one internal reflection by the closed form of geometric optics: the normal
// at the back point lies at 2β − α from the axis, sin α = n·sin β.
long double firstOrderExitAngle(long double alphaDegrees, long double n) {
    const long double alpha = alphaDegrees * std::numbers::pi_v<long double> / 180;
    return 2 * std::asin(std::sin(alpha) / n) - alpha;
}

TEST(ExitAngleTable, ColumnsOfAnyIndexNamedByTheirTexts) {
    passes::ExitAngleTableSettings settings;
    settings.columns = {{"1.2", 1.2L}, {"1,5", 1.5L}, {"Rosso", 1.331L / 1.000292L}};
    const std::vector<Record> records = readCsv(table("5", "85", "5", settings));
    ASSERT_EQ(records.size(), 18u);
    // A name with a comma is quoted.
    EXPECT_EQ(table("5", "5", "1", settings).substr(0, 23), "angle,1.2,\"1,5\",Rosso\r\n");
    const std::vector<Record> rosso = readCsv(table("5", "85", "5", bands({0})));
    for (std::size_t row = 1; row < records.size(); ++row) {
        const long double alpha = std::stold(records[row][0].text);
        EXPECT_NEAR(std::stold(records[row][1].text), firstOrderExitAngle(alpha, 1.2L), 1e-13L);
        EXPECT_NEAR(std::stold(records[row][2].text), firstOrderExitAngle(alpha, 1.5L), 1e-13L);
        // The band's index as a column of its own is the band's column.
        EXPECT_EQ(records[row][3], rosso[row][1]);
    }
}

TEST(ExitAngleTable, HigherOrdersTurnTheRayRoundTheDrop) {
    // With k reflections the ray is turned through D = 2(α − β) + k(180° − 2β), and the exit
    // angle θ, within ±90°, is the mirror line's: 2θ ≡ 180° − D modulo 360°.
    for (int order = 1; order <= 5; ++order) {
        SCOPED_TRACE(testing::Message() << "order " << order);
        passes::ExitAngleTableSettings settings = bands({0, 6});
        settings.order = order;
        settings.degrees = true;
        const std::vector<Record> records = readCsv(table("1", "89", "2", settings));
        ASSERT_EQ(records.size(), 46u);
        for (std::size_t row = 1; row < records.size(); ++row)
            for (std::size_t cell = 1; cell <= 2; ++cell) {
                const long double n = (cell == 1 ? 1.331L : 1.3448L) / 1.000292L;
                const long double alpha = std::stold(records[row][0].text);
                const long double beta =
                    std::asin(std::sin(alpha * std::numbers::pi_v<long double> / 180) / n) * 180 /
                    std::numbers::pi_v<long double>;
                const long double deviation = 2 * (alpha - beta) + order * (180 - 2 * beta);
                const long double twice = 2 * std::stold(records[row][cell].text);
                const long double apart = std::remainder(twice - (180 - deviation), 360.0L);
                EXPECT_NEAR(apart, 0, 1e-9L) << "angle " << alpha << " cell " << cell;
            }
    }
}

TEST(ExitAngleTable, AQuoteAsTheSeparatorIsDoubledInQuotes) {
    const passes::ExitAngleTableSettings settings = bands({0, 6}, '"');
    const std::string csv = table("1", "2", "1", settings);
    EXPECT_EQ(csv.substr(0, 17), "angle,Rosso,Viola");
    EXPECT_NE(csv.find("\r\n1,\"0\"\"00"), std::string::npos) << csv;
    const std::vector<Record> records = readCsv(csv);
    ASSERT_EQ(records.size(), 3u);
    for (std::size_t row = 1; row < 3; ++row)
        for (std::size_t band : {0u, 6u}) {
            const Field field = records[row][band == 0 ? 1 : 2];
            EXPECT_TRUE(field.quoted);
            EXPECT_EQ(field.text, singlePass(records[row][0].text, band, settings).text);
        }
}

TEST(ExitAngleTable, DegreesAreTheRadiansConverted) {
    passes::ExitAngleTableSettings settings = bands({0, 3, 6});
    const std::vector<Record> radians = readCsv(table("0.5", "90", "0.5", settings));
    settings.degrees = true;
    const std::vector<Record> degrees = readCsv(table("0.5", "90", "0.5", settings));
    ASSERT_EQ(degrees.size(), radians.size());
    EXPECT_EQ(degrees[0], radians[0]);
    for (std::size_t row = 1; row < degrees.size(); ++row)
        for (std::size_t cell = 1; cell < 4; ++cell) {
            const long double radian = std::stold(radians[row][cell].text);
            const long double degree = std::stold(degrees[row][cell].text);
            EXPECT_NEAR(degree, radian * 180 / std::numbers::pi_v<long double>, 1e-13L * degree)
                << "row " << row << " cell " << cell;
        }
    // Rosso at the start-up angle: 0.370203359774673 radians.
    EXPECT_EQ(readCsv(table("60", "60", "1", settings))[1][1].text.substr(0, 13), "21.2110900766");
}

TEST(ExitAngleTable, RadiusThatDoesNotReadWritesNothing) {
    passes::ExitAngleTableSettings settings = bands({0});
    settings.radius = "150 ";
    bool written = false;
    EXPECT_THROW(passes::WriteExitAngleTable(DecimalSteps("0", "1", "1", '.'), settings,
                                             [&](std::string_view) { written = true; }),
                 numbers::EConvertError);
    EXPECT_FALSE(written);
}

} // namespace
