// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a picture as an 8-bit RGB PNG with libpng, with its resolution and text chunks.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "passes/picture_facts.h"
#include "raster/picture.h"

namespace render {

// Each text is one text chunk, its key the chunk's keyword. Both return an empty string on
// success, otherwise what went wrong. The stream is flushed, not closed; the file is closed, and
// a failure to close it is a failure to write.
std::string writePng(const raster::Picture& picture, std::FILE* out,
                     const std::vector<passes::PictureText>& texts);
std::string writePng(const raster::Picture& picture, const std::string& path,
                     const std::vector<passes::PictureText>& texts);

} // namespace render
