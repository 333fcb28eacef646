// Averaging the cells of a drawing made for anti-aliasing.
#include "display/sample_average.h"

#include "platform/block_average.h"

namespace prismet {

// Picks how many samples a picture can afford, then averages the drawn cells down to RGBA.
// fittingSampleFactor tests each candidate with sampledSizeFits, whose 64-bit products keep large
// sizes from overflowing. averageCoveredCells needs the picture size and factor the frame was
// drawn with, since it finds each pixel's block of cells from them alone.
bool sampledSizeFits(int width, int height, int factor) {
    return factor >= 1 && std::int64_t{width} * factor <= kMaxWindowWidth &&
           std::int64_t{height} * factor <= kMaxWindowHeight;
}

// For 8000 x 6000 and wanted 4, factors 4 and 3 are too wide (32000 and 24000 against 16384).
// Factor 2 fits at 16000 x 12000 if the budget allows 192 million samples.
int fittingSampleFactor(int wanted, int width, int height, std::int64_t sampleBudget) {
    for (int factor = wanted; factor > 1; --factor) {
        const std::int64_t samples = std::int64_t{width} * height * factor * factor;
        if (sampledSizeFits(width, height, factor) && samples <= sampleBudget) return factor;
    }
    return 1;
}

std::vector<std::uint8_t> averageCoveredCells(const FrameBuffers& buffers, int width, int height,
                                              int factor) {
    const auto w = static_cast<std::size_t>(width);
    std::vector<std::uint8_t> rgba(w * static_cast<std::size_t>(height) * 4);
    if (buffers.cells() == nullptr || buffers.width() < width * factor || buffers.height() < height * factor)
        return rgba;
    const auto count = static_cast<std::uint32_t>(factor * factor);
    // Per pixel of a row: red, green, blue of all cells, then of the covered
    // ones, then the number covered.
    std::vector<std::uint32_t> sums(w * 7);
    for (int y = 0; y < height; ++y) {
        sums.assign(w * 7, 0);
        for (int sy = 0; sy < factor; ++sy) {
            // The pointer runs on from pixel to pixel, so each takes the next `factor` cells;
            // padding cells past w * factor are not read.
            const DepthCell* cell = buffers.cells() + buffers.rowStart()[y * factor + sy];
            for (std::size_t x = 0; x < w; ++x) {
                std::uint32_t* s = sums.data() + x * 7;
                for (int sx = 0; sx < factor; ++sx, ++cell) {
                    const std::uint32_t r = cell->colour >> 16 & 0xFFu;
                    const std::uint32_t g = cell->colour >> 8 & 0xFFu;
                    const std::uint32_t b = cell->colour & 0xFFu;
                    s[0] += r;
                    s[1] += g;
                    s[2] += b;
                    if (cell->depth > kClearedDepth) {
                        s[3] += r;
                        s[4] += g;
                        s[5] += b;
                        ++s[6];
                    }
                }
            }
        }
        // Buffer row 0 is the bottom one, so y = 0 fills the last picture row.
        std::uint8_t* out = rgba.data() + static_cast<std::size_t>(height - 1 - y) * w * 4;
        for (std::size_t x = 0; x < w; ++x, out += 4) {
            const std::uint32_t* s = sums.data() + x * 7;
            const std::uint32_t covered = s[6];
            for (int c = 0; c < 3; ++c)
                out[c] = covered > 0 ? averageOf(s[3 + c], covered) : averageOf(s[c], count);
            // With factor 2 and three covered cells this averages 765 over 4, about 191.
            out[3] = averageOf(255 * covered, count);
        }
    }
    return rgba;
}

}  // namespace prismet
