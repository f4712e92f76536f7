// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/drawing_record.h"

#include <algorithm>

namespace raster {

void DrawingRecord::clear() {
    resets = false;
    radius = 0;
    ops_.clear();
    strokes_.clear();
    lastComplete_.fill(kNoStroke);
    pixels_.clear();
    rows_.clear();
    hasAxes_ = false;
}

void DrawingRecord::addAxes() {
    DrawOp op;
    op.kind = DrawOp::Kind::Axes;
    ops_.push_back(op);
    hasAxes_ = true;
}

void DrawingRecord::beginStroke(std::uint32_t word, int number) {
    Stroke stroke;
    stroke.word = word;
    stroke.number = number >= 0 && number < kNumbers ? number : 0;
    stroke.firstOp = stroke.endOp = ops_.size();
    strokes_.push_back(stroke);
}

void DrawingRecord::setShape(const StrokeShape& shape) {
    if (strokes_.empty())
        return;
    strokes_.back().shape = shape;
    strokes_.back().shaped = true;
}

void DrawingRecord::endStroke() {
    if (strokes_.empty())
        return;
    const Stroke& stroke = strokes_.back();
    if (stroke.shaped)
        lastComplete_[static_cast<std::size_t>(stroke.number)] = strokes_.size() - 1;
}

bool DrawingRecord::repeatShape(const StrokeShape& shape, std::span<const DrawOp>& copies) {
    if (strokes_.empty() || strokes_.back().firstOp != ops_.size())
        return false; // the current stroke has begun drawing already
    const std::size_t s = lastComplete_[static_cast<std::size_t>(strokes_.back().number)];
    if (s == kNoStroke || !strokes_[s].shape.sameAs(shape))
        return false;
    const std::size_t firstOp = strokes_[s].firstOp, endOp = strokes_[s].endOp;
    Stroke& current = strokes_.back();
    current.shape = shape;
    current.shaped = true;
    for (std::size_t i = firstOp; i < endOp; ++i) {
        DrawOp copy = ops_[i];
        copy.word = current.word;
        ops_.push_back(copy);
        ops_[i].hidden = true;
    }
    current.endOp = ops_.size();
    copies = {ops_.data() + (ops_.size() - (endOp - firstOp)), endOp - firstOp};
    endStroke();
    return true;
}

DrawOp* DrawingRecord::continuable(DrawOp::Kind kind, std::size_t first) {
    const Stroke& stroke = strokes_.back();
    if (stroke.endOp != ops_.size() || stroke.endOp == stroke.firstOp)
        return nullptr;
    DrawOp& op = ops_.back();
    return op.kind == kind && op.first + op.count == first ? &op : nullptr;
}

DrawOp& DrawingRecord::newOp(DrawOp::Kind kind, std::size_t first) {
    DrawOp op;
    op.kind = kind;
    op.word = strokes_.back().word;
    op.first = first;
    ops_.push_back(op);
    strokes_.back().endOp = ops_.size();
    return ops_.back();
}

void DrawingRecord::addPixels(std::size_t used, bool rising, bool falling) {
    if (used == 0 || strokes_.empty())
        return;
    const std::size_t first = pixels_.size();
    pixels_.grow(used);
    const Pixel* p = pixels_.data();
    DrawOp* op = continuable(DrawOp::Kind::Pixels, first);
    if (op) { // where the new pixels join the op's last one
        rising = rising || p[first].row > p[first - 1].row;
        falling = falling || p[first].row < p[first - 1].row;
    } else {
        op = &newOp(DrawOp::Kind::Pixels, first);
    }
    op->ascending = op->ascending && !falling;
    op->descending = op->descending && !rising;
    op->count += used;
}

void DrawingRecord::addColumns(std::int32_t firstColumn, std::size_t count, bool rising,
                               bool falling) {
    if (count == 0 || strokes_.empty())
        return;
    const std::size_t first = rows_.size();
    rows_.grow(count);
    const std::int32_t* rows = rows_.data();
    DrawOp* op = continuable(DrawOp::Kind::Columns, first);
    if (op && op->firstColumn + static_cast<std::int64_t>(op->count) == firstColumn) {
        const bool up = rising || rows[first] > rows[first - 1];
        const bool down = falling || rows[first] < rows[first - 1];
        if ((op->ascending && !down) || (op->descending && !up)) {
            rising = up;
            falling = down;
        } else {
            op = nullptr; // it would turn: a new op goes on from here
        }
    } else {
        op = nullptr;
    }
    if (!op) {
        op = &newOp(DrawOp::Kind::Columns, first);
        op->firstColumn = firstColumn;
    }
    op->ascending = op->ascending && !falling;
    op->descending = op->descending && !rising;
    op->count += count;
}

void DrawingRecord::addRow(std::int32_t row, std::int32_t firstColumn, std::int32_t lastColumn) {
    if (strokes_.empty())
        return;
    DrawOp& op = newOp(DrawOp::Kind::Row, 0);
    op.row = row;
    op.firstColumn = firstColumn;
    op.lastColumn = lastColumn;
}

} // namespace raster
