// PNG output through libpng's simplified writing interface.
#include "platform/png_file.h"

#include <png.h>

#include <cstring>

namespace prismet {

int writePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb, bool bottomUp,
                std::string* error) {
    if (width <= 0 || height <= 0 || rgb == nullptr) {
        if (error != nullptr) *error = "empty image";
        return 1;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A negative stride tells libpng that the rows in memory run bottom-up.
    const int ok =
        png_image_write_to_file(&image, path.c_str(), 0, rgb, bottomUp ? -width * 3 : width * 3, nullptr);
    if (ok == 0) {
        if (error != nullptr) *error = image.message;
        png_image_free(&image);
        return 1;
    }
    return 0;
}

}  // namespace prismet
