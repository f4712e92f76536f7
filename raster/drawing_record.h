// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// What one drawing of the scene drew, in order: the axes, and the strokes' pixels inside the
// picture, as runs of columns, loose pixels and level rows. The scene writes the picture from it,
// and keeps the last one to know which pixels the next drawing must take back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "raster/drop_outline.h"
#include "raster/plot_sink.h"

namespace raster {

// One thing drawn, in the pixel word of its colour.
struct DrawOp {
    enum class Kind : std::uint8_t {
        Axes,
        Columns, // one pixel in each column from firstColumn on, rows[first, first + count)
        Pixels,  // pixels[first, first + count)
        Row,     // row `row` from firstColumn to lastColumn
    };
    Kind kind = Kind::Axes;
    // A later op of the drawing sets every pixel of this one: writing it would change nothing.
    bool hidden = false;
    // Along the op the row never decreases (ascending) or never increases (descending); a
    // Columns op always keeps one of the two.
    bool ascending = true;
    bool descending = true;
    std::uint32_t word = 0;
    std::size_t first = 0;
    std::size_t count = 0;
    std::int32_t row = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastColumn = -1;
    // For the writer: the next of its pixels to write as it goes down the picture.
    std::size_t cursor = 0;
};

// Storage that grows without being zeroed, since every place is written before it is read.
template <class T> class GrowingBuffer {
  public:
    T* room(std::size_t count) {
        if (size_ + count > capacity_) {
            const std::size_t capacity = std::max(2 * capacity_, size_ + count + 1024);
            auto grown = std::make_unique_for_overwrite<T[]>(capacity);
            std::copy(data_.get(), data_.get() + size_, grown.get());
            data_ = std::move(grown);
            capacity_ = capacity;
        }
        return data_.get() + size_;
    }
    void grow(std::size_t used) { size_ += used; }
    void clear() { size_ = 0; }
    std::size_t size() const { return size_; }
    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }

  private:
    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

class DrawingRecord {
  public:
    DrawingRecord() { lastComplete_.fill(kNoStroke); }

    // Empty, keeping its storage so that a drawing allocates nothing once the record has grown.
    void clear();
    bool empty() const { return !resets && ops_.empty(); }

    // The drawing began with a fresh picture, with the outline of this radius.
    bool resets = false;
    std::int32_t radius = 0;

    void addAxes();
    bool hasAxes() const { return hasAxes_; }
    bool hasStrokes() const { return !strokes_.empty(); }

    // A stroke in the pixel word `word`; what follows belongs to it. Strokes are looked up by
    // `number` for repeatShape.
    void beginStroke(std::uint32_t word, int number = 0);
    void setShape(const StrokeShape& shape);
    void endStroke();
    // When the last complete stroke of the current one's number has the same shape and the
    // current one has drawn nothing yet: the current stroke takes a copy of its ops in its own
    // word, the earlier one is hidden, and `copies` are the new ops.
    bool repeatShape(const StrokeShape& shape, std::span<const DrawOp>& copies);

    // Room for `count` more pixels or rows of the current stroke; the matching add says how
    // many of them were used, and in which direction their rows go (for columns, one only).
    Pixel* pixelRoom(std::size_t count) { return pixels_.room(count); }
    void addPixels(std::size_t used, bool rising, bool falling);
    std::int32_t* rowRoom(std::size_t count) { return rows_.room(count); }
    void addColumns(std::int32_t firstColumn, std::size_t count, bool rising, bool falling);
    void addRow(std::int32_t row, std::int32_t firstColumn, std::int32_t lastColumn);

    std::span<DrawOp> ops() { return ops_; }
    std::span<const DrawOp> ops() const { return ops_; }
    std::span<const Pixel> pixelsOf(const DrawOp& op) const {
        return {pixels_.data() + op.first, op.count};
    }
    std::span<Pixel> pixelsOf(const DrawOp& op) { return {pixels_.data() + op.first, op.count}; }
    std::span<const std::int32_t> rowsOf(const DrawOp& op) const {
        return {rows_.data() + op.first, op.count};
    }

  private:
    struct Stroke {
        std::uint32_t word = 0;
        int number = 0;
        bool shaped = false;
        StrokeShape shape;
        std::size_t firstOp = 0; // its ops run from here to endOp
        std::size_t endOp = 0;
    };
    // The current stroke's last op when it is of this kind and ends where `first` begins.
    DrawOp* continuable(DrawOp::Kind kind, std::size_t first);
    DrawOp& newOp(DrawOp::Kind kind, std::size_t first);

    std::vector<DrawOp> ops_;
    std::vector<Stroke> strokes_;
    // Per stroke number, the last of its strokes that ended complete with a shape, or none.
    static constexpr int kNumbers = 8;
    static constexpr std::size_t kNoStroke = ~std::size_t{0};
    std::array<std::size_t, kNumbers> lastComplete_;
    GrowingBuffer<Pixel> pixels_;
    GrowingBuffer<std::int32_t> rows_;
    bool hasAxes_ = false;
};

} // namespace raster
