// Tests of the FrameBitmap packing and of the transfer to the view surface.
#include "display/frame_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/headless_surface.h"

namespace prismet {
namespace {

TEST(PackFrameBitmap, writesBlueGreenRedAndDropsTheTopByte) {
    const DepthCell cells[] = {{0, 0x00FF8000u}, {0, 0xAB123456u}, {0, 0x00010203u}, {0, 0xFFFFFFFFu}};
    // Exactly 3 bytes per pixel plus the one byte of slack the last store needs.
    std::vector<std::uint8_t> bits(3 * 4 + 1, 0xEE);
    packFrameBitmap(cells, 2, 2, bits.data());
    const std::vector<std::uint8_t> expected = {0x00, 0x80, 0xFF, 0x56, 0x34, 0x12,
                                                0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<std::uint8_t>(bits.begin(), bits.begin() + 12), expected);
}

// Any pixel count, whole groups of four or not: every pixel's three bytes in
// place, and nothing written past the one byte of slack.
TEST(PackFrameBitmap, everyPixelCountPacksAllPixelsAndStaysInBounds) {
    for (const int count : {1, 2, 3, 4, 5, 7, 8, 9, 13, 64, 1057}) {
        SCOPED_TRACE(count);
        std::vector<DepthCell> cells(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            cells[static_cast<std::size_t>(i)] = {0, 0xA5000000u ^ static_cast<std::uint32_t>(i * 0x010307)};
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(3 * count + 1 + 8), 0xEE);
        packFrameBitmap(cells.data(), count, 1, bits.data());
        for (int i = 0; i < count; ++i) {
            const std::uint32_t colour = cells[static_cast<std::size_t>(i)].colour;
            for (int k = 0; k < 3; ++k) {
                ASSERT_EQ(bits[static_cast<std::size_t>(3 * i + k)],
                          static_cast<std::uint8_t>(colour >> (8 * k)))
                    << "pixel " << i << " byte " << k;
            }
        }
        for (std::size_t b = static_cast<std::size_t>(3 * count + 1); b < bits.size(); ++b)
            ASSERT_EQ(bits[b], 0xEE);
    }
}

class FrameTransferTest : public ::testing::Test {
protected:
    void SetUp() override { slot.install(&surface); }
    void prepare(int width, int height) {
        ASSERT_EQ(buffers.prepare(0, 0, width, height), BufferFailure::none);
    }
    HeadlessSurface surface{640, 480, true};
    FrameBuffers buffers;
    SurfaceSlot slot;
};

TEST_F(FrameTransferTest, nothingIsTransferredWithoutBuffers) {
    presentFrame(buffers, slot);
    prepare(640, 480);
    buffers.release();
    presentFrame(buffers, slot);
    EXPECT_EQ(surface.transferCount(), 0);
}

TEST_F(FrameTransferTest, clearedFrameShowsUniformGreyAtThePaddedSize) {
    prepare(640, 480);
    presentFrame(buffers, slot);
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> image = surface.lastImage(width, height);
    EXPECT_EQ(width, 672);
    EXPECT_EQ(height, 512);
    ASSERT_EQ(image.size(), 672u * 512 * 3);
    for (std::uint8_t v : image) ASSERT_EQ(v, 100);
    for (std::uint8_t v : surface.windowRgb()) ASSERT_EQ(v, 100);
}

// Windows taller than 1280 rows, and the largest in each direction: every
// window row shows the cleared grey, none keeps the window's black.
TEST_F(FrameTransferTest, clearedFrameReachesEveryRowOfTallWindows) {
    struct Size {
        int width, height;
    };
    for (const Size size :
         {Size{400, 2000}, Size{3840, 2160}, Size{1, kMaxWindowHeight}, Size{kMaxWindowWidth, 1}}) {
        SCOPED_TRACE(testing::Message() << size.width << 'x' << size.height);
        HeadlessSurface window(size.width, size.height);
        slot.install(&window);
        prepare(size.width, size.height);
        presentFrame(buffers, slot);
        const std::vector<std::uint8_t> rgb = window.windowRgb();
        ASSERT_EQ(rgb.size(), 3u * size.width * size.height);
        const auto grey = std::count(rgb.begin(), rgb.end(), std::uint8_t{100});
        EXPECT_EQ(static_cast<std::size_t>(grey), rgb.size());
    }
}

// A surface that takes the frame straight into its window shows the same
// pixels as one given the packed FrameBitmap, at widths whose rows do and do
// not start on 4-byte boundaries, for windows smaller and larger than the frame.
TEST_F(FrameTransferTest, directPackingShowsWhatTheTransferShows) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1, 1}, Size{5, 3}, Size{37, 20}, Size{64, 33}, Size{101, 7}}) {
        SCOPED_TRACE(testing::Message() << size.width << 'x' << size.height);
        prepare(size.width, size.height);
        for (int i = 0; i < buffers.width() * buffers.height(); ++i)
            buffers.cells()[i].colour = 0xFF000000u ^ (static_cast<std::uint32_t>(i) * 0x02030507u);
        HeadlessSurface direct(size.width, size.height);
        HeadlessSurface copied(size.width, size.height, true);
        HeadlessSurface larger(buffers.width() + 3, buffers.height() + 2);
        for (HeadlessSurface* window : {&direct, &copied, &larger}) {
            slot.install(window);
            presentFrame(buffers, slot);
            int width = 0;
            int height = 0;
            window->lastImage(width, height);
            EXPECT_EQ(width, buffers.width());
            EXPECT_EQ(height, buffers.height());
        }
        EXPECT_EQ(direct.windowRgb(), copied.windowRgb());
        // The frame's lower-left corner at the window's; the rest stays black.
        const std::vector<std::uint8_t> rgb = larger.windowRgb();
        const int top = buffers.height() + 2 - 1;
        for (int y = 0; y < buffers.height() + 2; ++y) {
            for (int x = 0; x < buffers.width() + 3; ++x) {
                const std::uint8_t* p =
                    rgb.data() + (static_cast<std::size_t>(top - y) * (buffers.width() + 3) + x) * 3;
                const bool inside = x < buffers.width() && y < buffers.height();
                const std::uint32_t colour = inside ? buffers.cells()[buffers.rowStart()[y] + x].colour : 0;
                ASSERT_EQ(p[0], static_cast<std::uint8_t>(colour >> 16)) << x << ',' << y;
                ASSERT_EQ(p[1], static_cast<std::uint8_t>(colour >> 8)) << x << ',' << y;
                ASSERT_EQ(p[2], static_cast<std::uint8_t>(colour)) << x << ',' << y;
            }
        }
    }
}

TEST_F(FrameTransferTest, transferWaitsForTheViewLock) {
    prepare(64, 64);
    std::atomic<bool> done{false};
    std::thread drawer;
    {
        const std::lock_guard lock(slot.lock);
        drawer = std::thread([&] {
            presentFrame(buffers, slot);
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(done.load());
        EXPECT_EQ(surface.transferCount(), 0);
    }
    drawer.join();
    EXPECT_EQ(surface.transferCount(), 1);
}

}  // namespace
}  // namespace prismet
