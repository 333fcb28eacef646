// Box filter over blocks of BGR samples.
#include "platform/block_average.h"

#include <vector>

namespace prismet {

// Adds up one source row at a time into a 32-bit sum per output byte, swapping blue and red on the
// way, then rounds each sum through averageOf. Output rows are written in reverse, which turns the
// bottom-up source into a top-down picture.
void averageBgrBlocks(const std::uint8_t* bgr, std::ptrdiff_t stride, int width, int height, int factor,
                      std::uint8_t* rgb) {
    const auto count = static_cast<std::uint32_t>(factor * factor);
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint32_t> sums(rowBytes);
    for (int y = 0; y < height; ++y) {
        sums.assign(rowBytes, 0);
        for (int sy = 0; sy < factor; ++sy) {
            const std::uint8_t* sample = bgr + static_cast<std::ptrdiff_t>(y * factor + sy) * stride;
            for (std::size_t x = 0; x < rowBytes; x += 3) {
                for (int sx = 0; sx < factor; ++sx, sample += 3) {
                    sums[x] += sample[2];
                    sums[x + 1] += sample[1];
                    sums[x + 2] += sample[0];
                }
            }
        }
        // With height 4, the bottom block row y = 0 lands in output row 3.
        std::uint8_t* out = rgb + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; ++i) out[i] = averageOf(sums[i], count);
    }
}

}  // namespace prismet
