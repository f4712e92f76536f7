// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/scene.h"

#include <algorithm>
#include <utility>

#include "raster/fresh_picture_writer.h"
#include "raster/run_rows.h"

namespace raster {

namespace {

// Sets the pixels of one row of the picture from column `from` to column `to`.
void fillRow(std::uint32_t* pixels, std::int32_t width, std::int32_t row, std::int32_t from,
             std::int32_t to, std::uint32_t word) {
    std::uint32_t* line = pixels + std::int64_t{row} * width;
    std::fill(line + from, line + to + 1, word);
}

} // namespace

void Scene::setPictureSize(std::int32_t width, std::int32_t height) {
    size_ = {std::max(width, 0), std::max(height, 0)};
}

Scene::Drawing::Drawing(Scene& scene, bool fresh) : scene_(scene) {
    if (scene_.drawings_++ == 0)
        scene_.freshDrawing_ = fresh;
}

Scene::Drawing::~Drawing() {
    if (--scene_.drawings_ == 0)
        scene_.finishDrawing();
}

Scene::Drawing Scene::ownDrawing() {
    return Drawing(*this, true);
}

DrawingRecord& Scene::strokeRecord() {
    if (!record_.hasStrokes())
        record_.beginStroke(strokeWord_);
    return record_;
}

void Scene::resetScene(std::int32_t radius) {
    const Drawing own = ownDrawing();
    if (!record_.empty())
        finishDrawing(); // what the drawing had before goes to the old picture first
    inStroke_ = false;
    tiles_.clear();
    const bool sameSize =
        picture_ && picture_->width() == size_.width && picture_->height() == size_.height;
    if (!sameSize) {
        known_ = false;
        // Unfilled: the write at the end of the drawing sets every pixel.
        picture_.emplace(size_.width, size_.height, Picture::kUnfilled);
    }
    centreColumn_ = picture_->width() / 2;
    centreRow_ = picture_->height() / 2;
    tiles_.start(picture_->width(), picture_->height());
    writer_.prepare(picture_->width(), picture_->height());
    record_.resets = true;
    record_.radius = radius;
    if (incremental_ && !freshDrawing_ && known_) {
        writing_ = Writing::Direct;
        undoShown(radius);
    } else {
        writing_ = Writing::Deferred;
        outline_.build(picture_->width(), picture_->height(), radius);
    }
}

void Scene::drawAxes() {
    if (!picture_)
        return;
    const Drawing own = ownDrawing();
    record_.addAxes();
    // Over a picture brought back to a fresh one with its axes, the axes are there already.
    if (writing_ == Writing::Direct && !(shown_.hasAxes() && !record_.hasStrokes()))
        writeOp(record_, record_.ops().back(), kBlack.pixel());
}

void Scene::plotPoint(std::int32_t x, std::int32_t y, Colour colour) {
    const Drawing own = ownDrawing();
    const std::uint32_t strokeWord = strokeWord_;
    const bool inStroke = inStroke_;
    beginStroke(0, colour);
    const PlotPoint point{x, y};
    plotPoints({&point, 1});
    // The stroke under way, if any, goes on in its own colour.
    strokeWord_ = strokeWord;
    inStroke_ = inStroke;
    if (inStroke_)
        record_.beginStroke(strokeWord_);
}

void Scene::beginStroke(int number, Colour colour) {
    const Drawing own = ownDrawing();
    strokeWord_ = colour.pixel();
    inStroke_ = picture_.has_value();
    if (inStroke_)
        record_.beginStroke(strokeWord_, number);
}

bool Scene::drawnAlready(const StrokeShape& shape) {
    if (!inStroke_)
        return false;
    const Drawing own = ownDrawing();
    DrawingRecord& record = strokeRecord();
    std::span<const DrawOp> copies;
    if (!record.repeatShape(shape, copies)) {
        record.setShape(shape);
        return false;
    }
    if (writing_ == Writing::Direct)
        for (const DrawOp& op : copies)
            writeOp(record_, op, op.word);
    return true;
}

void Scene::endStroke() {
    if (inStroke_)
        record_.endStroke();
}

void Scene::plotPoints(std::span<const PlotPoint> points) {
    if (!inStroke_)
        return; // nothing draws after a reset until a stroke begins
    const Drawing own = ownDrawing();
    DrawingRecord& record = strokeRecord();
    // W div 2 + x and H div 2 − y wrap at 32 bits; as unsigned numbers, a position left of or
    // above the picture is as far out of range as one right of or below it.
    const auto width = static_cast<std::uint32_t>(picture_->width());
    const auto height = static_cast<std::uint32_t>(picture_->height());
    const auto cx = static_cast<std::uint32_t>(centreColumn_);
    const auto cy = static_cast<std::uint32_t>(centreRow_);
    Pixel* const room = record.pixelRoom(points.size());
    // Every point is written to the room, and only those inside the picture are kept.
    std::size_t used = 0;
    for (const PlotPoint& p : points) {
        const std::uint32_t column = cx + static_cast<std::uint32_t>(p.x);
        const std::uint32_t row = cy - static_cast<std::uint32_t>(p.y);
        room[used] = {static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)};
        used += column < width && row < height ? 1 : 0;
    }
    bool rising = false, falling = false;
    for (std::size_t i = 1; i < used; ++i) {
        rising |= room[i].row > room[i - 1].row;
        falling |= room[i].row < room[i - 1].row;
    }
    if (writing_ == Writing::Direct) {
        std::uint32_t* const pixels = picture_->data();
        const std::uint32_t word = strokeWord_;
        for (std::size_t i = 0; i < used; ++i)
            pixels[std::uint64_t{static_cast<std::uint32_t>(room[i].row)} * width +
                   static_cast<std::uint32_t>(room[i].column)] = word;
    }
    record.addPixels(used, rising, falling);
}

