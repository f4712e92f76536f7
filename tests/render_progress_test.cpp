// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sweep's progress line: when it is shown, and what a watching user reads.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/render/progress_line.h"

namespace {

using render::ProgressLine;
using render::sweepShowsProgress;

TEST(SweepProgress, ShownForALongTableWatchedFromATerminal) {
    struct Row {
        const char* name;
        std::uint64_t rows;
        std::size_t bands;
        bool errorIsTerminal;
        bool outputIsTerminal;
        bool shown;
    };
    // 0:90:0.0001 is 900 001 rows; by hand, 900 001 · 8 cells > 3 000 000 and 900 001 · 2 is not.
    const Row rows[] = {
        {"long, all bands, rows to a file", 900001, 7, true, false, true},
        {"long, but standard error is no terminal", 900001, 7, false, false, false},
        {"long, but the rows go to the terminal", 900001, 7, true, true, false},
        {"one band, under a second", 900001, 1, true, false, false},
        {"just past three million cells", 1000001, 2, true, false, true},
        {"exactly three million cells", 1000000, 2, true, false, false},
        {"a short table", 91, 7, true, false, false},
        {"the most rows a table may have", 1000000000, 7, true, false, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(
            sweepShowsProgress(row.rows, row.bands, row.errorIsTerminal, row.outputIsTerminal),
            row.shown)
            << row.name;
}

// What a progress line writes, read back.
class Written {
  public:
    Written() : stream_(open_memstream(&buffer_, &size_)) {}
    ~Written() {
        std::fclose(stream_);
        std::free(buffer_);
    }
    std::FILE* stream() const { return stream_; }
    std::string text() {
        std::fflush(stream_);
        return std::string(buffer_, size_);
    }

  private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

TEST(SweepProgress, RewrittenWhenItsPercentageMovesAndEndedOnce) {
    Written terminal;
    ProgressLine progress(true, 400, terminal.stream());
    progress.update(1); // 0 %
    progress.update(3); // still 0 %: not written again
    progress.update(200);
    progress.finish();
    progress.finish(); // ended already
    EXPECT_EQ(terminal.text(), "\riridella-render: row 1 of 400 (0%)"
                               "\riridella-render: row 200 of 400 (50%)"
                               "\riridella-render: row 400 of 400 (100%)\n");
}

TEST(SweepProgress, SilentWhenNotShown) {
    Written terminal;
    ProgressLine progress(false, 400, terminal.stream());
    progress.update(200);
    progress.finish();
    EXPECT_EQ(terminal.text(), "");
}

} // namespace
