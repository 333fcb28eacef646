// The quantized direction table: its size, ring layout, poles and mapping.
#include "model/normal_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <thread>
#include <vector>

#include "render/shade_table.h"

namespace prismet {
namespace {

class NormalTableTest : public ::testing::Test {
protected:
    const NormalTable& table = normalTable();
};

// ringStart runs north from entry 0, the equator, to entry 33, the end of the northern half. The
// southern rings are stored downwards from entry 257, so ring -1 starts at ringStart[257] = 2686
// and ends at ringStart[256] = 2814. The total is 128 on the equator plus twice 2558, which is
// 5244.
TEST_F(NormalTableTest, resolution32HasTheRingLayout) {
    EXPECT_EQ(directionCount(), 5244);
    EXPECT_EQ(table.ringStart[0], 0);
    EXPECT_EQ(table.ringStart[1], 128);
    EXPECT_EQ(table.ringStart[33], 2686);
    EXPECT_EQ(table.ringStart[257], 2686);
    const int northern[] = {128, 128, 127, 126, 125, 123, 121, 119, 116, 113, 110, 107, 103, 99, 95, 91,
                            86,  82,  77,  72,  66,  61,  55,  49,  44,  38,  32,  25,  19,  13, 7,  1};
    for (int k = 1; k <= 32; ++k) {
        EXPECT_EQ(table.ringStart[k + 1] - table.ringStart[k], northern[k - 1]) << "ring " << k;
        // Southern ring -k ends where the next one further south starts.
        EXPECT_EQ(table.ringStart[257 - k] - table.ringStart[258 - k], northern[k - 1]) << "ring -" << k;
    }
}

TEST_F(NormalTableTest, mapsKnownDirections) {
    struct Case {
        Vec3f v;
        int index;
    };
    // Equator sectors are 360 / 128 = 2.8125 degrees wide and centred on their directions. 359.5
    // is within half a sector of 360, so it rounds to sector 128, which has to wrap to 0.
    const float az = static_cast<float>(359.5 * std::numbers::pi / 180.0);
    const Case cases[] = {
        {{1, 0, 0}, 0},
        {{-1, 0, 0}, 64},
        {{0, 1, 0}, 32},
        {{0, 0, 1}, 2685},
        {{0, 0, -1}, 5243},
        {{0, 0, 0}, 0},                        // a degenerate facet's zero normal
        {{std::cos(az), std::sin(az), 0}, 0},  // just below a full turn wraps to 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalIndexOf(c.v), c.index) << c.v[0] << " " << c.v[1] << " " << c.v[2];
    }
    // Each pole is the last index of its half. On the equator the opposite is half of the 128
    // sectors away.
    EXPECT_EQ(oppositeOf(2685), 5243);
    EXPECT_EQ(oppositeOf(0), 64);
}

TEST_F(NormalTableTest, everyDirectionMapsToItselfAndItsOppositeBack) {
    // Finds the ring by searching the index ranges: positive is north, negative south, and 0 is
    // left for the equator, which the loop doesn't test.
    auto ringOf = [this](int i) {
        int ring = 0;
        for (int k = 1; k <= 32; ++k) {
            if (i >= table.ringStart[k] && i < table.ringStart[k + 1]) ring = k;
            if (i >= table.ringStart[258 - k] && i < table.ringStart[257 - k]) ring = -k;
        }
        return ring;
    };
    for (int i = 0; i < directionCount(); ++i) {
        Vec3f d;
        direction(i, d);
        ASSERT_EQ(normalIndexOf(d), i);
        // Only the ring has to come back, not the index. A ring of 127 has no direction exactly
        // half a turn away (63.5 sectors), so going across twice may end on a neighbour.
        ASSERT_EQ(ringOf(oppositeOf(oppositeOf(i))), ringOf(i)) << i;
    }
}

// Which index comes back is left open. It only has to lie within the table, since callers may use
// it as a subscript.
TEST_F(NormalTableTest, nonFiniteVectorsGetAValidIndex) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Vec3f& v : {Vec3f{nan, 0, 0}, Vec3f{0, nan, 1}, Vec3f{inf, -inf, 0}, Vec3f{0, 0, nan}}) {
        const int i = normalIndexOf(v);
        EXPECT_GE(i, 0);
        EXPECT_LT(i, directionCount());
    }
}

TEST_F(NormalTableTest, shadeTableStartsAtZeroWithItsSlotsApart) {
    ShadeTable shades;
    shades.resize(directionCount());
    // One row more than there are directions.
    ASSERT_EQ(shades.size(), directionCount() + 1);
    shades.set(3, 10, 0x123456);
    EXPECT_EQ(shades.at(3, 10), 0x123456);
    // The same column in the next row stays 0, so rows don't overlap.
    EXPECT_EQ(shades.at(4, 10), 0);
    EXPECT_EQ(shades.row(3)[10], 0x123456);
    // Resizing to the size it already has must still clear the old shades.
    shades.resize(directionCount());
    EXPECT_EQ(shades.at(3, 10), 0);
}

// The values lie just outside the accepted range at both ends. The empty table has no directions
// array, so normalIndexOf must answer 0 without reading one.
TEST(NormalTableMaking, resolutionOutOfRangeGivesAnEmptyTable) {
    for (const int resolution : {0, -1, kMaxResolution + 1}) {
        const NormalTable t = makeNormalTable(resolution);
        EXPECT_EQ(t.resolution, 0) << resolution;
        EXPECT_EQ(t.directionCount, 0) << resolution;
        EXPECT_EQ(t.directions, nullptr) << resolution;
        EXPECT_EQ(normalIndexOf(t, {0, 0, 1}), 0) << resolution;
    }
}

// The shared table is one table, the same from every thread that asks first.
TEST(NormalTableMaking, sharedTableIsMadeOnceForEveryThread) {
    std::vector<const NormalTable*> seen(4, nullptr);
    {
        // A jthread joins when it is destroyed, so the end of this block waits for all four and
        // `seen` is complete afterwards. Each thread writes only its own element, and the vector
        // never grows, so the captured references stay valid.
        std::vector<std::jthread> threads;
        for (auto& s : seen) threads.emplace_back([&s] { s = &normalTable(); });
    }
    for (const NormalTable* t : seen) EXPECT_EQ(t, &normalTable());
    EXPECT_EQ(normalTable().resolution, kNormalResolution);
    // A second table built from scratch has to match the shared one exactly, floats included, so
    // the construction must be repeatable.
    const NormalTable same = makeNormalTable(kNormalResolution);
    ASSERT_EQ(same.directionCount, directionCount());
    for (int i = 0; i < same.directionCount; ++i) {
        Vec3f d;
        direction(i, d);
        ASSERT_EQ(d, same.directions[i]) << i;
        ASSERT_EQ(oppositeOf(i), same.opposite[i]) << i;
    }
}

}  // namespace
}  // namespace prismet
