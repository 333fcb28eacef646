// The smooth filler against the flat one: with one value at every corner it
// draws the flat filler's picture to the bit (cells, depths, ties, corner
// order) on the fast and the clipped path; with different values it writes
// the same cells at the same depths; in bands it draws what one target
// draws; and its colours blend from the corners' values.
#include "render/smooth_filler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "raster_fixture.h"
#include "render/level_colours.h"
#include "render/triangle_filler.h"

namespace prismet {
namespace {

// A triangle and the brightness level of each corner.
struct Shaded {
    std::array<Vec3f, 3> corners;
    std::array<float, 3> levels;
};

struct FillCase {
    const char* name;
    std::vector<Shaded> triangles;  // drawn in order into one buffer
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

using Order = std::array<std::ptrdiff_t, 3>;  // the sorted corners as their input positions

// Red: no level's colour is the cleared grey, so painted cells show.
constexpr int kRed = 0;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The buffer is 128 x 64 cells; the fixture's window shows 100 x 60 of them.
const FillCase kFillCases[] = {
    {"inside", {{{{{10.3f, 5.2f, 1}, {30.7f, 20.4f, 2}, {5.1f, 40.6f, 3}}}, {20, 120, 240}}}},
    {"flatTop", {{{{{10, 10, 1}, {40, 10, 1}, {25, 30, 1}}}, {0, 255, 90}}}},
    {"flatBottom", {{{{{25, 10, 1}, {10, 30, 2}, {60, 30, 0}}}, {300, 10, 140}}}},
    {"twoRowsMiddleOnTop", {{{{{2, 10, 1}, {6, 10.2f, 1}, {4, 11, 1}}}, {10, 200, 90}}}},
    {"twoRowsMiddleBelow", {{{{{2, 10, 1}, {6, 10.8f, 1}, {4, 11, 1}}}, {10, 200, 90}}}},
    {"sliver", {{{{{50.2f, 2.1f, 1}, {51.4f, 50.3f, 5}, {50.9f, 60.7f, -2}}}, {40, 41, 250}}}},
    {"wideSpans", {{{{{1, 1, 0.5f}, {126, 3, -0.5f}, {64, 62, 0.25f}}}, {5, 255, 128}}}},
    {"halvesToEven", {{{{{2.5f, 10, 1}, {3.5f, 10, 1}, {2.5f, 12, 1}}}, {1, 2, 3}}}},
    // Two facets sharing an edge at equal depths: the edge's cells blend.
    {"sharedEdge",
     {{{{{10, 10, 1}, {50, 12, 1}, {20, 50, 1}}}, {30, 60, 90}},
      {{{{50, 12, 1}, {20, 50, 1}, {60, 45, 1}}}, {200, 220, 240}}}},
    // The same facet twice: every cell ties, and blends where colours differ.
    {"coplanarTwice",
     {{{{{5, 5, 2}, {70, 20, 2}, {30, 55, 2}}}, {100, 100, 100}},
      {{{{70, 20, 2}, {30, 55, 2}, {5, 5, 2}}}, {10, 180, 250}}}},
    {"crossingDepths",
     {{{{{5, 5, 0}, {90, 10, 4}, {40, 60, 0}}}, {50, 50, 50}},
      {{{{5, 50, 4}, {100, 40, 0}, {30, 2, 2}}}, {250, 20, 130}}}},
    {"clippedTop", {{{{{10, 40, 1}, {60, 70, 2}, {30, 90, 3}}}, {20, 150, 250}}}},
    {"clippedBottom", {{{{{10, -3, 1}, {60, 10, 2}, {30, 20, 3}}}, {20, 150, 250}}}},
    {"clippedLeft", {{{{{-20, 5, 1}, {30, 20, 2}, {-5, 50, 3}}}, {20, 150, 250}}}},
    {"clippedRight", {{{{{100, 5, 1}, {140, 30, 2}, {110, 50, 3}}}, {20, 150, 250}}}},
    {"clippedEverySide", {{{{{-300, -200, 1}, {500, 10, -4}, {40, 900, 3}}}, {0, 255, 400}}}},
    {"clippedFarAway", {{{{{-3e7f, -2e7f, 1}, {4e7f, 1e3f, 2}, {30, 5e7f, 3}}}, {60, 61, 62}}}},
    {"clippedBeyondTheLastRow", {{{{{5, 63.0f, 1}, {20, 64.6f, 1}, {10, 67.1f, 1}}}, {1, 100, 200}}}},
    {"clippedMiddleOutside", {{{{{5, 62.0f, 1}, {20, 64.6f, 1}, {10, 67.1f, 1}}}, {1, 100, 200}}}},
    // Shared edges in the clipped path, within the depth tolerance.
    {"clippedSharedEdgeWithinTolerance",
     {{{{{-10, 10, 1}, {50, 12, 1}, {20, 70, 1}}}, {30, 60, 90}},
      {{{{50, 12, 1.005f}, {20, 70, 1.005f}, {140, 45, 1.005f}}}, {200, 220, 240}}}},
    {"oneRowOnly", {{{{{0.2f, 5.0f, 1}, {9.4f, 5.3f, 1}, {4.0f, 5.4f, 1}}}, {1, 2, 3}}}},
    {"oneColumnOnly", {{{{{3.2f, 1.0f, 1}, {2.9f, 7.0f, 1}, {3.4f, 12.0f, 1}}}, {1, 2, 3}}}},
    {"notFinite", {{{{{kNaN, 1.0f, 1}, {20, 7.0f, 1}, {3, 40.0f, 1}}}, {1, 2, 3}}}},
    {"levelNotANumber", {{{{{10, 10, 1}, {40, 12, 1}, {25, 30, 1}}}, {kNaN, 300000, -5}}}},
};

// Random triangles around the buffer, a seventh reaching out, a third of the
// corners on one depth plane, most sharing corners with others.
FillCase randomTriangles() {
    std::mt19937 rng(2024);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    FillCase c{"random", {}};
    std::vector<Vec3f> points;
    for (int i = 0; i < 600; ++i) {
        const bool out = i % 7 == 0;
        points.push_back({uniform(out ? -60.0f : 0.0f, out ? 190.0f : 128.0f),
                          uniform(out ? -40.0f : 0.0f, out ? 110.0f : 64.0f),
                          i % 3 == 0 ? 1.0f : uniform(-2, 2)});
    }
    for (int k = 0; k < 3000; ++k) {
        const auto a = static_cast<std::size_t>(rng() % points.size());
        const auto pick = [&] { return (a + rng() % 5) % points.size(); };
        c.triangles.push_back({{points[a], points[pick()], points[pick()]},
                               {uniform(0, 400), uniform(0, 400), uniform(0, 400)}});
    }
    return c;
}

std::vector<FillCase> allFillCases() {
    std::vector<FillCase> cases(std::begin(kFillCases), std::end(kFillCases));
    cases.push_back(randomTriangles());
    return cases;
}

class SmoothFillerTest : public RasterTest, public ::testing::WithParamInterface<FillCase> {
protected:
    void SetUp() override {
        RasterTest::SetUp();
        depthTolerance = 0.01f;
    }

