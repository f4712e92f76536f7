// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/bare_drop.h"

namespace {

using raster::Colour;
using raster::kBlack;
using raster::kWhite;
using raster::Scene;
using testing_support::bareDrop;

bool isBlack(const Scene& scene, std::int32_t column, std::int32_t row) {
    return scene.picture()->colourAt(column, row) == kBlack;
}

std::int64_t countBlack(const Scene& scene) {
    std::int64_t n = 0;
    const raster::Picture& p = *scene.picture();
    for (std::int32_t row = 0; row < p.height(); ++row)
        for (std::int32_t column = 0; column < p.width(); ++column)
            n += p.colourAt(column, row) == kBlack;
    return n;
}

// The axes alone, as a radius of 0 leaves them: which pixels of the centre row and column
// are black, for the sizes whose half width and half height meet the edges differently.
TEST(Scene, AxesSpanTheirRanges) {
    struct Row {
        const char* name;
        std::int32_t width, height;
        std::int32_t firstAxisRow, lastAxisRow; // of the vertical axis in column W div 2
    };
    const Row rows[] = {
        {"wider than tall, even width", 560, 536, 0, 535},
        {"odd width", 561, 536, 0, 535},
        {"taller than wide", 100, 300, 100, 200},
        {"single pixel", 1, 1, 0, 0},
        {"two by three", 2, 3, 0, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Scene scene = bareDrop(r.width, r.height, 0);
        const std::int32_t cx = r.width / 2, cy = r.height / 2;
        for (std::int32_t column = 0; column < r.width; ++column)
            ASSERT_TRUE(isBlack(scene, column, cy)) << "column " << column;
        for (std::int32_t row = 0; row < r.height; ++row)
            ASSERT_EQ(isBlack(scene, cx, row), row >= r.firstAxisRow && row <= r.lastAxisRow)
                << "row " << row;
        const std::int64_t axisRows = r.lastAxisRow - r.firstAxisRow + 1;
        EXPECT_EQ(countBlack(scene), r.width + axisRows - 1);
    }
}

TEST(Scene, OutlineIsAThinCircleAboutTheCentre) {
    struct Row {
        std::int32_t width, height, radius;
    };
    const Row rows[] = {{560, 536, 150}, {560, 536, -150}, {560, 536, 300}, {561, 537, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.width << "x" << r.height << " R " << r.radius);
        Scene scene;
        scene.setPictureSize(r.width, r.height);
        scene.resetScene(r.radius);
        const raster::Picture& p = *scene.picture();
        const double cx = r.width / 2, cy = r.height / 2, R = std::abs(r.radius);
        std::int64_t black = 0;
        for (std::int32_t row = 0; row < p.height(); ++row)
            for (std::int32_t column = 0; column < p.width(); ++column) {
                if (p.colourAt(column, row) != kBlack)
                    continue;
                ++black;
                const double distance = std::hypot(column - cx, row - cy);
                ASSERT_LE(std::abs(distance - R), 1.0) << column << "," << row;
            }
        // Every column the circle spans within the picture holds its two outline pixels.
        std::int64_t spanned = 0;
        for (std::int32_t column = 0; column < p.width(); ++column)
            spanned += std::abs(column - cx) <= R;
        EXPECT_GE(black, spanned);
    }
    // At start-up size and radius the box runs from (130, 118) to (430, 418).
    const Scene scene = bareDrop(560, 536, 150);
    EXPECT_TRUE(isBlack(scene, 130, 268) && isBlack(scene, 430, 268));
    EXPECT_TRUE(isBlack(scene, 280, 118) && isBlack(scene, 280, 418));
    EXPECT_EQ(scene.picture()->colourAt(300, 200), kWhite);
}

TEST(Scene, RadiusBeyondEveryCornerDrawsNoOutline) {
    for (std::int32_t radius : {2147483647, -2147483647 - 1, 1000}) {
        Scene scene;
        scene.setPictureSize(560, 536);
        scene.resetScene(radius);
        EXPECT_EQ(countBlack(scene), 0) << radius;
    }
}

TEST(Scene, EmptySizesDrawNothingAndDoNotFail) {
    for (auto [width, height] : {std::pair{0, 0}, std::pair{0, 536}, std::pair{560, 0}}) {
        Scene scene = bareDrop(width, height, 150);
        EXPECT_NO_THROW(scene.plotPoint(0, 0, kBlack));
        ASSERT_NE(scene.picture(), nullptr);
        EXPECT_EQ(scene.picture()->width(), width);
        EXPECT_EQ(scene.picture()->height(), height);
    }
}

TEST(Scene, PlotPointIgnoresPositionsOutsideThePicture) {
    Scene scene = bareDrop(560, 536, 0);
    const Colour red = Colour::fromRgb(255, 0, 0);
    const std::pair<std::int32_t, std::int32_t> outside[] = {{-281, 5},
                                                             {280, 5},
                                                             {5, 269},
                                                             {5, -268},
                                                             {2147483647, 0},
                                                             {0, -2147483647 - 1},
                                                             {-2147483647 - 1, 2147483647}};
    for (auto [x, y] : outside)
        scene.plotPoint(x, y, red);
    EXPECT_EQ(countBlack(scene), 560 + 536 - 1);
    scene.plotPoint(-280, 268, red); // the top-left pixel
    scene.plotPoint(279, -267, red); // the bottom-right pixel
    EXPECT_EQ(scene.picture()->colourAt(0, 0), red);
    EXPECT_EQ(scene.picture()->colourAt(559, 535), red);
}

TEST(Scene, ResetGivesAFreshPictureOfTheControlsCurrentSize) {
    Scene scene = bareDrop(560, 536, 150);
    scene.plotPoint(10, 10, Colour::fromRgb(255, 0, 0));
    scene.resetScene(0);
    EXPECT_EQ(countBlack(scene), 0);
    EXPECT_EQ(scene.picture()->colourAt(290, 258), kWhite);

    scene.setPictureSize(800, 600);
    EXPECT_EQ(scene.picture()->width(), 560) << "resizing the control keeps the picture";
    scene.resetScene(150);
    EXPECT_EQ(scene.picture()->width(), 800);
    EXPECT_EQ(scene.picture()->height(), 600);
}

TEST(Scene, PictureThatCannotBeMadeIsAResourceFailure) {
    Scene scene = bareDrop(560, 536, 150);
    scene.setPictureSize(100000, 100000);
    try {
        scene.resetScene(150);
        FAIL() << "a 100000 x 100000 picture was made";
    } catch (const raster::EOutOfResources& e) {
        EXPECT_STREQ(e.what(), "Out of system resources");
    }
    EXPECT_EQ(scene.picture(), nullptr) << "the old picture is dropped first";
    // No picture: nothing to draw on, no failure, and no picture made by drawing.
    EXPECT_NO_THROW(scene.drawAxes());
    EXPECT_NO_THROW(scene.plotPoint(0, 0, kBlack));
    EXPECT_EQ(scene.picture(), nullptr);
}

TEST(Colour, PixelWordIsOpaqueRgb) {
    const Colour orange = Colour::fromRgb(255, 160, 0);
    EXPECT_EQ(orange.bgr, 0x0000A0FFu);
    EXPECT_EQ(orange.pixel(), 0xFFFFA000u);
    EXPECT_EQ(Colour::fromPixel(orange.pixel()), orange);
}

} // namespace

namespace {

TEST(Scene, PlottedTilesCountOnlyPlotPoint) {
    Scene scene;
    scene.trackPlottedTiles(true);
    scene.setPictureSize(130, 70); // 3 × 2 tiles of 64 pixels, the last ones partial
    scene.resetScene(30);
    scene.drawAxes();
    ASSERT_EQ(scene.plottedTiles().perRow(), 3);
    EXPECT_EQ(scene.plottedTiles().marks(), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0}))
        << "the outline and the axes are not counted";
    scene.plotPoint(-65, 35, kBlack); // column 0, row 0
    scene.plotPoint(64, -34, kBlack); // column 129, row 69
    scene.plotPoint(500, 0, kBlack);  // outside: nothing
    EXPECT_EQ(scene.plottedTiles().marks(), (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 1}));
    scene.beginStroke(0, kBlack);
    scene.plotRow(-65, 64, 0); // the whole centre row, in tile row 0
    EXPECT_EQ(scene.plottedTiles().marks(), (std::vector<std::uint8_t>{1, 1, 1, 0, 0, 1}));
    scene.plotPoint(-64, 35, kBlack); // column 1: the same tile as the first point
    scene.plotPoint(0, 35, kBlack);   // column 65, row 0
    EXPECT_EQ(scene.plottedTiles().marks(), (std::vector<std::uint8_t>{1, 1, 1, 0, 0, 1}));
    scene.resetScene(30);
    EXPECT_EQ(scene.plottedTiles().marks(), (std::vector<std::uint8_t>(6, 0)));

    Scene untracked = bareDrop(130, 70, 30);
    untracked.plotPoint(0, 0, kBlack);
    EXPECT_TRUE(untracked.plottedTiles().marks().empty());
}