void Scene::plotColumns(std::int32_t first, std::span<const std::int32_t> ys) {
    if (!inStroke_)
        return;
    // The columns inside the picture; the rest change no pixel.
    const std::int64_t width = picture_->width();
    const std::int64_t height = picture_->height();
    const std::int64_t from = std::max<std::int64_t>(0, -(std::int64_t{centreColumn_} + first));
    const std::int64_t to = std::min<std::int64_t>(static_cast<std::int64_t>(ys.size()),
                                                   width - (std::int64_t{centreColumn_} + first));
    if (from >= to)
        return;
    const Drawing own = ownDrawing();
    DrawingRecord& record = strokeRecord();
    const auto column = static_cast<std::int32_t>(centreColumn_ + first + from);
    const std::size_t count = static_cast<std::size_t>(to - from);
    std::int32_t* const rows = record.rowRoom(count);
    const Direction direction =
        cutRows(ys.data() + from, count, centreRow_, static_cast<std::int32_t>(height), rows);
    if (direction.rising && direction.falling) { // rows that wrapped around 32 bits
        plotColumnsAsPoints(first + static_cast<std::int32_t>(from), ys.subspan(from, count));
        return;
    }
    record.addColumns(column, count, direction.rising, direction.falling);
    if (writing_ == Writing::Direct)
        writeColumns(column, {rows, count}, !direction.falling, strokeWord_);
}

void Scene::plotColumnsAsPoints(std::int32_t first, std::span<const std::int32_t> ys) {
    constexpr std::size_t kRun = 256;
    PlotPoint points[kRun];
    for (std::size_t start = 0; start < ys.size(); start += kRun) {
        const std::size_t count = std::min(kRun, ys.size() - start);
        for (std::size_t i = 0; i < count; ++i)
            points[i] = {first + static_cast<std::int32_t>(start + i), ys[start + i]};
        plotPoints({points, count});
    }
}

void Scene::plotRow(std::int32_t first, std::int32_t last, std::int32_t y) {
    if (!inStroke_)
        return;
    const std::uint32_t row =
        static_cast<std::uint32_t>(centreRow_) - static_cast<std::uint32_t>(y);
    const std::int64_t from = std::max<std::int64_t>(std::int64_t{centreColumn_} + first, 0);
    const std::int64_t to =
        std::min<std::int64_t>(std::int64_t{centreColumn_} + last, picture_->width() - 1);
    if (row >= static_cast<std::uint32_t>(picture_->height()) || first > last || from > to)
        return;
    const Drawing own = ownDrawing();
    DrawingRecord& record = strokeRecord();
    record.addRow(static_cast<std::int32_t>(row), static_cast<std::int32_t>(from),
                  static_cast<std::int32_t>(to));
    if (writing_ == Writing::Direct)
        writeOp(record, record.ops().back(), record.ops().back().word);
}

void Scene::finishDrawing() {
    if (!record_.empty() && picture_) {
        if (writing_ == Writing::Direct) {
            // The picture kept the axes of the one before for a drawing that never drew them.
            if (shown_.hasAxes() && !record_.hasAxes())
                writeFresh();
        } else if (record_.resets) {
            writeFresh();
        } else {
            writeOver(record_.ops());
        }
        tiles_.mark(record_, picture_->height());
        if (record_.resets) {
            std::swap(shown_, record_);
            known_ = true;
        } else {
            known_ = false; // the picture has more than its last drawing's strokes
        }
    }
    record_.clear();
    writing_ = Writing::Deferred;
}

void Scene::writeFresh() {
    writer_.write(*picture_, outline_, record_);
}

void Scene::writeOver(std::span<const DrawOp> ops) {
    for (const DrawOp& op : ops)
        if (!op.hidden)
            writeOp(record_, op, op.word);
}

