// Tests of the triangle filler: row rules, rounding, tie blending, the
// clipped path and its spans.
#include "render/triangle_filler.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "filler_reference.h"
#include "raster_fixture.h"
#include "render/raster_math.h"
#include "render/triangle_clipped.h"

namespace prismet {
namespace {

constexpr std::uint32_t kRed = 0x00FF0000u;
constexpr std::uint32_t kBlue = 0x000000FFu;
constexpr std::uint32_t kGreen = 0x0000FF00u;

using FillerTest = RasterTest;

TEST_F(FillerTest, cornersOnOneRowOrOneColumnDrawNothing) {
    const std::vector<std::array<Vec3f, 3>> cases = {
        {{{0.2f, 5.0f, 1}, {9.4f, 5.3f, 1}, {4.0f, 5.4f, 1}}},        // all rows round to 5
        {{{3.2f, 1.0f, 1}, {2.9f, 7.0f, 1}, {3.4f, 12.0f, 1}}},       // all columns round to 3
        {{{2.5f, 1.0f, 1}, {1.5f, 9.0f, 1}, {2.4f, 20.0f, 1}}},       // 2.5 and 1.5 both round to 2
        {{{10.0f, -9.0f, 1}, {30.0f, -2.0f, 1}, {20.0f, -0.6f, 1}}},  // below the buffer
    };
    for (const auto& c : cases) {
        fill(c[0], c[1], c[2], kRed);
        EXPECT_TRUE(painted().empty()) << c[0][0] << ',' << c[0][1];
    }
}

struct RowCase {
    const char* name;
    std::array<Vec3f, 3> corners;
    std::map<int, std::pair<int, int>> rows;  // row -> first, last column
    bool allRows;                             // the listed rows are all that is drawn
};

TEST_F(FillerTest, rowRulesOfTheFastPath) {
    const RowCase cases[] = {
        {"middle on the top row",
         {{{2, 10, 1}, {6, 10.2f, 1}, {4, 11, 1}}},
         {{10, {2, 6}}, {11, {4, 4}}},
         true},
        {"middle on the bottom row",
         {{{2, 10, 1}, {6, 10.8f, 1}, {4, 11, 1}}},
         {{10, {2, 2}}, {11, {4, 6}}},
         true},
        {"flat top", {{{10, 20, 1}, {20, 20, 1}, {15, 30, 1}}}, {{20, {10, 20}}}, false},
        {"lower middle", {{{10, 20, 1}, {20, 25, 1}, {12, 30, 1}}}, {{20, {10, 10}}}, false},
        {"halves to even", {{{2.5f, 10, 1}, {3.5f, 10, 1}, {2.5f, 12, 1}}}, {{10, {2, 4}}}, false},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        prepareWindow(100, 60);
        fill(c.corners[0], c.corners[1], c.corners[2], kRed);
        const auto spans = paintedRows();
        for (const auto& [row, span] : c.rows) {
            ASSERT_TRUE(spans.contains(row)) << "row " << row;
            EXPECT_EQ(spans.at(row), span) << "row " << row;
        }
        if (c.allRows) {
            EXPECT_EQ(spans.size(), c.rows.size());
        }
    }
}

TEST_F(FillerTest, cornersAreLeftSortedByRowForTheCaller) {
    Vec3f a{5, 30, 1};
    Vec3f b{40, 10, 1};
    Vec3f c{20, 10, 1};
    TriangleCorners corners{&a, &b, &c};
    fillTriangle(target(), corners, kRed);
    // Equal rows keep the order the strict comparisons leave them in.
    EXPECT_EQ(corners, (TriangleCorners{&b, &c, &a}));
}

// Each triangle alone gives its coverage; drawn together at one depth, the
// cells they share take the channel average, and a third averages again.
TEST_F(FillerTest, sharedEdgeAtEqualDepthBlends) {
    const std::array<Vec3f, 3> first = {{{10, 10, 5}, {40, 10, 5}, {10, 40, 5}}};
    const std::array<Vec3f, 3> second = {{{40, 10, 5}, {40, 40, 5}, {10, 40, 5}}};
    const std::array<Vec3f, 3> third = {{{40, 10, 5}, {10, 40, 5}, {30, 35, 5}}};
    auto coverageOf = [&](const std::array<Vec3f, 3>& t) {
        prepareWindow(100, 60);
        fill(t[0], t[1], t[2], kRed);
        return painted();
    };
    const Coverage a = coverageOf(first);
    const Coverage b = coverageOf(second);
    const Coverage c = coverageOf(third);

    prepareWindow(100, 60);
    fill(first[0], first[1], first[2], kRed);
    fill(second[0], second[1], second[2], kBlue);
    fill(third[0], third[1], third[2], kGreen);
    int shared = 0;
    for (const Cell& cell : a) {
        if (!b.contains(cell)) continue;
        ++shared;
        const std::uint32_t expected = c.contains(cell) ? 0x003F7F3Fu : 0x007F007Fu;
        EXPECT_EQ(at(cell.first, cell.second).colour, expected) << cell.first << ',' << cell.second;
    }
    EXPECT_GT(shared, 20);
}

TEST_F(FillerTest, fastPathLeavesSlightlyFartherPixelsAlone) {
    depthTolerance = 0.01f;
    for (int x = 0; x < width(); ++x) at(x, 12) = {1.0f, kBlue};
    fill({5, 10, 0.995f}, {30, 10, 0.995f}, {5, 14, 0.995f}, kRed);
    for (int x = 0; x < width(); ++x) ASSERT_EQ(at(x, 12).colour, kBlue) << x;
}

// Triangles inside the buffer without a lower half, whose edge steps are exact
// in single precision: there the two paths agree pixel for pixel.
TEST_F(FillerTest, fastAndClippedPathsCoverTheSameCellsWithoutALowerHalf) {
    const std::vector<std::array<Vec3f, 3>> cases = {
        {{{20, 10, 3}, {40, 30, 3}, {10, 30, 3}}},
        {{{50, 5, 3}, {66, 21, 3}, {42, 21, 3}}},
        {{{30, 40, 3}, {10, 48, 3}, {34, 48, 3}}},
    };
    for (const auto& t : cases) {
        prepareWindow(100, 60);
        fill(t[0], t[1], t[2], kRed);
        const Coverage fast = painted();
        prepareWindow(100, 60);
        fillTriangleClipped(target(), t[0], t[1], t[2], nearestInRange(t[0][1]), nearestInRange(t[1][1]),
                            nearestInRange(t[2][1]), kRed);
        EXPECT_EQ(painted(), fast) << t[0][0] << ',' << t[0][1];
        EXPECT_GT(fast.size(), 100u);
    }
}

TEST_F(FillerTest, rowsBelowTheBufferAreSteppedNotDrawn) {
    fill({10, -3, 1}, {30, 10, 1}, {5, 20, 1}, kRed);
    const auto spans = paintedRows();
    ASSERT_EQ(spans.size(), 21u);
    EXPECT_EQ(spans.begin()->first, 0);
    EXPECT_EQ(spans.rbegin()->first, 20);
    // Row 0 lies between the long edge (x = 9.3) and the upper short edge (x = 14.6).
    EXPECT_NEAR(spans.at(0).first, 9, 1);
    EXPECT_NEAR(spans.at(0).second, 15, 1);
}

// The lower half's short edge starts half a pixel right of the middle corner:
// a vertical edge at x = 11 ends its rows at column 12 (11.5 rounds to even).
TEST_F(FillerTest, clippedLowerHalfIsShiftedHalfAPixel) {
    fill({-5, 10, 1}, {11, 20, 1}, {11, 30, 1}, kRed);
    const auto spans = paintedRows();
    ASSERT_EQ(spans.size(), 18u);  // rows 10 to 12 lie left of column 0
    EXPECT_EQ(spans.at(19).second, 9);
    for (int row = 20; row <= 30; ++row) EXPECT_EQ(spans.at(row).second, 12) << row;
}

TEST_F(FillerTest, topRowWithTheOtherCornersBeyondTheBuffer) {
    prepareWindow(20, 20);  // 32 rows
    fill({5, 31.0f, 1}, {20, 32.6f, 1}, {10, 35.1f, 1}, kRed);
    EXPECT_TRUE(painted().empty());
    fill({5, 30.0f, 1}, {20, 32.6f, 1}, {10, 35.1f, 1}, kRed);
    const auto spans = paintedRows();
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_TRUE(spans.contains(30));
    EXPECT_TRUE(spans.contains(31));
}

// A triangle inside the buffer from (1, 1) along the bottom to (right, 1) and
// up to (1, top): rows and spans beyond the reciprocal table's 1023, up to
// the tallest buffer, take the fast path's tables.
TEST_F(FillerTest, tallestAndWidestBufferIsCoveredByTheTables) {
    struct Case {
        int windowWidth, windowHeight, right, top;
    };
    for (const Case c : {Case{1100, 2000, 1100, 1278}, Case{1100, 2000, 1100, 2014},
                         Case{40, kMaxWindowHeight, 40, kMaxBufferHeight - 2}}) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << 'x' << c.windowHeight << " top " << c.top);
        prepareWindow(c.windowWidth, c.windowHeight);
        fill({1, 1, 1}, {static_cast<float>(c.right), 1, 1}, {1, static_cast<float>(c.top), 1}, kRed);
        const auto spans = paintedRows();
        ASSERT_EQ(spans.size(), static_cast<std::size_t>(c.top));
        EXPECT_EQ(spans.at(1), std::make_pair(1, c.right));
        EXPECT_EQ(spans.at(c.top), std::make_pair(1, 1));
        EXPECT_NEAR(spans.at(c.top / 2).second, c.right / 2, 1);
    }
}

