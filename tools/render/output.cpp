// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/render/output.h"

#include <cerrno>
#include <cstring>

namespace render {

void StandardOutput::noteProblem() {
    if (problem_.empty())
        problem_ = errno != 0 ? std::strerror(errno) : "write error";
}

bool StandardOutput::write(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stream_) == text.size())
        return true;
    noteProblem();
    return false;
}

const std::string& StandardOutput::flush() {
    errno = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_))
        noteProblem();
    return problem_;
}

int StandardOutput::statusWhenWritten(int status) {
    if (const std::string& problem = flush(); !problem.empty()) {
        std::fprintf(stderr, "iridella-render: cannot write to standard output: %s\n",
                     problem.c_str());
        return 3;
    }
    return status;
}

} // namespace render
