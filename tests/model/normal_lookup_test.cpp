// lookupNormalIndex gives normalIndexOf's index for every vector: random unit
// vectors, vectors on and next to every ring and sector boundary, and odd
// ones (zero, signed zeros, not unit, not finite).
#include "model/normal_lookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "model/normal_table.h"

namespace prismet {
namespace {

// Each test runs once per resolution. SetUp builds the table and a lookup from that same table,
// and the tests then ask both for the same vectors, with the table's own answer as the reference.
class LookupNormalIndex : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        table_ = makeNormalTable(GetParam());
        // A resolution that makeNormalTable refuses comes back as 0, and an empty table answers 0
        // for every vector. Without this check the comparisons could then pass without testing
        // anything.
        ASSERT_EQ(table_.resolution, GetParam());
        lookup_ = makeNormalLookup(table_);
    }

    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's loop
    // goes on and reports further mismatches too.
    void expectSame(const Vec3f& v) const {
        ASSERT_EQ(lookupNormalIndex(lookup_, v), normalIndexOf(table_, v))
            << v[0] << " " << v[1] << " " << v[2];
    }

    // v and its neighbours a few float steps away in every component.
    void expectSameAround(const Vec3f& v) const {
        // One component moves while the other two stay fixed: 4 steps up and 4 down on 3 axes,
        // plus v itself, makes 25 comparisons.
        for (int a = 0; a < 3; ++a) {
            Vec3f w = v;
            for (int step = 0; step < 4; ++step) {
                w[a] = std::nextafter(w[a], 2.0f);
                expectSame(w);
            }
            // Back to v, or the downward steps would only retrace the upward ones.
            w = v;
            for (int step = 0; step < 4; ++step) {
                w[a] = std::nextafter(w[a], -2.0f);
                expectSame(w);
            }
        }
        expectSame(v);
    }

    NormalTable table_;
    NormalLookup lookup_;
};

TEST_P(LookupNormalIndex, equalsNormalIndexOfForRandomVectors) {
    // The seed is the resolution, so a failing vector turns up again on the next run.
    std::mt19937 random(GetParam());
    std::normal_distribution<double> gauss;
    for (int i = 0; i < 300000; ++i) {
        const double x = gauss(random), y = gauss(random), z = gauss(random);
        // Three independent normal deviates divided by their length are spread evenly over the
        // sphere. The rounding to float comes last, so the vectors are unit only to float
        // precision.
        const double length = std::sqrt(x * x + y * y + z * z);
        expectSame({float(x / length), float(y / length), float(z / length)});
    }
}

TEST_P(LookupNormalIndex, equalsNormalIndexOfAtBoundaries) {
    const NormalTable& t = table_;
    const double pi = std::numbers::pi;
    for (int m = 0; m <= t.resolution; ++m) {
        // Elevations on ring m's centre and on the boundary above it.
        for (const double e : {m * t.step, (m + 0.5) * t.step}) {
            const int n = t.ringSize[m];
            for (int j = 0; j < n; ++j) {
                // The middle of sector j and its edge towards the next one: with n = 4 and j = 1,
                // 90 and 135 degrees.
                for (const double a : {j * 2 * pi / n, (j + 0.5) * 2 * pi / n}) {
                    // On the equator, where e is 0, the negative sign yields z = -0.0f, so signed
                    // zeros are covered here as well.
                    for (const double sign : {1.0, -1.0}) {
                        const double rho = std::cos(e);
                        expectSameAround(
                            {float(rho * std::cos(a)), float(rho * std::sin(a)), float(sign * std::sin(e))});
                    }
                }
            }
        }
    }
    // Here the expected index is known without normalIndexOf: a table direction must find itself.
    for (int i = 0; i < t.directionCount; ++i) ASSERT_EQ(lookupNormalIndex(lookup_, t.directions[i]), i);
}

TEST_P(LookupNormalIndex, equalsNormalIndexOfForOddVectors) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Signed zeros compare equal to 0 yet can change an angle: atan2(0, -0.0) is pi, while
    // atan2(0, 0) is 0. The z of -1.0000001f lies just outside the domain of asin, and 1e-40f is
    // subnormal.
    const std::vector<Vec3f> odd{{0, 0, 0},      {-0.0f, 0, 0},   {0, -0.0f, 0},  {-0.0f, -0.0f, 0},
                                 {-0.0f, 0, 1},  {0, 0, -1},      {-1, 0, 0},     {-1, -0.0f, 0},
                                 {0, 1, 0},      {0, -1, 0},      {1e-30f, 0, 0}, {-1e-30f, -1e-30f, 0.5f},
                                 {3, 4, 0},      {0.1f, 0.1f, 0}, {0, 0, 2},      {0, 0, -1.0000001f},
                                 {1e-40f, 1, 0}, {nan, 0, 0},     {0, 0, inf},    {-inf, 0, 0},
                                 {2, 0, 1.5f},   {1, 1, 1}};
    for (const Vec3f& v : odd) expectSame(v);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, LookupNormalIndex, ::testing::Values(32, 1, 2, 7, 128));

TEST(LookupNormalIndexWithoutTable, givesZero) {
    const NormalTable empty = makeNormalTable(0);
    const NormalLookup lookup = makeNormalLookup(empty);
    EXPECT_EQ(lookupNormalIndex(lookup, {0, 0, 1}), 0);
    EXPECT_EQ(lookupNormalIndex(lookup, {0.6f, -0.8f, 0}), 0);
}

// Tables of other resolutions are values of their own: making one leaves the
// shared table, and lookups made from it, as they were.
TEST(LookupNormalIndexWithoutTable, otherTablesLeaveTheSharedOneAlone) {
    // Made before the coarse table, so that anything makeNormalTable(2) changed in shared state
    // would show in the checks below.
    const NormalLookup shared = makeNormalLookup();
    const NormalTable coarse = makeNormalTable(2);
    EXPECT_EQ(directionCount(), 5244);
    EXPECT_EQ(shared.resolution, kNormalResolution);
    EXPECT_EQ(lookupNormalIndex(shared, {0, 0, -1}), normalIndexOf({0, 0, -1}));
    EXPECT_LT(normalIndexOf(coarse, {0, 0, -1}), coarse.directionCount);
}

}  // namespace
}  // namespace prismet
