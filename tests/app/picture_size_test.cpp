// The size typed into Save Picture's dialog.
#include "app/picture_size.h"

#include <gtest/gtest.h>

namespace prismet {
namespace {

// Checks two calculations for a saved picture: reading a width and height from typed text, and
// choosing how many samples per pixel side a picture of that size can have. Both run through
// tables with rows on either side of the limits. A rejected text must give 0 by 0 with its error,
// never a half-read size.
TEST(PictureSize, readsWidthByHeightWithinTheRenderLimits) {
    struct Case {
        const char* text;
        int width;
        int height;
        PictureSizeError error;
    };
    // The multiplication sign is written as its two UTF-8 bytes, and the literal is split after it
    // because the hex escape would otherwise swallow the digits that follow.
    const Case cases[] = {
        {"800x600", 800, 600, PictureSizeError::none},
        {" 1920 X 1080 ", 1920, 1080, PictureSizeError::none},
        {"640*480", 640, 480, PictureSizeError::none},
        {"1x1", 1, 1, PictureSizeError::none},
        {"16384\xC3\x97"
         "16384",
         16384, 16384, PictureSizeError::none},
        {"16385x10", 0, 0, PictureSizeError::tooLarge},
        {"10x16385", 0, 0, PictureSizeError::tooLarge},
        {"999999999x2", 0, 0, PictureSizeError::tooLarge},
        {"0x600", 0, 0, PictureSizeError::empty},
        {"800x0", 0, 0, PictureSizeError::empty},
        {"", 0, 0, PictureSizeError::malformed},
        {"800", 0, 0, PictureSizeError::malformed},
        {"800x", 0, 0, PictureSizeError::malformed},
        {"-800x600", 0, 0, PictureSizeError::malformed},
        {"800x600x3", 0, 0, PictureSizeError::malformed},
        {"8e2x600", 0, 0, PictureSizeError::malformed},
        {"800.5x600", 0, 0, PictureSizeError::malformed},
        {"12345678901234567890x2", 0, 0, PictureSizeError::tooLarge},
        {"wide x high", 0, 0, PictureSizeError::malformed},
    };
    for (const Case& c : cases) {
        const PictureSize size = parsePictureSize(c.text);
        EXPECT_EQ(size.error, c.error) << c.text;
        EXPECT_EQ(size.width, c.width) << c.text;
        EXPECT_EQ(size.height, c.height) << c.text;
    }
    EXPECT_EQ(pictureSizeText(800, 600), "800x600");
}

// Four by four samples until the drawing would pass the largest window or
// the budget of 8192 x 8192 samples; then the most that fit, down to one.
TEST(PictureSize, samplesShrinkForLargePictures) {
    struct Case {
        int width;
        int height;
        int samples;
    };
    // 2048 x 4 = 8192 just fits the budget in both directions; 2731 x 3 = 8193 does not, which
    // leaves 2. A side of 4096 x 4 = 16384 is still allowed, but 4097 x 4 = 16388 is not, which
    // leaves 3.
    const Case cases[] = {
        {1, 1, 4},       {2048, 2048, 4},   {2049, 2048, 3}, {2048, 2049, 3}, {2730, 2730, 3},
        {2731, 2731, 2}, {4096, 4096, 2},   {4096, 10, 4},   {4097, 100, 3},  {100, 5462, 2},
        {4097, 4097, 1}, {16384, 16384, 1}, {8193, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureSamples(c.width, c.height), c.samples) << c.width << 'x' << c.height;
}

}  // namespace
}  // namespace prismet
