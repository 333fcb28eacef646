// PNG files of public Images through the platform's encoder.
#include "prismet/image.h"

#include "platform/png_file.h"

namespace prismet {

namespace {

// Checks an image and hands its pixels to the platform's PNG encoder, which either writes a file
// or fills a byte vector. Both public functions refuse an empty image first, then one whose
// channels or byte count do not fit, and only then choose the encoder by channel count. A refusal
// returns false and leaves its reason in error, which may be null.
bool refuse(std::string* error, const char* reason) {
    if (error != nullptr) *error = reason;
    return false;
}

// The encoder takes 3 or 4 channels and as many bytes as the size says.
bool shapeFits(const Image& image) {
    if (image.channels != 3 && image.channels != 4) return false;
    // The factors are widened before they are multiplied, so the product is formed in size_t. A 2
    // by 2 image with 3 channels must hold exactly 12 bytes.
    const auto bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                       static_cast<std::size_t>(image.channels);
    return image.pixels.size() == bytes;
}

}  // namespace

bool writePngFile(const Image& image, const std::string& path, std::string* error) {
    if (image.empty()) return refuse(error, "empty image");
    if (!shapeFits(image)) return refuse(error, "the pixels do not match the image's size and channels");
    const int failed = image.channels == 4
                           ? writePngRgba(path, image.width, image.height, image.pixels.data(), false, error)
                           : writePngRgb(path, image.width, image.height, image.pixels.data(), false, error);
    return failed == 0;
}

bool encodePngFile(const Image& image, std::vector<std::uint8_t>& bytes, std::string* error) {
    // Cleared before the checks, so a refused image leaves no bytes of an earlier call behind.
    bytes.clear();
    if (image.empty()) return refuse(error, "empty image");
    if (!shapeFits(image)) return refuse(error, "the pixels do not match the image's size and channels");
    const int failed =
        image.channels == 4
            ? encodePngRgba(image.width, image.height, image.pixels.data(), false, bytes, error)
            : encodePngRgb(image.width, image.height, image.pixels.data(), false, bytes, error);
    return failed == 0;
}

}  // namespace prismet