    std::vector<DepthCell> snapshot() const { return {cells(), cells() + width() * height()}; }

    // Draws the case flat, each triangle in the colour of its first corner's
    // level, and returns the cells and the corner order the filler left.
    std::vector<DepthCell> drawFlat(const FillCase& c, std::vector<Order>& orders) {
        prepareWindow(100, 60);
        const GouraudPaint paint{levelColours(kRed, false)};
        for (const Shaded& s : c.triangles) {
            Vec3f p[3] = {s.corners[0], s.corners[1], s.corners[2]};
            TriangleCorners corners{&p[0], &p[1], &p[2]};
            fillTriangle(target(), corners, paint.colourOf(&s.levels[0]));
            orders.push_back(offsets(corners, p));
        }
        return snapshot();
    }

    // Draws the case smoothly into `band` (null: the whole buffer) with the
    // corners' levels, or each triangle's first level at every corner.
    std::vector<DepthCell> drawSmooth(const FillCase& c, bool ownLevels, std::vector<Order>* orders,
                                      int bands = 1) {
        prepareWindow(100, 60);
        const GouraudPaint paint{levelColours(kRed, false)};
        for (int band = 0; band < bands; ++band) {
            const RasterTarget t = bands == 1 ? target() : bandOf(target(), spans_, band, bands, 60);
            for (const Shaded& s : c.triangles) {
                Vec3f p[3] = {s.corners[0], s.corners[1], s.corners[2]};
                const std::array<float, 3> same{s.levels[0], s.levels[0], s.levels[0]};
                const std::array<float, 3>& levels = ownLevels ? s.levels : same;
                TriangleCorners corners{&p[0], &p[1], &p[2]};
                CornerValues values{&levels[0], &levels[1], &levels[2]};
                fillSmoothTriangle(t, corners, values, paint);
                if (orders != nullptr) orders->push_back(offsets(corners, p));
                // The values followed their corners.
                for (int k = 0; k < 3; ++k) {
                    EXPECT_EQ(values[static_cast<std::size_t>(k)] - levels.data(),
                              corners[static_cast<std::size_t>(k)] - p);
                }
            }
        }
        return snapshot();
    }

