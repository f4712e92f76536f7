// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/render/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace render {

namespace {

// 96 dots per inch, the resolution a screen is taken to have, in the PNG's unit: 3779.5 dots
// per metre, rounded.
constexpr png_uint_32 kPixelsPerMetre = 3780;

// Where libpng writes, and what it last complained of. libpng reports an error by a long jump
// back to writeWithLibpng, so this lives in its caller's frame, not in the frame it jumps to.
struct WriteState {
    std::FILE* out;
    std::string message;
};

void onError(png_structp png, png_const_charp message) {
    static_cast<WriteState*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

// libpng's warnings (none for a picture like ours) would only clutter standard error.
void onWarning(png_structp, png_const_charp) {}

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, state->out) != length)
        png_error(png, errno != 0 ? std::strerror(errno) : "write error");
}

void flushBytes(png_structp png) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    if (std::fflush(state->out) != 0)
        png_error(png, std::strerror(errno));
}

// The picture's pixel words are 0xFFRRGGBB: opaque, so the alpha byte is left out.
void toRgb(const std::uint32_t* pixels, std::int32_t width, png_byte* rgb) {
    for (std::int32_t column = 0; column < width; ++column) {
        const std::uint32_t pixel = pixels[column];
        *rgb++ = static_cast<png_byte>(pixel >> 16);
        *rgb++ = static_cast<png_byte>(pixel >> 8);
        *rgb++ = static_cast<png_byte>(pixel);
    }
}

// The whole PNG, or false with state.message set. Nothing in this frame has a destructor, so
// that libpng's long jump out of the calls below skips none.
bool writeWithLibpng(const raster::Picture& picture, WriteState& state, png_byte* row,
                     png_text* texts, int textCount) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        state.message = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &state, writeBytes, flushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()),
                 static_cast<png_uint_32>(picture.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_set_pHYs(png, info, kPixelsPerMetre, kPixelsPerMetre, PNG_RESOLUTION_METER);
    png_set_text(png, info, texts, textCount);
    png_write_info(png, info);
    for (std::int32_t y = 0; y < picture.height(); ++y) {
        toRgb(picture.data() + std::int64_t{y} * picture.width(), picture.width(), row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool isPrintableAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// The length of the well-formed UTF-8 sequence at the start of text, or 0 if there is none.
std::size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    // No overlong forms, no surrogates, nothing beyond U+10FFFF.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
        (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
        return 0;
    return length;
}

// iTXt text must be UTF-8: any byte that is not part of a well-formed sequence becomes U+FFFD.
std::string wellFormedUtf8(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        result.append(length ? text.substr(0, length) : "\xEF\xBF\xBD");
        text.remove_prefix(length ? length : 1);
    }
    return result;
}

// Empty when the picture has a PNG form, which needs at least one pixel.
std::string lacksPngForm(const raster::Picture& picture) {
    if (picture.width() > 0 && picture.height() > 0)
        return {};
    return "a picture of " + std::to_string(picture.width()) + "x" +
           std::to_string(picture.height()) + " pixels has no PNG form";
}

} // namespace

std::string writePng(const raster::Picture& picture, std::FILE* out,
                     const std::vector<passes::PictureText>& texts) {
    if (std::string problem = lacksPngForm(picture); !problem.empty())
        return problem;
    // Plain text goes in tEXt chunks, which any reader shows; anything else in iTXt, as UTF-8,
    // since tEXt is Latin-1 and the texts are the user's as typed.
    std::vector<std::string> bodies;
    bodies.reserve(texts.size());
    std::vector<png_text> chunks(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const bool plain = isPrintableAscii(texts[i].text);
        bodies.push_back(plain ? texts[i].text : wellFormedUtf8(texts[i].text));
        chunks[i].compression = plain ? PNG_TEXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_NONE;
        chunks[i].key = const_cast<char*>(texts[i].key.c_str());
        chunks[i].text = bodies[i].data();
        chunks[i].text_length = bodies[i].size();
    }
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width()) * 3);
    WriteState state{out, {}};
    errno = 0;
    if (!writeWithLibpng(picture, state, row.data(), chunks.data(),
                         static_cast<int>(chunks.size())))
        return state.message;
    if (std::fflush(out) != 0 || std::ferror(out))
        return errno != 0 ? std::strerror(errno) : "write error";
    return {};
}

std::string writePng(const raster::Picture& picture, const std::string& path,
                     const std::vector<passes::PictureText>& texts) {
    if (std::string problem = lacksPngForm(picture); !problem.empty())
        return problem;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::strerror(errno);
    std::string problem = writePng(picture, file, texts);
    if (std::fclose(file) != 0 && problem.empty())
        problem = std::strerror(errno);
    return problem;
}

} // namespace render
