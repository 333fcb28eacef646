// Writing 8-bit RGB and RGBA images as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace prismet {

// `rgb` holds height rows of 3 * width bytes, top row first, or bottom row
// first when `bottomUp` is set. Returns 0, or 1 with the reason in `error`
// (empty images cannot be written); a file that failed is removed.
int writePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb, bool bottomUp,
                std::string* error = nullptr);

// As writePngRgb with the bytes of each pixel in the order blue, green, red.
int writePngBgr(const std::string& path, int width, int height, const std::uint8_t* bgr, bool bottomUp,
                std::string* error = nullptr);

// As writePngRgb with 4 bytes per pixel: red, green, blue and a straight
// (not premultiplied) alpha.
int writePngRgba(const std::string& path, int width, int height, const std::uint8_t* rgba, bool bottomUp,
                 std::string* error = nullptr);

// As writePngRgb into memory: `bytes` gets the whole file. Returns 0, or 1
// with the reason in `error` and `bytes` empty.
int encodePngRgb(int width, int height, const std::uint8_t* rgb, bool bottomUp,
                 std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

// As writePngRgba into memory: `bytes` gets the whole file. Returns 0, or 1
// with the reason in `error` and `bytes` empty.
int encodePngRgba(int width, int height, const std::uint8_t* rgba, bool bottomUp,
                  std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

}  // namespace prismet
