// Reading and writing 8-bit RGB and RGBA PNG files in tests.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace prismet::test {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top-down, 3 bytes per pixel
};

// Reads any PNG as 8-bit pixels of `format`; false when the file is missing
// or unreadable. `storedFormat` gets the file's own format.
inline bool readPngAs(const std::string& path, png_uint_32 format, int& width, int& height,
                      std::vector<std::uint8_t>& pixels, png_uint_32* storedFormat = nullptr) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    if (storedFormat != nullptr) *storedFormat = image.format;
    image.format = format;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.assign(PNG_IMAGE_SIZE(image), 0);
    const bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// Reads any PNG as 8-bit RGB.
inline bool readPng(const std::string& path, RgbImage& out) {
    return readPngAs(path, PNG_FORMAT_RGB, out.width, out.height, out.rgb);
}

struct RgbaImage {
    int width = 0;
    int height = 0;
    bool storedAlpha = false;        // the file itself has an alpha channel
    std::vector<std::uint8_t> rgba;  // rows top-down, 4 bytes per pixel
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// Reads any PNG as 8-bit RGBA (opaque alpha when the file has none).
inline bool readPngRgba(const std::string& path, RgbaImage& out) {
    png_uint_32 stored = 0;
    const bool ok = readPngAs(path, PNG_FORMAT_RGBA, out.width, out.height, out.rgba, &stored);
    out.storedAlpha = (stored & PNG_FORMAT_FLAG_ALPHA) != 0;
    return ok;
}

inline bool writePng(const std::string& path, const RgbImage& in) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(in.width);
    image.height = static_cast<png_uint_32>(in.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, in.rgb.data(), 0, nullptr) != 0;
}

}  // namespace prismet::test
