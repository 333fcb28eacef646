// Tests of the frame buffers' size rule, allocation, row table, cleared state
// and the failure on allocation.
#include "display/frame_buffers.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cstdio>
#include <fstream>

namespace prismet {
namespace {

struct SizeCase {
    std::int32_t xLeft, yBottom, xRight, yTop;
    int width, height;
};

TEST(FrameBuffers, sizeRulePadsToMultiplesOf32AndLimitsHeight) {
    const SizeCase cases[] = {
        {0, 0, 640, 480, 672, 512},
        {0, 0, 0, 0, 32, 32},
        {0, 0, 1, 1, 32, 32},
        {0, 0, 670, 10, 672, 32},
        {0, 0, 671, 30, 704, 32},
        {0, 0, 31, 31, 64, 64},
        {100, 50, 740, 530, 672, 512},
        {0, 0, 10, 1246, 32, 1248},
        {0, 0, 10, 1247, 32, 1280},
        // Up to 1280 rows the height stops at 1280, as it always did; taller
        // windows get the padded height up to the largest window's.
        {0, 0, 10, 1279, 32, 1280},
        {0, 0, 10, 1280, 32, 1280},
        {0, 0, 10, 1281, 32, 1312},
        {0, 0, 10, 5000, 32, 5024},
        {0, 0, 3000, 2000, 3008, 2016},
        {0, 100, 10, 2100, 32, 2016},
        {0, 0, 10, 16383, 32, 16416},
        {0, 0, 10, 16384, 32, 16416},
        {0, 0, 10, 16385, 32, 16416},
        {0, 0, 10, 100000, 32, 16416},
        {0, INT_MIN, 10, INT_MAX, 32, 16416},
        // A rectangle turned inside out counts as empty instead of giving no buffer at all.
        {640, 480, 0, 0, 32, 32},
        {0, 0, -1000, -1000, 32, 32},
    };
    FrameBuffers buffers;
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xLeft << ',' << c.yBottom << ',' << c.xRight << ',' << c.yTop);
        ASSERT_EQ(buffers.prepare(c.xLeft, c.yBottom, c.xRight, c.yTop), BufferFailure::none);
        EXPECT_EQ(buffers.width(), c.width);
        EXPECT_EQ(buffers.height(), c.height);
        EXPECT_EQ(buffers.bitmapBytes(), 3u * c.width * (c.height + 2) + 4);
        EXPECT_EQ(buffers.depthBytes(), (c.width + 1u) * c.height * 8 + 4);
        EXPECT_EQ(buffers.rowStart()[c.height], c.height * c.width);
    }
}

TEST(FrameBuffers, window640x480TakesTheStatedBytes) {
    FrameBuffers buffers;
    ASSERT_EQ(buffers.prepare(0, 0, 640, 480), BufferFailure::none);
    EXPECT_EQ(buffers.bitmapBytes(), 1036228u);
    EXPECT_EQ(buffers.depthBytes(), 2756612u);
}

TEST(FrameBuffers, rowTableRewritesOnlyTheRowsOfTheCurrentSize) {
    FrameBuffers buffers;
    ASSERT_EQ(buffers.prepare(0, 0, 100, 200), BufferFailure::none);  // 128 x 224
    for (int r = 0; r <= 224; ++r) ASSERT_EQ(buffers.rowStart()[r], r * 128) << r;
    ASSERT_EQ(buffers.prepare(0, 0, 300, 40), BufferFailure::none);  // 320 x 64
    for (int r = 0; r <= 64; ++r) ASSERT_EQ(buffers.rowStart()[r], r * 320) << r;
    EXPECT_EQ(buffers.rowStart()[65], 65 * 128);
}

TEST(FrameBuffers, everyUsedCellIsClearedAgainAtTheSameSize) {
    FrameBuffers buffers;
    ASSERT_EQ(buffers.prepare(0, 0, 640, 480), BufferFailure::none);
    DepthCell* const first = buffers.cells();
    for (int i = 0; i < buffers.width() * buffers.height(); ++i)
        first[i] = {static_cast<float>(i), 0x00ABCDEFu};
    // Same padded size: the blocks are reused.
    ASSERT_EQ(buffers.prepare(10, 5, 660, 495), BufferFailure::none);
    EXPECT_EQ(buffers.cells(), first);
    for (int i = 0; i < buffers.width() * buffers.height(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(first[i].depth), 0xE258D727u) << i;
        ASSERT_EQ(first[i].colour, 0x00646464u) << i;
    }
}