// The bands' strokes reach the picture through the scene's runs of points and rows, which set
// the pixels and mark the tiles as plotPoint does, and draw nothing after a reset until the next
// stroke begins.
TEST(Scene, StrokesSetPixelsAndTilesAsPlotPointDoes) {
    const Colour red = Colour::fromRgb(255, 0, 0);
    Scene scene;
    scene.trackPlottedTiles(true);
    scene.setPictureSize(130, 70);
    scene.resetScene(30);
    EXPECT_EQ(scene.pictureSize().width, 130);
    EXPECT_EQ(scene.pictureSize().height, 70);
    EXPECT_FALSE(scene.wantsEveryPoint());
    scene.beginStroke(3, red);
    const raster::PlotPoint points[] = {{-65, 35}, {64, -34}, {500, 0}, {-2147483647 - 1, 0}};
    scene.plotPoints(points);
    EXPECT_EQ(scene.plottedTiles().marks(), (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(scene.picture()->colourAt(0, 0), red);
    EXPECT_EQ(scene.picture()->colourAt(129, 69), red);
    scene.plotRow(-65, 64, 0);
    EXPECT_EQ(scene.plottedTiles().marks(), (std::vector<std::uint8_t>{1, 1, 1, 0, 0, 1}));
    EXPECT_EQ(scene.picture()->colourAt(70, 35), red);

    scene.resetScene(30);
    scene.plotPoints(points);
    scene.plotRow(-65, 64, 0);
    EXPECT_EQ(scene.plottedTiles().marks(), (std::vector<std::uint8_t>(6, 0)));
    EXPECT_EQ(scene.picture()->colourAt(0, 0), kWhite);
    EXPECT_EQ(scene.picture()->colourAt(70, 35), kWhite);
}

} // namespace

namespace {

using testing_support::Pixels;
using testing_support::pixelsOf;
using testing_support::referenceBareDrop;

// One step of a drawing, with the expected picture kept beside it by the plain rules.
struct Script {
    std::int32_t width, height;
    Pixels expected;

    void reset(Scene& scene, std::int32_t radius) {
        scene.resetScene(radius);
        expected = referenceBareDrop(width, height, radius, false);
    }
    void axes(Scene& scene) {
        scene.drawAxes();
        const Pixels axesOnly = referenceBareDrop(width, height, 0);
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (axesOnly[i] == kBlack.pixel())
                expected[i] = kBlack.pixel();
    }
    void point(Scene& scene, std::int32_t x, std::int32_t y, Colour colour) {
        scene.plotPoint(x, y, colour);
        testing_support::setPoint(expected, width, height, x, y, colour.pixel());
    }
    void columns(Scene& scene, std::int32_t first, const std::vector<std::int32_t>& ys,
                 Colour colour) {
        scene.beginStroke(3, colour);
        scene.plotColumns(first, ys);
        scene.endStroke();
        for (std::size_t i = 0; i < ys.size(); ++i)
            testing_support::setPoint(expected, width, height, first + static_cast<std::int32_t>(i),
                                      ys[i], colour.pixel());
    }
    void row(Scene& scene, std::int32_t first, std::int32_t last, std::int32_t y, Colour colour) {
        scene.beginStroke(2, colour);
        scene.plotRow(first, last, y);
        scene.endStroke();
        for (std::int32_t x = first; x <= last; ++x)
            testing_support::setPoint(expected, width, height, x, y, colour.pixel());
    }
};

// A steep run of columns and a level row crossing the axes and the outline, in two colours.
void strokes(Script& s, Scene& scene, std::int32_t shift) {
    std::vector<std::int32_t> ys;
    for (std::int32_t x = -40; x <= 40; ++x)
        ys.push_back(2 * x + shift);
    s.columns(scene, -40, ys, Colour::fromRgb(255, 0, 0));
    s.row(scene, -60, 60, 30 + shift, Colour::fromRgb(0, 0, 255));
}

// Drawings in orders the two commands never take (axes after strokes, no axes after a drawing
// that had them, drawing outside any Drawing in between, a drawing without a reset, a stroke
// begun outside any Drawing, two resets in one), each on a scene that redraws incrementally and
// held to the plain picture.
TEST(SceneDrawing, IncrementalDrawingsInAnyOrderGiveThePlainPicture) {
    Scene scene;
    scene.redrawIncrementally(true);
    Script s{130, 90, {}};
    scene.setPictureSize(s.width, s.height);
    const auto check = [&](const char* step) {
        EXPECT_TRUE(pixelsOf(scene) == s.expected) << step;
    };
    {
        const Scene::Drawing drawing(scene);
        s.reset(scene, 30);
        s.axes(scene);
        strokes(s, scene, 0);
    }
    check("a pass as the commands draw it");
    {
        const Scene::Drawing drawing(scene);
        s.reset(scene, 31);
        strokes(s, scene, 3);
        s.axes(scene);
    }
    check("axes after the strokes, over them");
    {
        const Scene::Drawing drawing(scene);
        s.reset(scene, 31);
        strokes(s, scene, -2);
    }
    check("no axes after a drawing with them");
    {
        const Scene::Drawing drawing(scene);
        s.reset(scene, 20);
        s.axes(scene);
        strokes(s, scene, 1);
    }
    check("axes again after a drawing without them");
    s.point(scene, 5, 5, Colour::fromRgb(0, 255, 0));
    check("a point outside any drawing");
    {
        const Scene::Drawing drawing(scene);
        s.reset(scene, 25);
        s.axes(scene);
        strokes(s, scene, 4);
    }
    check("a drawing after a point drawn outside one");
    {
        const Scene::Drawing drawing(scene);
        s.point(scene, -3, 7, Colour::fromRgb(0, 128, 0));
        strokes(s, scene, 9);
    }
    check("a drawing without a reset");
    const Colour purple = Colour::fromRgb(128, 0, 128);
    scene.beginStroke(1, purple);
    {
        const Scene::Drawing drawing(scene);
        const raster::PlotPoint points[] = {{2, -4}, {3, -4}};
        scene.plotPoints(points);
        for (const raster::PlotPoint& p : points)
            testing_support::setPoint(s.expected, s.width, s.height, p.x, p.y, purple.pixel());
    }
    check("a stroke begun outside a drawing, drawn inside one");
    {
        const Scene::Drawing drawing(scene);
        s.reset(scene, 10);
        s.axes(scene);
        strokes(s, scene, 5);
        s.reset(scene, 12);
        s.axes(scene);
        strokes(s, scene, 6);
    }
    check("two resets in one drawing");
}

TEST(SceneDrawing, FailureInsideADrawingLeavesWhatWasDrawn) {
    Scene scene;
    Script s{130, 90, {}};
    scene.setPictureSize(s.width, s.height);
    try {
        const Scene::Drawing drawing(scene);
        s.reset(scene, 30);
        s.axes(scene);
        s.point(scene, 1, 1, Colour::fromRgb(255, 0, 0));
        throw std::runtime_error("a failure");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(pixelsOf(scene) == s.expected);
}

// Within one Drawing, a complete stroke's pixels serve a later stroke of the same number and
// shape, in the later stroke's colour; nothing else is taken as the same.
TEST(SceneDrawing, StrokeOfTheSameShapeIsDrawnAgainFromThePixelsOfTheLast) {
    const raster::StrokeShape shape{0.5, 3, -20, 20, false, 900};
    raster::StrokeShape negativeZero = shape;
    negativeZero.intercept = 3;
    negativeZero.slope = -0.0;
    raster::StrokeShape zero = negativeZero;
    zero.slope = 0.0;
    const Colour red = Colour::fromRgb(255, 0, 0), blue = Colour::fromRgb(0, 0, 255);
    Scene scene;
    scene.setPictureSize(80, 60);
    const std::vector<std::int32_t> ys{4, 5, 6};
    {
        const Scene::Drawing drawing(scene);
        scene.resetScene(0);
        scene.beginStroke(5, red);
        EXPECT_FALSE(scene.drawnAlready(shape)) << "nothing earlier";
        scene.plotColumns(-1, ys);
        scene.endStroke();
        scene.beginStroke(4, blue);
        EXPECT_FALSE(scene.drawnAlready(shape)) << "another stroke number";
        scene.beginStroke(5, blue);
        EXPECT_FALSE(scene.drawnAlready(zero)) << "another shape";
        scene.beginStroke(5, blue);
        EXPECT_TRUE(scene.drawnAlready(shape));
        scene.beginStroke(6, red);
        EXPECT_FALSE(scene.drawnAlready(negativeZero));
        scene.plotColumns(10, ys); // not ended: incomplete
        scene.beginStroke(6, red);
        EXPECT_FALSE(scene.drawnAlready(negativeZero)) << "the earlier one never ended";
        scene.beginStroke(6, red);
        scene.endStroke();
        scene.beginStroke(6, red);
        EXPECT_FALSE(scene.drawnAlready(zero)) << "-0 and 0 kept apart";
    }
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(scene.picture()->colourAt(40 - 1 + i, 30 - ys[static_cast<std::size_t>(i)]),
                  blue);
    scene.beginStroke(5, red);
    EXPECT_FALSE(scene.drawnAlready(shape)) << "outside a Drawing";
}

// Fresh pictures that the write takes in several bands of rows, and one large enough to go
// through streaming stores, against the plain drawing.
TEST(SceneDrawing, LargeAndWidePicturesAreWrittenAsThePlainDrawing) {
    struct Size {
        std::int32_t width, height, radius;
    };
    for (const Size size : {Size{4000, 80, 150}, Size{3001, 95, 40}, Size{1920, 1080, 400}}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        for (const bool incremental : {false, true}) {
            Scene scene;
            scene.redrawIncrementally(incremental);
            Script s{size.width, size.height, {}};
            scene.setPictureSize(size.width, size.height);
            for (std::int32_t shift : {0, 7}) {
                const Scene::Drawing drawing(scene);
                s.reset(scene, size.radius + shift);
                s.axes(scene);
                strokes(s, scene, shift);
            }
            EXPECT_TRUE(pixelsOf(scene) == s.expected) << "incremental " << incremental;
        }
    }
}

} // namespace

namespace {

// The fresh picture, written a band at a time from the outline's rows, is the bare drop drawn
// pixel by pixel, for radii from none to beyond every corner and sizes down to nothing.
TEST(SceneDrawing, FreshPictureIsThePlainBareDrop) {
    struct Row {
        std::int32_t width, height, radius;
    };
    const Row rows[] = {{560, 536, 150}, {560, 536, -150},  {560, 536, 300},
                        {561, 537, 1},   {560, 536, 0},     {560, 536, 1000},
                        {100, 300, 120}, {1, 1, 5},         {2, 3, 1},
                        {0, 0, 10},      {7, 0, 3},         {4000, 80, 60},
                        {3001, 33, 90},  {560, 536, 65536}, {560, 536, -2147483647 - 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.width << "x" << r.height << " R " << r.radius);
        for (const bool incremental : {false, true}) {
            Scene scene;
            scene.redrawIncrementally(incremental);
            scene.setPictureSize(r.width, r.height);
            for (const std::int32_t radius : {r.radius / 2 + 3, r.radius}) {
                const Scene::Drawing drawing(scene);
                scene.resetScene(radius);
                scene.drawAxes();
            }
            EXPECT_TRUE(pixelsOf(scene) == referenceBareDrop(r.width, r.height, r.radius))
                << "incremental " << incremental;
        }
    }
}

} // namespace

namespace {

using namespace std::chrono_literals;

// The first uses try the two ways in turn, the first way first; then the faster by its fastest
// trial takes every use, the first way on a tie; a restart tries again.
TEST(FasterOfTwo, TriesBothInTurnThenKeepsTheFaster) {
    struct Row {
        const char* name;
        std::chrono::milliseconds first[raster::FasterOfTwo::kTrials];
        std::chrono::milliseconds second[raster::FasterOfTwo::kTrials];
        bool secondChosen;
    };
    const Row rows[] = {
        {"second faster at its best", {5ms, 6ms, 7ms}, {9ms, 3ms, 9ms}, true},
        {"first faster at its best", {9ms, 9ms, 2ms}, {3ms, 4ms, 3ms}, false},
        {"a tie", {4ms, 5ms, 6ms}, {6ms, 4ms, 5ms}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        raster::FasterOfTwo choice;
        for (int round = 0; round < 2; ++round) {
            for (int trial = 0; trial < raster::FasterOfTwo::kTrials; ++trial) {
                ASSERT_FALSE(choice.secondNext()) << "trial " << trial;
                choice.timed(false, r.first[trial]);
                ASSERT_TRUE(choice.secondNext()) << "trial " << trial;
                choice.timed(true, r.second[trial]);
            }
            for (int use = 0; use < 3; ++use) {
                EXPECT_EQ(choice.secondNext(), r.secondChosen);
                choice.timed(choice.secondNext(), 1ms); // later timings change nothing
            }
            choice.restart();
        }
    }
}

// A picture too large for the last-level cache, written whole again and again while both ways of
// writing it are tried and after, is every time the plain drawing.
TEST(SceneDrawing, PictureBeyondTheCacheIsThePlainDrawingWrittenEitherWay) {
    const std::int32_t width = 4000;
    std::int32_t height = 100;
    while (!raster::FreshPictureWriter::mayStream(std::int64_t{width} * height * 4))
        height *= 2;
    Scene scene;
    Script s{width, height, {}};
    scene.setPictureSize(width, height);
    for (std::int32_t write = 0; write < 2 * raster::FasterOfTwo::kTrials + 2; ++write) {
        {
            const Scene::Drawing drawing(scene);
            s.reset(scene, 300 + write);
            s.axes(scene);
            strokes(s, scene, write);
        }
        ASSERT_TRUE(pixelsOf(scene) == s.expected) << "write " << write;
    }
}

} // namespace