void Scene::writeOp(const DrawingRecord& record, const DrawOp& op, std::uint32_t word) {
    std::uint32_t* const pixels = picture_->data();
    const std::int32_t width = picture_->width();
    switch (op.kind) {
    case DrawOp::Kind::Axes:
        forAxesInRows(
            width, picture_->height(), 0, picture_->height(),
            [&](std::int32_t row, std::int32_t from, std::int32_t to) {
                fillRow(pixels, width, row, from, to, kBlack.pixel());
            },
            [&](std::int32_t column, std::int32_t from, std::int32_t to) {
                for (std::int64_t row = from; row <= to; ++row)
                    pixels[row * width + column] = kBlack.pixel();
            });
        break;
    case DrawOp::Kind::Columns:
        writeColumns(op.firstColumn, record.rowsOf(op), op.ascending, word);
        break;
    case DrawOp::Kind::Pixels:
        for (const Pixel& p : record.pixelsOf(op))
            pixels[std::int64_t{p.row} * width + p.column] = word;
        break;
    case DrawOp::Kind::Row:
        fillRow(pixels, width, op.row, op.firstColumn, op.lastColumn, word);
        break;
    }
}

void Scene::writeColumns(std::int32_t firstColumn, std::span<const std::int32_t> rows,
                         bool ascending, std::uint32_t word) {
    std::uint32_t* const pixels = picture_->data() + firstColumn;
    const std::int64_t width = picture_->width();
    // The rows inside the picture, all in one stretch of a monotonic run.
    const IndexRange inside = rowsWithin(rows, ascending, 0, picture_->height());
    for (std::size_t i = inside.first; i < inside.end; ++i)
        pixels[rows[i] * width + static_cast<std::int64_t>(i)] = word;
}

void Scene::undoShown(std::int32_t radius) {
    // Every pixel the last drawing set goes back to white, and so does the old outline; then the
    // axes where that took them away, and the new outline whole, a thousand pixels or so, which
    // is cheaper than asking of each pixel taken back whether a fresh picture has it black.
    const std::uint32_t white = kWhite.pixel();
    std::uint32_t* const pixels = picture_->data();
    const std::int64_t width = picture_->width();
    for (const DrawOp& op : shown_.ops())
        if (!op.hidden && op.kind != DrawOp::Kind::Axes)
            writeOp(shown_, op, white);
    if (radius != shown_.radius) {
        for (const Pixel& p : outline_.pixels())
            pixels[p.row * width + p.column] = white;
        outline_.build(picture_->width(), picture_->height(), radius);
        if (shown_.hasAxes()) { // the old outline crossed them
            DrawOp axes;
            axes.kind = DrawOp::Kind::Axes;
            writeOp(shown_, axes, kBlack.pixel());
        }
    } else if (shown_.hasAxes()) {
        restoreAxesUnder(shown_);
    }
    for (const Pixel& p : outline_.pixels())
        pixels[p.row * width + p.column] = kBlack.pixel();
}

void Scene::restoreAxesUnder(const DrawingRecord& record) {
    // At 3840 × 2160 the vertical axis alone is 2160 cache lines: setting back only the axis
    // pixels that the ops covered saves more than the stores of a whole stroke.
    std::uint32_t* const pixels = picture_->data();
    const std::int32_t width = picture_->width(), height = picture_->height();
    const std::int32_t cx = centreColumn_, cy = centreRow_;
    const std::uint32_t black = kBlack.pixel();
    // The vertical axis covers rows cy − n … cy + n, n = W div 2, of those in the picture.
    const std::int64_t top = std::max<std::int64_t>(std::int64_t{cy} - width / 2, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{cy} + width / 2, height - 1);
    // A picture without rows or columns has no centre row or column to set back: the ops keep
    // rows and columns beyond such a picture.
    const bool centreRowShown = cy < height, centreColumnShown = cx < width;
    const auto restore = [&](std::int32_t column, std::int32_t row) {
        if ((row == cy && centreRowShown) ||
            (column == cx && centreColumnShown && row >= top && row <= bottom))
            pixels[std::int64_t{row} * width + column] = black;
    };
    for (const DrawOp& op : record.ops()) {
        if (op.hidden)
            continue;
        if (op.kind == DrawOp::Kind::Row) {
            if (op.row == cy && centreRowShown)
                fillRow(pixels, width, cy, op.firstColumn, op.lastColumn, black);
            else if (op.firstColumn <= cx && cx <= op.lastColumn)
                restore(cx, op.row);
        } else if (op.kind == DrawOp::Kind::Pixels) {
            for (const Pixel& p : record.pixelsOf(op))
                restore(p.column, p.row);
        } else if (op.kind == DrawOp::Kind::Columns) {
            // One pixel a column: the run's stretch on the centre row, and its pixel in column cx.
            const std::span<const std::int32_t> rows = record.rowsOf(op);
            const IndexRange centre =
                centreRowShown ? rowsWithin(rows, op.ascending, cy, cy + 1) : IndexRange{0, 0};
            for (std::size_t i = centre.first; i < centre.end; ++i)
                pixels[std::int64_t{cy} * width + op.firstColumn + static_cast<std::int64_t>(i)] =
                    black;
            const std::int64_t i = std::int64_t{cx} - op.firstColumn;
            if (i >= 0 && i < static_cast<std::int64_t>(rows.size()) && rows[i] >= 0 &&
                rows[i] < height)
                restore(cx, rows[i]);
        }
    }
}

} // namespace raster
