// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/fresh_picture_writer.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "raster/colour.h"
#include "raster/run_rows.h"

namespace raster {

namespace {

// The size in bytes of the cache at `index` of the first processor as the kernel reports it
// ("512K"), else what the C library says, else `fallback`.
std::int64_t cacheBytes(int index, int sysconfName, std::int64_t fallback) {
    char path[64];
    std::snprintf(path, sizeof path, "/sys/devices/system/cpu/cpu0/cache/index%d/size", index);
    if (FILE* file = std::fopen(path, "r")) {
        long long size = 0;
        char unit = 0;
        const int read = std::fscanf(file, "%lld%c", &size, &unit);
        std::fclose(file);
        if (read >= 1 && size > 0)
            return size * (unit == 'K' ? 1024 : unit == 'M' ? 1024 * 1024 : 1);
    }
    const long size = sysconf(sysconfName);
    return size > 0 ? size : fallback;
}

struct CacheSizes {
    std::int64_t secondLevel;
    std::int64_t lastLevel;
};

const CacheSizes& cacheSizes() {
    // Index 2 is the unified second level and 3 the third on x86 processors.
    static const CacheSizes sizes{cacheBytes(2, _SC_LEVEL2_CACHE_SIZE, 256 * 1024),
                                  cacheBytes(3, _SC_LEVEL3_CACHE_SIZE, 8 * 1024 * 1024)};
    return sizes;
}

// dst[0, n) = src[0, n) by streaming stores, past the cache to memory.
void streamCopy(std::uint32_t* dst, const std::uint32_t* src, std::size_t n) {
    while (n > 0 && (reinterpret_cast<std::uintptr_t>(dst) & 15) != 0) {
        *dst++ = *src++;
        --n;
    }
    for (; n >= 16; n -= 16, dst += 16, src += 16)
        for (int i = 0; i < 16; i += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
    for (; n > 0; --n)
        *dst++ = *src++;
}

} // namespace

std::int32_t FreshPictureWriter::bandRows(std::int32_t width, std::int32_t height) {
    // Half the second level for the band, the rest for the record and the code's own data.
    const std::int64_t rowBytes = std::max<std::int64_t>(std::int64_t{width} * 4, 1);
    const std::int64_t rows = cacheSizes().secondLevel / 2 / rowBytes;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(rows, 8, std::max(height, 1)));
}

void FasterOfTwo::restart() {
    trials_ = 0;
    best_[0] = best_[1] = std::chrono::steady_clock::duration::max();
}

bool FasterOfTwo::secondNext() const {
    return trials_ < 2 * kTrials ? trials_ % 2 == 1 : best_[1] < best_[0];
}

void FasterOfTwo::timed(bool second, std::chrono::steady_clock::duration took) {
    if (trials_ >= 2 * kTrials)
        return;
    ++trials_;
    best_[second ? 1 : 0] = std::min(best_[second ? 1 : 0], took);
}

bool FreshPictureWriter::mayStream(std::int64_t bytes) {
    // Beyond about the last level's size a fill runs at the speed of memory, where every store
    // first reads the line it replaces, unless it streams.
    return bytes > cacheSizes().lastLevel / 4 * 3;
}

void FreshPictureWriter::prepare(std::int32_t width, std::int32_t height) {
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    mayStream_ = mayStream(std::int64_t{width} * height * 4);
    choice_.restart();
    if (mayStream_)
        scratch_.resize(static_cast<std::size_t>(std::int64_t{bandRows(width, height)} * width));
}

void FreshPictureWriter::write(Picture& picture, const DropOutline& outline,
                               DrawingRecord& record) {
    const std::int32_t width = picture.width();
    const std::int32_t height = picture.height();
    if (width == 0 || height == 0)
        return;
    for (DrawOp& op : record.ops()) {
        if (op.kind == DrawOp::Kind::Columns) {
            // From the top row down, past the rows above the picture: an ascending run from its
            // first row in the picture, a descending one from its last.
            const IndexRange inside =
                rowsWithin(record.rowsOf(op), op.ascending, 0, picture.height());
            op.cursor = op.ascending ? inside.first : inside.end;
        }
        if (op.kind != DrawOp::Kind::Pixels || op.hidden)
            continue;
        if (!op.ascending && !op.descending) {
            const std::span<Pixel> pixels = record.pixelsOf(op);
            std::sort(pixels.begin(), pixels.end(), [](Pixel a, Pixel b) { return a.row < b.row; });
            op.ascending = true;
        }
        // From the top row down: an ascending run from its start, a descending one from its end.
        op.cursor = op.ascending ? 0 : op.count;
    }
    const std::int32_t rows = bandRows(width, height);
    const bool streaming = streamsNext();
    const auto start = std::chrono::steady_clock::now();
    for (std::int32_t first = 0; first < height; first += std::min(rows, height - first)) {
        const std::int32_t end = first + std::min(rows, height - first);
        std::uint32_t* target = picture.data() + std::int64_t{first} * width;
        const Band band{streaming ? scratch_.data() : target, first, end, width};
        drawBand(band, picture, outline, record);
        if (streaming)
            streamCopy(target, scratch_.data(),
                       static_cast<std::size_t>(std::int64_t{end - first} * width));
    }
    if (streaming)
        _mm_sfence(); // the streamed stores are seen before anything that follows
    if (mayStream_)
        choice_.timed(streaming, std::chrono::steady_clock::now() - start);
}

void FreshPictureWriter::drawBand(const Band& band, const Picture& picture,
                                  const DropOutline& outline, DrawingRecord& record) {
    const std::uint32_t white = kWhite.pixel();
    const std::uint32_t black = kBlack.pixel();
    const std::int64_t width = band.width;
    std::fill_n(band.pixels, std::int64_t{band.endRow - band.firstRow} * width, white);
    for (const Pixel& p : outline.pixelsInRows(band.firstRow, band.endRow))
        band.set(p.column, p.row, black);
    for (DrawOp& op : record.ops()) {
        if (op.hidden)
            continue;
        switch (op.kind) {
        case DrawOp::Kind::Axes:
            forAxesInRows(
                picture.width(), picture.height(), band.firstRow, band.endRow,
                [&](std::int32_t row, std::int32_t from, std::int32_t to) {
                    std::fill_n(band.pixels + (row - band.firstRow) * width + from, to - from + 1,
                                black);
                },
                [&](std::int32_t column, std::int32_t from, std::int32_t to) {
                    for (std::int64_t row = from; row <= to; ++row)
                        band.pixels[(row - band.firstRow) * width + column] = black;
                });
            break;
        case DrawOp::Kind::Columns:
            drawColumns(band, record, op);
            break;
        case DrawOp::Kind::Pixels:
            drawPixels(band, record, op);
            break;
        case DrawOp::Kind::Row:
            if (op.row >= band.firstRow && op.row < band.endRow)
                std::fill(band.pixels + (op.row - band.firstRow) * width + op.firstColumn,
                          band.pixels + (op.row - band.firstRow) * width + op.lastColumn + 1,
                          op.word);
            break;
        }
    }
}

void FreshPictureWriter::drawPixels(const Band& band, const DrawingRecord& record, DrawOp& op) {
    // Locals throughout: a pixel store could alias the band's and the op's fields.
    const Pixel* const pixels = record.pixelsOf(op).data();
    std::uint32_t* const target = band.pixels;
    const std::int32_t top = band.firstRow;
    const std::int64_t width = band.width;
    const std::int32_t end = band.endRow;
    const std::uint32_t word = op.word;
    std::size_t cursor = op.cursor;
    if (op.ascending) {
        const std::size_t count = op.count;
        for (; cursor < count && pixels[cursor].row < end; ++cursor)
            target[(pixels[cursor].row - top) * width + pixels[cursor].column] = word;
    } else {
        for (; cursor > 0 && pixels[cursor - 1].row < end; --cursor)
            target[(pixels[cursor - 1].row - top) * width + pixels[cursor - 1].column] = word;
    }
    op.cursor = cursor;
}

void FreshPictureWriter::drawColumns(const Band& band, const DrawingRecord& record, DrawOp& op) {
    // As drawPixels, the column following from the place along the run; the band's stretch of
    // the run found by halving, and every row in it inside the band.
    const std::span<const std::int32_t> all = record.rowsOf(op);
    const std::int32_t* const rows = all.data();
    std::uint32_t* const target = band.pixels + op.firstColumn;
    const std::int32_t top = band.firstRow;
    const std::int64_t width = band.width;
    const std::uint32_t word = op.word;
    if (op.ascending) {
        const std::size_t end = static_cast<std::size_t>(
            std::lower_bound(rows + op.cursor, rows + all.size(), band.endRow) - rows);
        for (std::size_t i = op.cursor; i < end; ++i)
            target[(rows[i] - top) * width + static_cast<std::int64_t>(i)] = word;
        op.cursor = end;
    } else {
        const std::size_t first = static_cast<std::size_t>(
            std::partition_point(rows, rows + op.cursor,
                                 [end = band.endRow](std::int32_t r) { return r >= end; }) -
            rows);
        for (std::size_t i = first; i < op.cursor; ++i)
            target[(rows[i] - top) * width + static_cast<std::int64_t>(i)] = word;
        op.cursor = first;
    }
}

} // namespace raster