TEST_F(FillerTest, clippedSpanStartsWithTheDepthAtColumnZero) {
    prepareWindow(20, 20);  // 32 columns
    fillSpanClipped(target(), -5, 40, rowStart(3), 0.0f, 45.0f, kRed);
    for (int x = 0; x < 31; ++x) {
        EXPECT_EQ(at(x, 3).depth, 5.0f + x) << x;
        EXPECT_EQ(at(x, 3).colour, kRed) << x;
    }
    // The clipped last column takes the depth reached there, not the right end's.
    EXPECT_EQ(at(31, 3).depth, 36.0f);
    EXPECT_EQ(countWithColour(kRed), 32u);
}

struct ToleranceCase {
    float z;
    std::uint32_t colour;
    float expectedDepth;
    std::uint32_t expectedColour;
};

TEST_F(FillerTest, clippedSpansBlendWithinTheTolerance) {
    depthTolerance = 0.01f;
    const std::uint32_t mixed = 0x007F007Fu;
    const ToleranceCase cases[] = {
        {1.5f, kRed, 1.5f, kRed},   {1.0f, kRed, 1.0f, mixed},    {0.995f, kRed, 1.0f, mixed},
        {0.98f, kRed, 1.0f, kBlue}, {0.995f, kBlue, 1.0f, kBlue},
    };
    for (const ToleranceCase& c : cases) {
        at(7, 4) = {1.0f, kBlue};
        fillSpanClipped(target(), 7, 7, rowStart(4), c.z, c.z, c.colour);
        EXPECT_EQ(at(7, 4).depth, c.expectedDepth) << c.z;
        EXPECT_EQ(at(7, 4).colour, c.expectedColour) << c.z;
    }
    // The last column of a longer span tests the right end's depth without tolerance.
    for (int x = 0; x < 3; ++x) at(x, 4) = {1.0f, kBlue};
    fillSpanClipped(target(), 0, 2, rowStart(4), 1.0f, 0.995f, kRed);
    EXPECT_EQ(at(0, 4).colour, mixed);
    EXPECT_EQ(at(1, 4).colour, mixed);
    EXPECT_EQ(at(2, 4).colour, kBlue);
}

