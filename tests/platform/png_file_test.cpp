// PNG writing: each pixel lands where it belongs, in RGB and RGBA, from rows
// stored top-down or bottom-up, and alpha survives as given.
#include "platform/png_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/png_image.h"
#include "support/scratch_dir.h"

namespace {

struct Layout {
    int channels;
    bool bottomUp;
    bool bgr = false;  // 3 channels stored blue, green, red
};

class PngFileLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(PngFileLayout, ReadsBackPixelForPixel) {
    const Layout layout = GetParam();
    constexpr int width = 3;
    constexpr int height = 2;
    // Top-down, every byte different; alpha 0, 1, 128 and 255 among them.
    std::vector<std::uint8_t> expected;
    for (int i = 0; i < width * height; ++i) {
        const auto v = static_cast<std::uint8_t>(10 * i);
        expected.insert(expected.end(),
                        {v, static_cast<std::uint8_t>(v + 1), static_cast<std::uint8_t>(v + 2)});
        const std::uint8_t alphas[] = {0, 1, 128, 255, 254, 7};
        expected.push_back(layout.channels == 4 ? alphas[i] : 255);
    }
    std::vector<std::uint8_t> stored;
    for (int row = 0; row < height; ++row) {
        const int source = layout.bottomUp ? height - 1 - row : row;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = expected.data() + (source * width + x) * 4;
            if (layout.bgr) {
                stored.insert(stored.end(), {p[2], p[1], p[0]});
            } else {
                stored.insert(stored.end(), p, p + layout.channels);
            }
        }
    }

    const prismet::testing::ScratchDir scratch;
    const std::string path = scratch.path("image.png");
    std::string error;
    const int status =
        layout.channels == 4
            ? prismet::writePngRgba(path, width, height, stored.data(), layout.bottomUp, &error)
        : layout.bgr ? prismet::writePngBgr(path, width, height, stored.data(), layout.bottomUp, &error)
                     : prismet::writePngRgb(path, width, height, stored.data(), layout.bottomUp, &error);
    ASSERT_EQ(status, 0) << error;
    prismet::test::RgbaImage image;
    ASSERT_TRUE(prismet::test::readPngRgba(path, image));
    EXPECT_EQ(image.storedAlpha, layout.channels == 4);
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    EXPECT_EQ(image.rgba, expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PngFileLayout,
                         ::testing::Values(Layout{3, false}, Layout{3, true}, Layout{4, false},
                                           Layout{4, true}, Layout{3, false, true}, Layout{3, true, true}));

TEST(PngFile, EmptyRgbaImageIsRefused) {
    const prismet::testing::ScratchDir scratch;
    std::string error;
    const std::uint8_t pixel[4] = {};
    EXPECT_EQ(prismet::writePngRgba(scratch.path("empty.png"), 0, 1, pixel, false, &error), 1);
    EXPECT_EQ(error, "empty image");
}

// A file that cannot be created is named by the system's reason, and a
// failed write leaves nothing behind.
TEST(PngFile, UnwritablePathGivesTheReason) {
    const prismet::testing::ScratchDir scratch;
    std::string error;
    const std::uint8_t pixel[3] = {};
    const std::string path = scratch.path("missing/folder/image.png");
    EXPECT_EQ(prismet::writePngRgb(path, 1, 1, pixel, false, &error), 1);
    EXPECT_EQ(error, "No such file or directory");
}

#if defined(__linux__)
// A device that refuses the bytes: the failure is reported, and only regular
// files are ever removed after one.
TEST(PngFile, WriteFailureIsReported) {
    std::string error;
    const std::vector<std::uint8_t> noise = [] {
        std::vector<std::uint8_t> v(256 * 256 * 3);
        std::uint32_t x = 12345;
        for (auto& b : v) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
        return v;
    }();
    EXPECT_EQ(prismet::writePngRgb("/dev/full", 256, 256, noise.data(), false, &error), 1);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}
#endif

}  // namespace
