#include "png_writer.h"

#include <png.h>

#include <cstring>

namespace render {

std::string writePng(const raster::Picture& picture, const std::string& path) {
    if (picture.width() == 0 || picture.height() == 0)
        return "a picture of " + std::to_string(picture.width()) + "x" +
               std::to_string(picture.height()) + " pixels has no PNG form";
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width());
    image.height = static_cast<png_uint_32>(picture.height());
    // The pixel words are 0xFFRRGGBB; on a little-endian machine their bytes run B, G, R, A.
    image.format = PNG_FORMAT_BGRA;
    // The simplified API counts the stride in components, four a pixel.
    const auto stride = static_cast<png_int_32>(picture.width() * 4);
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.data(), stride, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        return message.empty() ? "cannot write the file" : message;
    }
    return {};
}

} // namespace render
