// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/render/progress_line.h"

namespace render {

void ProgressLine::update(std::uint64_t done) {
    if (!shown_ || total_ == 0)
        return;
    const int percent = static_cast<int>(done * 100 / total_);
    if (percent == percentShown_)
        return;
    percentShown_ = percent;
    written_ = true;
    std::fprintf(terminal_, "\riridella-render: %s %llu of %llu (%d%%)", unit_,
                 static_cast<unsigned long long>(done), static_cast<unsigned long long>(total_),
                 percent);
    std::fflush(terminal_);
}

void ProgressLine::finish() {
    if (!written_)
        return;
    update(total_);
    std::fputc('\n', terminal_);
    written_ = false;
}

bool sweepShowsProgress(std::uint64_t rows, std::size_t bands, bool errorIsTerminal,
                        bool outputIsTerminal) {
    // A row costs about as much as one band's cell; some three million cells go out a second.
    constexpr std::uint64_t kCellsPerSecond = 3'000'000;
    return errorIsTerminal && !outputIsTerminal && rows * (bands + 1) > kCellsPerSecond;
}

} // namespace render