TEST(FrameBuffers, releaseLeavesNoBuffers) {
    FrameBuffers buffers;
    ASSERT_EQ(buffers.prepare(0, 0, 64, 64), BufferFailure::none);
    buffers.release();
    EXPECT_EQ(buffers.cells(), nullptr);
    EXPECT_EQ(buffers.bitmap(), nullptr);
    EXPECT_EQ(buffers.width(), 0);
    EXPECT_EQ(buffers.height(), 0);
    EXPECT_EQ(buffers.bitmapBytes() + buffers.depthBytes(), 0u);
}

// Each instance keeps its own size and cells.
TEST(FrameBuffers, instancesAreIndependent) {
    FrameBuffers small;
    FrameBuffers large;
    ASSERT_EQ(small.prepare(0, 0, 10, 10), BufferFailure::none);
    ASSERT_EQ(large.prepare(0, 0, 300, 200), BufferFailure::none);
    small.cells()[0].colour = 0x00ABCDEFu;
    EXPECT_EQ(small.width(), 32);
    EXPECT_EQ(large.width(), 320);
    EXPECT_EQ(small.rowStart()[1], 32);
    EXPECT_EQ(large.rowStart()[1], 320);
    EXPECT_EQ(large.cells()[0].colour, kClearedColour);
    large.release();
    EXPECT_EQ(small.cells()[0].colour, 0x00ABCDEFu);
}

// A width whose cells a 32-bit cell number cannot reach cannot be drawn into:
// it fails as the image's allocation does, and leaves no buffers behind.
TEST(FrameBuffers, unaddressableWidthIsTheImageAllocationFailure) {
    FrameBuffers buffers;
    ASSERT_EQ(buffers.prepare(0, 0, 64, 64), BufferFailure::none);
    EXPECT_EQ(buffers.prepare(INT_MIN, 0, INT_MAX, 480), BufferFailure::frameBitmap);
    EXPECT_EQ(buffers.cells(), nullptr);
    EXPECT_EQ(buffers.bitmap(), nullptr);
    EXPECT_EQ(buffers.width(), 0);
    // The same buffers can be prepared again afterwards.
    EXPECT_EQ(buffers.prepare(0, 0, 64, 64), BufferFailure::none);
    EXPECT_EQ(buffers.width(), 96);
}

// Real allocation failures, forced by an address-space limit in a child
// process: the result names the buffer that failed and no buffer is left.
// The sanitizer runtime cannot live under such a limit, so these run only in
// plain builds.
std::size_t addressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void prepareUnderLimit(std::int32_t windowWidth) {
    FrameBuffers buffers;
    const rlim_t limit = addressSpaceInUse() + (std::size_t{128} << 20);
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_AS, &r);
    const BufferFailure failure = buffers.prepare(0, 0, windowWidth, 1280);  // 1280 rows
    const bool released = buffers.cells() == nullptr && buffers.bitmap() == nullptr && buffers.width() == 0;
    std::fprintf(stderr, "result %d%s\n", static_cast<int>(failure), released ? " released" : "");
    std::_Exit(0);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(FrameBuffersDeathTest, outOfMemoryNamesTheBufferThatFailed) {
    if (kSanitized) GTEST_SKIP() << "needs an address-space limit";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 256 MB for the image: it fails first.
    EXPECT_EXIT(prepareUnderLimit(66560), testing::ExitedWithCode(0), "result 148 released");
    // 64 MB for the image, 171 MB for the depth cells: only the second fails.
    EXPECT_EXIT(prepareUnderLimit(16640), testing::ExitedWithCode(0), "result 1399 released");
    // Both fit.
    EXPECT_EXIT(prepareUnderLimit(4000), testing::ExitedWithCode(0), "result 0\n");
}

}  // namespace
}  // namespace prismet
