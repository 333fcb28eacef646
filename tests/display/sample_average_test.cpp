// Averaging a drawing's cells into thumbnail pixels: alpha is the covered
// share of a block rounded half up, the colour that of the covered cells
// only (the background where none is), and one sample per pixel passes each
// cell through; the same rounding for opaque pictures.
#include "display/sample_average.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/block_average.h"

namespace prismet {
namespace {

struct BlockCase {
    int covered;               // of the 4 cells of a 2 x 2 block, the first ones
    std::uint32_t colours[4];  // 0x00RRGGBB
    std::uint8_t rgba[4];
};

TEST(AverageCoveredCells, alphaIsTheCoveredShareAndColourTheCoveredCells) {
    const BlockCase cases[] = {
        {0, {0x646464, 0x646464, 0x646464, 0x646464}, {100, 100, 100, 0}},
        {1, {0xFF0000, 0x646464, 0x646464, 0x646464}, {255, 0, 0, 64}},     // 255/4 = 63.75
        {2, {0xFF0000, 0x0000FF, 0x646464, 0x646464}, {128, 0, 128, 128}},  // 255/2 = 127.5 rounds up
        {3, {0x030000, 0x000000, 0x000000, 0x646464}, {1, 0, 0, 191}},      // 3/3; 765/4 = 191.25
        {3, {0x020000, 0x000000, 0x000000, 0x646464}, {1, 0, 0, 191}},      // 2/3 = 0.67
        {4, {0x010203, 0x010203, 0x020304, 0x020304}, {2, 3, 4, 255}},      // 1.5, 2.5, 3.5 round up
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.covered);
        FrameBuffers buffers;
        ASSERT_EQ(buffers.prepare(0, 0, 2, 2), BufferFailure::none);
        for (int i = 0; i < 4; ++i) {
            DepthCell& cell = buffers.cells()[buffers.rowStart()[i / 2] + i % 2];
            cell.colour = c.colours[i];
            if (i < c.covered) cell.depth = 1.0f;
        }
        const std::vector<std::uint8_t> rgba = averageCoveredCells(buffers, 1, 1, 2);
        EXPECT_EQ(rgba, std::vector<std::uint8_t>(c.rgba, c.rgba + 4));
    }
}

// One sample per pixel: each cell as it is, opaque where drawn; rows top first.
TEST(AverageCoveredCells, oneSamplePassesCellsThrough) {
    FrameBuffers buffers;
    ASSERT_EQ(buffers.prepare(0, 0, 2, 2), BufferFailure::none);
    buffers.cells()[buffers.rowStart()[0]] = {0.5f, 0x123456};      // bottom left
    buffers.cells()[buffers.rowStart()[1] + 1] = {0.5f, 0xABCDEF};  // top right
    const std::vector<std::uint8_t> expected{100,  100,  100,  0,   0xAB, 0xCD, 0xEF, 255,
                                             0x12, 0x34, 0x56, 255, 100,  100,  100,  0};
    EXPECT_EQ(averageCoveredCells(buffers, 2, 2, 1), expected);
}

TEST(AverageCoveredCells, buffersNeverPreparedAreTransparent) {
    const FrameBuffers buffers;
    EXPECT_EQ(averageCoveredCells(buffers, 3, 2, 2), std::vector<std::uint8_t>(3 * 2 * 4, 0));
}

// Opaque pictures: 3 x 3 blocks of BGR samples, bottom row first, a row
// stride with slack; each channel the mean rounded half up.
TEST(AverageBgrBlocks, meanOfEachBlockRoundedHalfUp) {
    constexpr int kFactor = 3;
    constexpr std::ptrdiff_t kStride = 2 * kFactor * 3 + 5;
    std::vector<std::uint8_t> bgr(kStride * kFactor * 2, 0xEE);  // slack reads as 0xEE: never used
    for (int y = 0; y < 2 * kFactor; ++y) {
        for (int x = 0; x < 2 * kFactor; ++x) {
            std::uint8_t* p = bgr.data() + y * kStride + x * 3;
            const bool first = x == 0 && y % kFactor == 0;             // one sample of each block's column 0
            p[0] = static_cast<std::uint8_t>(first ? 5 : 0);           // blue: 5/9 = 0.56 -> 1
            p[1] = static_cast<std::uint8_t>(first ? 4 : 0);           // green: 4/9 = 0.44 -> 0
            p[2] = static_cast<std::uint8_t>(y < kFactor ? 10 : 200);  // red: bottom blocks 10, top 200
        }
    }
    std::vector<std::uint8_t> rgb(2 * 2 * 3);
    averageBgrBlocks(bgr.data(), kStride, 2, 2, kFactor, rgb.data());
    const std::vector<std::uint8_t> expected{200, 0, 1, 200, 0, 0, 10, 0, 1, 10, 0, 0};
    EXPECT_EQ(rgb, expected);
    EXPECT_EQ(averageOf(4 * 255 - 2, 4), 255);  // 254.5 rounds up
    EXPECT_EQ(averageOf(1, 2), 1);
    EXPECT_EQ(averageOf(7, 16), 0);
    EXPECT_EQ(averageOf(8, 16), 1);
}

}  // namespace
}  // namespace prismet
