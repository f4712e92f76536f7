// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A line on standard error that tells how far a long table has come, for a user watching a
// terminal: rewritten in place as the rows go out, and ended once they are all out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace render {

class ProgressLine {
  public:
    // Shown only when `shown`; `total` rows are to come.
    ProgressLine(bool shown, std::uint64_t total, std::FILE* terminal = stderr)
        : shown_(shown), total_(total), terminal_(terminal) {}
    // The same for a count of other things than rows, such as "ray".
    ProgressLine(bool shown, std::uint64_t total, const char* unit)
        : shown_(shown), total_(total), terminal_(stderr), unit_(unit) {}
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // `done` rows are out; rewrites the line when its percentage has moved.
    void update(std::uint64_t done);
    // Ends the line, if one was shown.
    void finish();

  private:
    bool shown_;
    std::uint64_t total_;
    std::FILE* terminal_;
    const char* unit_ = "row";
    int percentShown_ = -1;
    bool written_ = false;
};

// Whether a sweep of `rows` rows with `bands` ticked bands shows its progress: when it will pass
// about a second, from the rate a table is made at on a usual machine, and standard error is a
// terminal where the rows go elsewhere. Rows on the terminal itself show how far the table has
// come, and a line rewritten among them would break them.
bool sweepShowsProgress(std::uint64_t rows, std::size_t bands, bool errorIsTerminal,
                        bool outputIsTerminal);

} // namespace render
