// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Standard output as iridella-render writes it: the first failure to write is kept with its
// reason, since the stream forgets why once its buffer is dropped, and decides the exit status.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace render {

class StandardOutput {
  public:
    explicit StandardOutput(std::FILE* stream = stdout) : stream_(stream) {}
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    std::FILE* stream() const { return stream_; }

    // Writes `text`; false, with the reason kept, when it cannot.
    bool write(std::string_view text);

    // Flushes; the problem, if any (empty while everything has reached the stream).
    const std::string& flush();

    // The exit status once what was written has reached the stream; if it has not, 3, with the
    // reason on standard error.
    int statusWhenWritten(int status);

  private:
    void noteProblem();

    std::FILE* stream_;
    std::string problem_;
};

} // namespace render
