// The solid drawer: give-up results, the support's complementary colours,
// wireframe and edge colours.
#include "render/solid_drawer.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/normal_table.h"
#include "raster_fixture.h"
#include "scene/view_transform.h"

namespace prismet {
namespace {

constexpr int kUp = 2685;  // the direction (0, 0, 1)

class SolidDrawerTest : public RasterTest {
protected:
    void SetUp() override {
        shades.resize(directionCount());
        depthTolerance = 0.01f;  // lifts edges in front of their own facet
        prepareWindow(64, 64);
        transform.screen = ScreenTransform{};  // model units are pixels
        for (int i = 0; i < 4; ++i) transform.screen.m[i][i] = 1;
        for (int i = 0; i < directionCount(); ++i) shades.set(3, i, 0x00C8C8C8);
    }
    // `facets` copies of one triangle over `vertices` vertices (the first
    // three used), all with the normal `normal`.
    static Solid makeSolid(int facets, int vertices = 3, int normal = kUp) {
        Solid s;
        s.vertexCount = vertices;
        s.vertices = std::make_unique<Vec3f[]>(static_cast<std::size_t>(vertices) + 1);
        for (int v = 0; v < vertices; ++v) s.vertices[v] = {2, 2, 0};
        s.vertices[0] = {4, 4, 1};
        s.vertices[1] = {40, 4, 1};
        s.vertices[2] = {4, 40, 1};
        s.facetCount = facets;
        s.facets = std::make_unique<Facet[]>(static_cast<std::size_t>(facets) + 1);
        for (int k = 0; k < facets; ++k) s.facets[k] = Facet{normal, 0, {0, 1, 2}};
        return s;
    }
    std::uint32_t colourAt(int x, int y) const { return at(x, y).colour; }
    bool anyCell(std::uint32_t colour) const { return countWithColour(colour) != 0; }

    // What a pass would draw with: a transform and shades set by each test.
    DrawContext context() const {
        return {target(), transform.screen, transform.rotation, shades, options_, light_, redraws_};
    }
    // drawSolid through context(), as `look` says, into view vertices of the test's own.
    int draw(const Solid& s, int budget, const SolidLook& look = {}) {
        turned_.assign(static_cast<std::size_t>(s.vertexCount) + 1, Vec3f{});
        return drawSolid(context(), s, look, turned_.data(), budget);
    }

