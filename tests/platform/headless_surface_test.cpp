// Tests of the headless view surface: what its window shows and its PNG.
#include "platform/headless_surface.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "display/frame_transfer.h"

namespace prismet {
namespace {

struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // top row first
};

PngPixels readPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    PngPixels out;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return out;
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLOR, PNG_FORMAT_FLAG_COLOR);
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);
    image.format = PNG_FORMAT_RGB;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) return {};
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return out;
}

std::string tempPngPath(const char* name) {
    return (std::filesystem::path(testing::TempDir()) / name).string();
}

std::uint32_t pixelAt(const PngPixels& png, int column, int rowFromTop) {
    const std::uint8_t* p = png.rgb.data() + (rowFromTop * png.width + column) * 3;
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

// Cells drawn into the buffers of a 5 x 3 window come out of the PNG with the
// buffer's bottom row at the bottom and the padding cut off.
TEST(HeadlessSurface, pngShowsTheWindowsCornerOfTheFrameUpright) {
    HeadlessSurface surface(5, 3);
    SurfaceSlot slot;
    slot.install(&surface);
    FrameBuffers buffers;
    ASSERT_EQ(buffers.prepare(0, 0, 5, 3), BufferFailure::none);
    ASSERT_EQ(buffers.width(), 32);
    for (int y = 0; y < buffers.height(); ++y) {
        for (int x = 0; x < buffers.width(); ++x) {
            buffers.cells()[buffers.rowStart()[y] + x].colour =
                (std::uint32_t(x) << 16) | (std::uint32_t(y) << 8) | 0x40;
        }
    }
    presentFrame(buffers, slot);

    const std::string path = tempPngPath("headless_5x3.png");
    ASSERT_EQ(writeWindowPng(surface, path), 0);
    const PngPixels png = readPng(path);
    ASSERT_EQ(png.width, 5);
    ASSERT_EQ(png.height, 3);
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 5; ++x) {
            const int bufferRow = 2 - row;
            EXPECT_EQ(pixelAt(png, x, row), (std::uint32_t(x) << 16) | (std::uint32_t(bufferRow) << 8) | 0x40)
                << "column " << x << " row from top " << row;
        }
    }
    std::remove(path.c_str());
}

// A window taller or wider than the image keeps its fill where the image does
// not reach.
TEST(HeadlessSurface, imageSmallerThanTheWindowLeavesTheFillAboveAndRight) {
    HeadlessSurface surface(4, 3);
    surface.fillRect(surface.clientRect(), 0x00808080u);
    const std::uint8_t bits[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 2 x 2, blue first
    surface.transferImage({bits, 2, 2});
    const std::vector<std::uint8_t> rgb = surface.windowRgb();
    const std::vector<std::uint8_t> expected = {
        128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128,  // top row: fill
        9,   8,   7,   12,  11,  10,  128, 128, 128, 128, 128, 128,  // image row 1
        3,   2,   1,   6,   5,   4,   128, 128, 128, 128, 128, 128,  // image row 0
    };
    EXPECT_EQ(rgb, expected);
    EXPECT_EQ(surface.lastFillColour(), 0x00808080u);
    EXPECT_EQ(surface.transferCount(), 1);
}

TEST(HeadlessSurface, unwritablePathIsReported) {
    HeadlessSurface surface(2, 2);
    std::string error;
    EXPECT_EQ(writeWindowPng(surface, tempPngPath("no-such-dir/x.png"), &error), 1);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace prismet
