// Tests of the depth-tested line drawer: truncation, stepping, clipping, the
// depth lift and the tie window.
#include "render/line_drawer.h"

#include <gtest/gtest.h>

#include <vector>

#include "line_reference.h"
#include "raster_fixture.h"
#include "render/raster_math.h"

namespace prismet {
namespace {

// Draws lines through the fixture into a 128 x 64 buffer and reads back the painted cells or their
// depths. Coverage is compared either with hand-written cell sets or with referenceLineCells,
// which repeats the integer error-term walk without shortcuts. The depth tests read cells
// directly, and two of them first seed the cells the line must compete with. A greater depth is
// nearer throughout.
constexpr std::uint32_t kRed = 0x00FF0000u;
constexpr std::uint32_t kBlue = 0x000000FFu;

using LineTest = RasterTest;

// The expected cells form a set, so a case checks which cells are painted, not the order in which
// they are visited.
struct LineCase {
    const char* name;
    Vec3f p, q;
    Coverage cells;
};

TEST_F(LineTest, cellsOfShortLines) {
    const std::vector<LineCase> cases = {
        {"a point", {3.7f, 4.2f, 1}, {3.2f, 4.9f, 1}, {{3, 4}}},
        {"truncated ends",
         {0.7f, 2.9f, 1},
         {5.2f, 2.1f, 1},
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"first step stays on the row", {0, 0, 1}, {4, 2, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"drawn backwards", {4, 2, 1}, {0, 0, 1}, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
        {"steep", {0, 0, 1}, {2, 5, 1}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        {"rows just below 0 truncate to 0", {10, -0.5f, 1}, {12, -0.9f, 1}, {{10, 0}, {11, 0}, {12, 0}}},
        {"all rows negative", {-50, -1.5f, 1}, {500, -3, 1}, {}},
        {"all rows above", {-50, 64, 1}, {500, 90, 1}, {}},
    };
    for (const LineCase& c : cases) {
        // painted() reports every cell that is not the cleared grey, so each case needs a fresh
        // buffer or it would inherit the previous line.
        prepareWindow(100, 60);
        line(c.p, c.q, kRed);
        EXPECT_EQ(painted(), c.cells) << c.name;
    }
}

TEST_F(LineTest, lineEnteringFromOutsideKeepsItsStepping) {
    const Vec3f ends[][2] = {
        {{-10, -3, 1}, {20, 12, 1}}, {{-40, 70, 1}, {30, 2, 1}}, {{140, -9, 1}, {90, 20, 1}}};
    for (const auto& e : ends) {
        prepareWindow(100, 60);
        line(e[0], e[1], kRed);
        // The reference walks from the outside start, because the error term on entry decides
        // where the minor steps fall; restarting it at the border could select other cells.
        EXPECT_EQ(painted(),
                  referenceLineCells(truncClamped(e[0][0]), truncClamped(e[0][1]), truncClamped(e[1][0]),
                                     truncClamped(e[1][1]), width(), height()));
    }
}

// Starts so far outside that the walk jumps to the buffer's edge instead of
// stepping there: it must reach the same cells.
TEST_F(LineTest, farOutsideStartReachesTheSameCells) {
    const std::int64_t ends[][4] = {
        {-3000000, 7, 500, 40}, {3000000, 50, -20, 3}, {5, -2000000, 60, 50}, {-1500000, -1600000, 90, 50}};
    for (const auto& e : ends) {
        prepareWindow(100, 60);
        const Vec3f p{static_cast<float>(e[0]), static_cast<float>(e[1]), 1};
        const Vec3f q{static_cast<float>(e[2]), static_cast<float>(e[3]), 1};
        line(p, q, kRed);
        const Coverage expected = referenceLineCells(e[0], e[1], e[2], e[3], width(), height());
        // Guards against a line that misses the buffer, where two empty sets would match and prove
        // nothing.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(painted(), expected) << e[0] << ',' << e[1];
    }
}

TEST_F(LineTest, depthRunsFromTheStartEndAndStopsOneStepShort) {
    line({0, 5, 10}, {4, 5, 2}, kRed);
    line({4, 9, 2}, {0, 9, 10}, kRed);
    // The first step repeats the start depth: with (2 - 10) / 4 = -2 per step, columns 0 to 4 get
    // 10, 10, 8, 6, 4, and the end depth 2 is never written.
    const float forward[] = {10, 10, 8, 6, 4};
    const float backward[] = {8, 6, 4, 2, 2};
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(at(x, 5).depth, forward[x]) << x;
        EXPECT_EQ(at(x, 9).depth, backward[x]) << x;
    }
}

TEST_F(LineTest, lineOnItsOwnSurfaceIsLiftedInFront) {
    depthTolerance = 0.001f;
    for (int x = 0; x < 10; ++x) at(x, 3) = {2.0f, kBlue};
    line({0, 3, 2.0f}, {9, 3, 2.0f}, kRed);
    // Without the lift, equal depths would blend red and blue; a tolerance of 0.001 raises 2.0 to
    // 2.004 here, so red replaces blue outright.
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(at(x, 3).colour, kRed) << x;
        EXPECT_EQ(at(x, 3).depth, 2.004f) << x;
    }
}

struct TieCase {
    float z;
    std::uint32_t colour;
    std::uint32_t expectedColour;
    float expectedDepth;
};

TEST_F(LineTest, pixelsWithinTheTieWindowBlend) {
    const TieCase cases[] = {
        {1.0f + 0x1p-20f, kRed, kRed, 1.0f + 0x1p-20f},  // nearer: replaces
        {1.0f, kRed, 0x007F007Fu, 1.0f},                 // equal: blends
        {1.0f - 0x1p-18f, kRed, 0x007F007Fu, 1.0f},      // 3.8e-6 behind: blends
        {1.0f - 0x1p-16f, kRed, kBlue, 1.0f},            // 1.5e-5 behind: hidden
        {1.0f, kBlue, kBlue, 1.0f},                      // same colour: unchanged
    };
    for (const TieCase& c : cases) {
        at(6, 6) = {1.0f, kBlue};
        // Equal ends paint a single cell at exactly c.z, since depthTolerance is 0 and adds no
        // lift.
        line({6, 6, c.z}, {6, 6, c.z}, c.colour);
        EXPECT_EQ(at(6, 6).colour, c.expectedColour) << c.z;
        EXPECT_EQ(at(6, 6).depth, c.expectedDepth) << c.z;
    }
}

}  // namespace
}  // namespace prismet
