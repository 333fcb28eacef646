// Averaging blocks of samples into pixels with integer arithmetic: the last
// step of anti-aliasing, the same bytes on every machine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace prismet {

// The mean of `count` 8-bit samples that add up to `sum`, halves rounded up:
// (sum + count / 2) / count.
constexpr std::uint8_t averageOf(std::uint32_t sum, std::uint32_t count) {
    return static_cast<std::uint8_t>((sum + count / 2) / count);
}

// `bgr` holds factor * height rows of at least factor * width samples, 3
// bytes each (blue, green, red), the bottom row first and rows `stride`
// bytes apart. Writes width x height pixels to `rgb` as 8-bit RGB, top row
// first, each the averageOf of its factor x factor block per channel.
void averageBgrBlocks(const std::uint8_t* bgr, std::ptrdiff_t stride, int width, int height, int factor,
                      std::uint8_t* rgb);

}  // namespace prismet
