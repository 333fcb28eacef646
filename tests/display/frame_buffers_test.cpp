// Tests of the frame buffers' size rule, allocation, row table, cleared state
// and the fatal end on allocation failure.
#include "display/frame_buffers.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cstdio>
#include <fstream>

#include "app/process_end.h"
#include "platform/message_service.h"

namespace prismet {
namespace {

struct ProcessEnded {
    int status;
};

[[noreturn]] void throwProcessEnded(int status) { throw ProcessEnded{status}; }

// Every test runs with a handler that turns the end of the process into an
// exception, so an unexpected fatal end fails the test instead of the program.
class FrameBuffersTest : public ::testing::Test {
protected:
    void SetUp() override {
        releaseFrameBuffers();
        previous_ = setProcessEndHandler(throwProcessEnded);
    }
    void TearDown() override {
        setProcessEndHandler(previous_);
        releaseFrameBuffers();
    }

private:
    ProcessEndHandler previous_ = nullptr;
};

struct SizeCase {
    std::int32_t xLeft, yBottom, xRight, yTop;
    int width, height;
};

TEST_F(FrameBuffersTest, sizeRulePadsToMultiplesOf32AndLimitsHeight) {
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
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xLeft << ',' << c.yBottom << ',' << c.xRight << ',' << c.yTop);
        prepareFrameBuffers(c.xLeft, c.yBottom, c.xRight, c.yTop);
        EXPECT_EQ(bufferWidth, c.width);
        EXPECT_EQ(bufferHeight, c.height);
        EXPECT_EQ(frameBitmapBytes, 3u * c.width * (c.height + 2) + 4);
        EXPECT_EQ(depthBufferBytes, (c.width + 1u) * c.height * 8 + 4);
        EXPECT_EQ(rowStartTable[static_cast<std::size_t>(c.height)], c.height * c.width);
    }
}

TEST_F(FrameBuffersTest, window640x480TakesTheStatedBytes) {
    prepareFrameBuffers(0, 0, 640, 480);
    EXPECT_EQ(frameBitmapBytes, 1036228u);
    EXPECT_EQ(depthBufferBytes, 2756612u);
}

TEST_F(FrameBuffersTest, rowTableRewritesOnlyTheRowsOfTheCurrentSize) {
    prepareFrameBuffers(0, 0, 100, 200);  // 128 x 224
    for (int r = 0; r <= 224; ++r) ASSERT_EQ(rowStartTable[r], r * 128) << r;
    prepareFrameBuffers(0, 0, 300, 40);  // 320 x 64
    for (int r = 0; r <= 64; ++r) ASSERT_EQ(rowStartTable[r], r * 320) << r;
    EXPECT_EQ(rowStartTable[65], 65 * 128);
}

TEST_F(FrameBuffersTest, everyUsedCellIsClearedAgainAtTheSameSize) {
    prepareFrameBuffers(0, 0, 640, 480);
    const DepthCell* first = depthBuffer;
    for (int i = 0; i < bufferWidth * bufferHeight; ++i)
        depthBuffer[i] = {static_cast<float>(i), 0x00ABCDEFu};
    prepareFrameBuffers(10, 5, 660, 495);  // same padded size: the blocks are reused
    EXPECT_EQ(depthBuffer, first);
    for (int i = 0; i < bufferWidth * bufferHeight; ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(depthBuffer[i].depth), 0xE258D727u) << i;
        ASSERT_EQ(depthBuffer[i].colour, 0x00646464u) << i;
    }
}

TEST_F(FrameBuffersTest, releaseLeavesNoBuffers) {
    prepareFrameBuffers(0, 0, 64, 64);
    releaseFrameBuffers();
    EXPECT_EQ(depthBuffer, nullptr);
    EXPECT_EQ(frameBitmap, nullptr);
    EXPECT_EQ(bufferWidth, 0);
    EXPECT_EQ(bufferHeight, 0);
}

// A width whose cells a 32-bit cell number cannot reach cannot be drawn into:
// it fails as the image's allocation does.
TEST_F(FrameBuffersTest, unaddressableWidthIsTheFatalImageAllocationFailure) {
    RecordingMessageService messages;
    const ScopedMessageService scoped(messages);
    try {
        prepareFrameBuffers(INT_MIN, 0, INT_MAX, 480);
        FAIL() << "the process was not ended";
    } catch (const ProcessEnded& ended) {
        EXPECT_EQ(ended.status, 1);
    }
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "Error #64 in 148 (1) ");
    EXPECT_EQ(depthBuffer, nullptr);
    EXPECT_EQ(bufferWidth, 0);
}

// Real allocation failures, forced by an address-space limit in a child
// process: the report names the buffer and the process ends with status 1.
// The sanitizer runtime cannot live under such a limit, so these run only in
// plain builds.
std::size_t addressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void prepareUnderLimit(std::int32_t windowWidth) {
    const rlim_t limit = addressSpaceInUse() + (std::size_t{128} << 20);
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_AS, &r);
    prepareFrameBuffers(0, 0, windowWidth, 1280);  // 1280 rows
    std::fprintf(stderr, "prepared\n");
    std::_Exit(0);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(FrameBuffersDeathTest, outOfMemoryEndsTheProcessWithTheBuffersLocation) {
    if (kSanitized) GTEST_SKIP() << "needs an address-space limit";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 256 MB for the image: it fails first.
    EXPECT_EXIT(prepareUnderLimit(66560), testing::ExitedWithCode(1), "Error #64 in 148 \\(1\\) ");
    // 64 MB for the image, 171 MB for the depth cells: only the second fails.
    EXPECT_EXIT(prepareUnderLimit(16640), testing::ExitedWithCode(1), "Error #64 in 1399 \\(1\\) ");
    // Both fit.
    EXPECT_EXIT(prepareUnderLimit(4000), testing::ExitedWithCode(0), "prepared");
}

}  // namespace
}  // namespace prismet