    ViewTransform transform;
    ShadeTable shades;
    RenderOptions options_;
    const Vec3f light_{0, 0, 1};
    std::atomic<int> redraws_{0};
    std::vector<Vec3f> turned_;
};

TEST_F(SolidDrawerTest, budgetMattersOnlyWhileARedrawWaits) {
    Solid s = makeSolid(1000);
    EXPECT_EQ(draw(s, 100), 0);
    EXPECT_EQ(colourAt(10, 10), 0x00C8C8C8u);
    redraws_ = 1;
    EXPECT_EQ(draw(s, 100), 103);  // stops right after facet 101
}

TEST_F(SolidDrawerTest, vertexTransformGivesUpOnlyWithoutBudget) {
    Solid s = makeSolid(10, 600);
    redraws_ = 1;
    EXPECT_EQ(draw(s, 1),
              4);                      // past the vertices, gives up after facet 2
    EXPECT_EQ(draw(s, 0), 1);          // right after vertex 512
    Solid small = makeSolid(10, 500);  // no vertex index with bit 9 set
    EXPECT_EQ(draw(small, 0), 3);
}

TEST_F(SolidDrawerTest, emptySolidDrawsNothing) {
    Solid s;
    EXPECT_EQ(draw(s, 0), 0);
}

TEST_F(SolidDrawerTest, supportIsFilledInComplementaryColoursWithoutEdges) {
    for (int i = 0; i < directionCount(); ++i) shades.set(3, i, 0x00FFFFFF);
    Solid s = makeSolid(1);
    options_.drawEdges = true;
    EXPECT_EQ(draw(s, 0, {kRoleModel, kSupportVariant}), 0);
    EXPECT_EQ(colourAt(10, 10), 0xFF000000u);
    EXPECT_FALSE(anyCell(rampColour(230, 3)));
}

TEST_F(SolidDrawerTest, edgeColoursFollowTheEdgeOptions) {
    struct Case {
        int surfaces;
        int edges;
        int shade;
        std::uint32_t edgeColour;
    };
    const Case cases[] = {
        {1, 1, 0x00C8C8C8, 89},          // constant edges map level 230 through slot 3
        {0, 1, 0x00C8C8C8, 0x00E6E6E6},  // wireframe, constant
        {0, 3, -1, 0},                   // wireframe, Lambert: a back face's edges are black
        {0, 3, 0x00123456, 0x00123456},  // wireframe, Lambert: the facet's own shade
    };
    for (const auto& c : cases) {
        prepareWindow(64, 64);
        for (int i = 0; i < directionCount(); ++i) shades.set(3, i, c.shade);
        Solid s = makeSolid(1);
        options_.fillSurfaces = (c.surfaces & 1) != 0;
        options_.drawEdges = (c.edges & 1) != 0;
        options_.shadedEdges = (c.edges & 2) != 0;
        EXPECT_EQ(draw(s, 0), 0);
        EXPECT_TRUE(anyCell(c.edgeColour)) << c.surfaces << "/" << c.edges;
    }
}

TEST_F(SolidDrawerTest, backFacesAreNeitherFilledNorOutlined) {
    for (int i = 0; i < directionCount(); ++i) shades.set(3, i, -5);
    Solid s = makeSolid(1);
    options_.drawEdges = true;
    redraws_ = 1;
    EXPECT_EQ(draw(s, -10), 0);
    EXPECT_EQ(colourAt(10, 10), kClearedColour);
}

// A facet facing away (its shade entry the complement of the turned-round
// facet's colour 0x00C8C8C8) as each look fills it; a front face stays as it was.
TEST_F(SolidDrawerTest, backFacesAreFilledAsTheLookSays) {
    struct Case {
        const char* name;
        SolidLook look;
        int shade;
        std::uint32_t expected;
    };
    constexpr int kTurnedRound = ~0x00C8C8C8;
    const Case cases[] = {
        {"culled", {kRoleModel, 0, nullptr, BackFaces::culled, 0x00123456}, kTurnedRound, kClearedColour},
        // 200 * (153, 76, 255) / 255
        {"tinted", {kRoleModel, 0, nullptr, BackFaces::tinted, 0}, kTurnedRound, 0x00783BC8u},
        // The support's turned-round facet shows the complement, 0x373737, tinted.
        {"tintedSupport",
         {kRoleModel, kSupportVariant, nullptr, BackFaces::tinted, 0},
         kTurnedRound,
         0x00211037u},
        {"flat", {kRoleModel, 0, nullptr, BackFaces::flat, 0xFF123456u}, kTurnedRound, 0x00123456u},
        {"flatSupport",
         {kRoleModel, kSupportVariant, nullptr, BackFaces::flat, 0x00123456u},
         kTurnedRound,
         0x00123456u},
        {"frontFaceTinted", {kRoleModel, 0, nullptr, BackFaces::tinted, 0}, 0x00C8C8C8, 0x00C8C8C8u},
    };
    for (const Case& c : cases) {
        prepareWindow(64, 64);
        for (int i = 0; i < directionCount(); ++i) shades.set(3, i, c.shade);
        Solid s = makeSolid(1);
        EXPECT_EQ(draw(s, 0, c.look), 0) << c.name;
        EXPECT_EQ(colourAt(10, 10), c.expected) << c.name;
    }
}

// Back faces are filled only by a filled drawing: the wireframe and a pass
// that gave up leave them.
TEST_F(SolidDrawerTest, backFacesWaitForAWholeFilledPass) {
    const SolidLook look{kRoleModel, 0, nullptr, BackFaces::flat, 0x00123456};
    // Every odd facet faces away, every even one (direction kUp) the viewer.
    Solid s = makeSolid(200);
    for (int k = 1; k < s.facetCount; k += 2) s.facets[k].normalIndex = kUp + 1;
    for (int i = 0; i < directionCount(); ++i) shades.set(3, i, i == kUp ? 0x00C8C8C8 : ~0x00C8C8C8);
    options_.fillSurfaces = false;
    options_.drawEdges = true;
    EXPECT_EQ(draw(s, 0, look), 0);
    EXPECT_FALSE(anyCell(0x00123456u));
    options_.fillSurfaces = true;
    redraws_ = 1;
    EXPECT_EQ(draw(s, 10, look), 14);  // right after facet 12, the first facing one past the budget
    EXPECT_FALSE(anyCell(0x00123456u));
}

TEST(RampColour, mapsLevelsThroughTheSlotsRamp) {
    EXPECT_EQ(rampColour(230, 3), 89u);
    EXPECT_EQ(rampColour(0, 3), 30u);
    EXPECT_EQ(rampColour(200, 12), 200u);  // a slot without a ramp keeps the level
}

}  // namespace
}  // namespace prismet