    // The order the filler left, as positions in p.
    static Order offsets(const TriangleCorners& corners, const Vec3f* p) {
        return {corners[0] - p, corners[1] - p, corners[2] - p};
    }

    SpanTable spans_{};
};

::testing::AssertionResult sameCells(const std::vector<DepthCell>& a, const std::vector<DepthCell>& b,
                                     bool colours) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool depthSame = std::memcmp(&a[i].depth, &b[i].depth, sizeof(float)) == 0;
        const bool paintedSame = (a[i].colour == kClearedColour) == (b[i].colour == kClearedColour);
        if (!depthSame || !paintedSame || (colours && a[i].colour != b[i].colour)) {
            return ::testing::AssertionFailure()
                   << "cell " << i % 128 << ',' << i / 128 << ": " << a[i].depth << '/' << std::hex
                   << a[i].colour << " against " << std::dec << b[i].depth << '/' << std::hex << b[i].colour;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_P(SmoothFillerTest, oneLevelDrawsTheFlatPictureToTheBit) {
    std::vector<Order> flatOrder;
    std::vector<Order> smoothOrder;
    const std::vector<DepthCell> flat = drawFlat(GetParam(), flatOrder);
    EXPECT_TRUE(sameCells(drawSmooth(GetParam(), false, &smoothOrder), flat, true));
    EXPECT_EQ(smoothOrder, flatOrder);
}

TEST_P(SmoothFillerTest, ownLevelsCoverTheFlatCellsAtTheFlatDepths) {
    std::vector<Order> order;
    EXPECT_TRUE(sameCells(drawSmooth(GetParam(), true, nullptr), drawFlat(GetParam(), order), false));
}

TEST_P(SmoothFillerTest, bandsDrawTheWholeTargetsPicture) {
    const std::vector<DepthCell> whole = drawSmooth(GetParam(), true, nullptr);
    for (int bands : {2, 3, 7})
        EXPECT_TRUE(sameCells(drawSmooth(GetParam(), true, nullptr, bands), whole, true));
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothFillerTest, ::testing::ValuesIn(allFillCases()),
                         [](const auto& c) { return std::string(c.param.name); });

// Colours come from the corners' levels: each corner's own cell shows its
// level, and along a row the level runs from one end's to the other's.
TEST(SmoothFillerBlend, levelsRunFromCornerToCorner) {
    FrameBuffers buffers;
    ASSERT_EQ(buffers.prepare(0, 0, 100, 60), BufferFailure::none);
    SpanTable spans{};
    const RasterTarget target = rasterTargetOf(buffers, spans, 0.0f);
    const std::uint32_t* white = levelColours(3, false);
    const GouraudPaint paint{white};
    auto at = [&](int x, int y) { return buffers.cells()[buffers.rowStart()[y] + x].colour; };
    // A flat top from level 10 to level 250 over 80 columns, the bottom corner at 130.
    Vec3f t{10, 10, 1};
    Vec3f m{90, 10, 1};
    Vec3f b{50, 50, 1};
    const std::array<float, 3> levels{10, 250, 130};
    TriangleCorners corners{&t, &m, &b};
    CornerValues values{&levels[0], &levels[1], &levels[2]};
    fillSmoothTriangle(target, corners, values, paint);
    EXPECT_EQ(at(10, 10), white[10]);
    EXPECT_EQ(at(90, 10), white[250]);
    EXPECT_EQ(at(50, 50), white[130]);
    EXPECT_EQ(at(50, 10), white[130]);  // half way along the top row
    for (int x = 11; x <= 90; ++x) EXPECT_GE(at(x, 10) & 0xFF, at(x - 1, 10) & 0xFF) << x;

    // The same reaching out of the buffer on the left: the clipped path.
    ASSERT_EQ(buffers.prepare(0, 0, 100, 60), BufferFailure::none);
    const RasterTarget clipped = rasterTargetOf(buffers, spans, 0.0f);
    Vec3f t2{-70, 10, 1};
    Vec3f m2{90, 10, 1};
    Vec3f b2{10, 50, 1};
    TriangleCorners corners2{&t2, &m2, &b2};
    CornerValues values2{&levels[0], &levels[1], &levels[2]};
    fillSmoothTriangle(clipped, corners2, values2, paint);
    EXPECT_EQ(at(10, 10), white[130]);  // the middle of the row from -70 to 90
    for (int x = 1; x <= 90; ++x) EXPECT_GE(at(x, 10) & 0xFF, at(x - 1, 10) & 0xFF) << x;
}

// Phong lights the blended normal as the shade rows light a direction: one
// normal everywhere gives that direction's flat level in every cell.
TEST(SmoothFillerBlend, phongLightsTheBlendedNormal) {
    FrameBuffers buffers;
    ASSERT_EQ(buffers.prepare(0, 0, 100, 60), BufferFailure::none);
    SpanTable spans{};
    const RasterTarget target = rasterTargetOf(buffers, spans, 0.0f);
    const Vec3f light{0.5145f, 0.5145f, 0.6860f};
    const PhongPaint paint{levelColours(3, false), light, 216};
    const std::array<float, 3> n{0.3f, 0.2f, 0.932738f};
    Vec3f t{10, 10, 1};
    Vec3f m{90, 12, 1};
    Vec3f b{50, 50, 1};
    // The normals scaled differently at each corner: only the direction counts.
    const std::array<float, 3> n2{n[0] * 2, n[1] * 2, n[2] * 2};
    const std::array<float, 3> n3{n[0] * 0.5f, n[1] * 0.5f, n[2] * 0.5f};
    TriangleCorners corners{&t, &m, &b};
    CornerValues values{n.data(), n2.data(), n3.data()};
    fillSmoothTriangle(target, corners, values, paint);
    const std::uint32_t expected = levelColours(3, false)[lightLevel({n[0], n[1], n[2]}, 216, true, light)];
    int covered = 0;
    for (int y = 0; y < buffers.height(); ++y) {
        for (int x = 0; x < buffers.width(); ++x) {
            const std::uint32_t c = buffers.cells()[buffers.rowStart()[y] + x].colour;
            if (c == kClearedColour) continue;
            ++covered;
            // Rounding of the blended normal may move the level by one.
            EXPECT_LE(std::abs(static_cast<int>(c & 0xFF) - static_cast<int>(expected & 0xFF)), 1)
                << x << ',' << y;
        }
    }
    EXPECT_GT(covered, 1000);
}

}  // namespace
}  // namespace prismet