// Thousands of overlapping triangles inside the buffer, of all sizes, at depths
// on a coarse grid so that exact ties are frequent: the filler's depth and
// colour bits equal those of the plain case-by-case fill.
TEST_F(FillerTest, fastPathMatchesThePlainFillBitForBit) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> centreX(0, 127);
    std::uniform_real_distribution<float> centreY(0, 63);
    std::uniform_int_distribution<int> reach(0, 3);
    std::uniform_int_distribution<int> depthStep(0, 7);
    const float reaches[] = {1.5f, 4.0f, 12.0f, 60.0f};
    std::vector<std::array<Vec3f, 3>> triangles;
    while (triangles.size() < 4000) {
        const float r = reaches[reach(random)];
        std::uniform_real_distribution<float> offset(-r, r);
        const float x = centreX(random);
        const float y = centreY(random);
        std::array<Vec3f, 3> t;
        for (Vec3f& v : t)
            v = {x + offset(random), y + offset(random), 0.25f * static_cast<float>(depthStep(random))};
        const bool inside = std::all_of(t.begin(), t.end(), [this](const Vec3f& v) {
            return nearestInRange(v[0]) >= 0 && nearestInRange(v[0]) < width() && nearestInRange(v[1]) >= 0 &&
                   nearestInRange(v[1]) < height();
        });
        if (inside) triangles.push_back(t);
    }
    std::vector<DepthCell> expected;
    for (int pass = 0; pass < 2; ++pass) {
        prepareWindow(100, 60);
        std::uint32_t colour = 0x00102030u;
        for (const auto& t : triangles) {
            colour = colour * 2654435761u >> 8;
            if (pass == 0) {
                reference::fillInside(target(), t[0], t[1], t[2], colour);
            } else {
                fill(t[0], t[1], t[2], colour);
            }
        }
        if (pass == 0) {
            expected.assign(cells(), cells() + width() * height());
            continue;
        }
        for (int i = 0; i < width() * height(); ++i) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(cells()[i].depth),
                      std::bit_cast<std::uint32_t>(expected[i].depth))
                << "cell " << i;
            ASSERT_EQ(cells()[i].colour, expected[i].colour) << "cell " << i;
        }
    }
}

}  // namespace
}  // namespace prismet
