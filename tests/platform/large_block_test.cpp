// Large blocks: zeroed, aligned and usable to their last byte at every size
// around the large-page boundary.
#include "platform/large_block.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Each size goes through the full cycle of allocate, read, overwrite and release, and the reads
// for zero must come before the memset. The 4093-byte stride is shorter than a 4 KiB page, so no
// page is skipped. The last byte is read separately because the stride seldom lands on it.
TEST(LargeBlock, ZeroedAlignedAndWritableToTheEnd) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    for (const std::size_t bytes :
         {std::size_t{1}, std::size_t{4096}, 2 * kMiB - 1, 2 * kMiB, 2 * kMiB + 1, 7 * kMiB + 3}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<std::uint8_t*>(prismet::allocateLargeBlock(bytes));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u);
        for (std::size_t i = 0; i < bytes; i += 4093) ASSERT_EQ(block[i], 0) << i;
        EXPECT_EQ(block[bytes - 1], 0);
        std::memset(block, 0xA5, bytes);
        EXPECT_EQ(block[bytes - 1], 0xA5);
        prismet::releaseLargeBlock(block, bytes);
    }
}

TEST(LargeBlock, NothingForZeroBytesOrAnImpossibleSize) {
    EXPECT_EQ(prismet::allocateLargeBlock(0), nullptr);
    // Rounding this size up to a 2 MiB multiple would wrap past SIZE_MAX.
    EXPECT_EQ(prismet::allocateLargeBlock(SIZE_MAX - 4096), nullptr);
    prismet::releaseLargeBlock(nullptr, 0);
}

}  // namespace
