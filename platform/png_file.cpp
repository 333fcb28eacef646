// PNG output through libpng's simplified writing interface.
#include "platform/png_file.h"

#include <png.h>

#include <cstring>

namespace prismet {

namespace {

int writePng(const std::string& path, int width, int height, const std::uint8_t* pixels, bool bottomUp,
             png_uint_32 format, std::string* error) {
    if (width <= 0 || height <= 0 || pixels == nullptr) {
        if (error != nullptr) *error = "empty image";
        return 1;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    const int rowBytes = width * static_cast<int>(PNG_IMAGE_PIXEL_CHANNELS(format));
    // A negative stride tells libpng that the rows in memory run bottom-up.
    const int ok =
        png_image_write_to_file(&image, path.c_str(), 0, pixels, bottomUp ? -rowBytes : rowBytes, nullptr);
    if (ok == 0) {
        if (error != nullptr) *error = image.message;
        png_image_free(&image);
        return 1;
    }
    return 0;
}

}  // namespace

int writePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb, bool bottomUp,
                std::string* error) {
    return writePng(path, width, height, rgb, bottomUp, PNG_FORMAT_RGB, error);
}

int writePngRgba(const std::string& path, int width, int height, const std::uint8_t* rgba, bool bottomUp,
                 std::string* error) {
    return writePng(path, width, height, rgba, bottomUp, PNG_FORMAT_RGBA, error);
}

}  // namespace prismet
