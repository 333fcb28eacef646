// sortKeyOf and sortCorners: float order with -0.0 equal to 0.0 and NaN last,
// checked against std::stable_sort on the floats themselves.
#include "model/corner_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace prismet {
namespace {

// Checks sortKeyOf on chosen floats and sortCorners on random and structured lists. Coordinates
// are held as the 32-bit patterns of floats, so bitsOf makes patterns from test values and
// compareFloats turns them back to compare them. positionLess builds the reference order from
// those comparisons; expectSortedLikeReference sorts one copy with it, another with sortCorners,
// and compares the two entry by entry. The keys within a list are all distinct, so a sort that
// swaps entries with equal positions is caught too.
std::uint32_t bitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

// -1, 0 or 1 as the floats compare, a NaN after everything and equal to NaN.
int compareFloats(std::uint32_t a, std::uint32_t b) {
    const float fa = std::bit_cast<float>(a);
    const float fb = std::bit_cast<float>(b);
    // Comparisons with a NaN are false, so without this branch a NaN would tie with every number
    // and positionLess would break the strict weak ordering std::stable_sort needs.
    if (std::isnan(fa) || std::isnan(fb))
        return std::isnan(fa) == std::isnan(fb) ? 0 : (std::isnan(fa) ? 1 : -1);
    return fa < fb ? -1 : (fb < fa ? 1 : 0);
}

bool positionLess(const CornerEntry& a, const CornerEntry& b) {
    if (const int c = compareFloats(a.x, b.x); c != 0) return c < 0;
    if (const int c = compareFloats(a.y, b.y); c != 0) return c < 0;
    return compareFloats(a.z, b.z) < 0;
}

TEST(SortKeyOf, followsFloatOrder) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float big = std::numeric_limits<float>::max();
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    const std::vector<float> ascending{-inf, -big, -1.5f, -1.0f, -tiny, 0.0f, tiny, 1.0f, 1.5f, big, inf};
    for (std::size_t i = 1; i < ascending.size(); ++i) {
        EXPECT_LT(sortKeyOf(bitsOf(ascending[i - 1])), sortKeyOf(bitsOf(ascending[i]))) << ascending[i];
    }
    EXPECT_EQ(sortKeyOf(bitsOf(-0.0f)), sortKeyOf(bitsOf(0.0f)));
    // NaNs of both signs and with different payloads must all collapse to the one top key.
    for (const std::uint32_t nan : {0x7FC00000u, 0xFFC00000u, 0x7F800001u, 0xFFFFFFFFu}) {
        EXPECT_EQ(sortKeyOf(nan), 0xFFFFFFFFu);
        EXPECT_GT(sortKeyOf(nan), sortKeyOf(bitsOf(inf)));
    }
}

// Coordinates from a small pool of awkward values, so that equal and
// nearly equal keys are common.
std::vector<CornerEntry> randomEntries(std::mt19937& random, std::size_t count) {
    const std::vector<std::uint32_t> pool{bitsOf(-0.0f),  bitsOf(0.0f),  bitsOf(1.0f),    bitsOf(-1.0f),
                                          bitsOf(1e-40f), bitsOf(3e38f), 0x7F800000u,     0xFF800000u,
                                          0x7FC00000u,    0xFFC00001u,   bitsOf(1.0001f), bitsOf(-65536.5f)};
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<std::uint32_t> any;
    std::vector<CornerEntry> entries(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // One draw in twelve gives 32 random bits, which may form any float or a NaN; the others
        // pick again from the pool.
        auto coordinate = [&] { return pick(random) == 0 ? any(random) : pool[pick(random)]; };
        entries[i] = {coordinate(), coordinate(), coordinate(), i};
    }
    return entries;
}

void expectSortedLikeReference(std::vector<CornerEntry> entries) {
    std::vector<CornerEntry> want = entries;
    std::stable_sort(want.begin(), want.end(), positionLess);
    std::vector<CornerEntry> scratch(entries.size());
    // The sorted list is read through the returned pointer; the test does not assume which of the
    // two buffers holds it.
    const CornerEntry* got = sortCorners(entries.data(), scratch.data(), entries.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got[i].key, want[i].key) << "at " << i;
        // These compare bit patterns, not floats: a -0.0 that came back as 0.0 would fail,
        // although the two sort as equal.
        ASSERT_EQ(got[i].x, want[i].x);
        ASSERT_EQ(got[i].y, want[i].y);
        ASSERT_EQ(got[i].z, want[i].z);
    }
}

TEST(SortCorners, matchesStableSortOnFloats) {
    std::mt19937 random(7);
    for (const std::size_t count : {0, 1, 2, 3, 100, 5000, 200000}) {
        expectSortedLikeReference(randomEntries(random, count));
    }
}

// Orders that defeat a quicksort with a middle pivot cost a radix sort
// nothing; the result must still be sorted.
TEST(SortCorners, sortsStructuredOrders) {
    constexpr std::uint32_t kCount = 300000;
    std::vector<CornerEntry> ascending(kCount);
    for (std::uint32_t i = 0; i < kCount; ++i)
        ascending[i] = {bitsOf(float(i) - 1e5f), bitsOf(float(i % 7)), 0, i};
    std::vector<CornerEntry> descending(ascending.rbegin(), ascending.rend());
    std::vector<CornerEntry> organPipe(kCount);
    // Even positions climb, then odd ones descend: 0, 2, ... 299998, 299999, ... 3, 1. Each
    // ascending entry is used once.
    for (std::uint32_t i = 0; i < kCount; ++i)
        organPipe[i] = ascending[i < kCount / 2 ? 2 * i : 2 * (kCount - i) - 1];
    // With every position equal, the expected result is the input order, so this list tests
    // stability alone.
    std::vector<CornerEntry> allEqual(kCount, CornerEntry{bitsOf(2.0f), bitsOf(-0.0f), bitsOf(5.0f), 0});
    for (std::uint32_t i = 0; i < kCount; ++i) allEqual[i].key = i;
    for (const auto& entries : {ascending, descending, organPipe, allEqual})
        expectSortedLikeReference(entries);
}

}  // namespace
}  // namespace prismet
