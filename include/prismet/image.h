// Images in memory and PNG files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "prismet/export.h"

namespace prismet {

// 8-bit pixels, rows top-down, `channels` bytes per pixel: 3 for red, green,
// blue, 4 with a straight (not premultiplied) alpha after them.
struct Image {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<std::uint8_t> pixels;  // width * height * channels bytes

    bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    const std::uint8_t* pixel(int x, int y) const {
        return pixels.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   static_cast<std::size_t>(channels);
    }
};

// Writes `image` (3 or 4 channels) as an 8-bit PNG file. Returns false with
// the reason in `error` (when given); a file that failed is removed.
PRISMET_API bool writePngFile(const Image& image, const std::string& path, std::string* error = nullptr);

// The same PNG file in memory: `bytes` gets all of it, or nothing on failure.
PRISMET_API bool encodePngFile(const Image& image, std::vector<std::uint8_t>& bytes,
                               std::string* error = nullptr);

}  // namespace prismet
