// Writes a picture to a PNG file with libpng.
#pragma once

#include <string>

#include "raster/picture.h"

namespace render {

// Returns an empty string on success, otherwise what went wrong.
std::string writePng(const raster::Picture& picture, const std::string& path);

} // namespace render
