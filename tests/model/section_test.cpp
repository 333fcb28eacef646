// Plane sections with answers known by hand: a cube, a many-sided prism and
// a torus across each axis, a cut through vertices, holes subtracted, an
// open surface, and a plane that misses.
#include "model/section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/support/mesh_builder.h"

namespace prismet {
namespace {

using testing::MeshBuilder;

// A closed prism of `sides` around the z axis, radius r, from z0 to z1,
// its facets facing out.
MeshBuilder prism(int sides, double r, float z0, float z1) {
    MeshBuilder m;
    for (int i = 0; i < sides; ++i) {
        const double t = 2 * std::numbers::pi * i / sides;
        const auto x = static_cast<float>(r * std::cos(t));
        const auto y = static_cast<float>(r * std::sin(t));
        m.vertex(x, y, z0);
        m.vertex(x, y, z1);
    }
    const std::uint32_t bottom = m.vertex(0, 0, z0);
    const std::uint32_t top = m.vertex(0, 0, z1);
    for (int i = 0; i < sides; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        const auto b = static_cast<std::uint32_t>(2 * ((i + 1) % sides));
        m.facets.push_back({a, b, b + 1});
        m.facets.push_back({a, b + 1, a + 1});
        m.facets.push_back({bottom, b, a});
        m.facets.push_back({top, a + 1, b + 1});
    }
    return m;
}

// The regular polygon of `sides` and circumradius r, as the cut meets it
// (its corners are the prism's edges).
double polygonArea(int sides, double r) {
    return sides / 2.0 * r * r * std::sin(2 * std::numbers::pi / sides);
}
double polygonPerimeter(int sides, double r) { return 2.0 * sides * r * std::sin(std::numbers::pi / sides); }

struct CutCase {
    const char* name;
    SectionAxis axis;
    double at;
    double area;
    double perimeter;
    std::size_t loops;
};

class CubeSection : public ::testing::TestWithParam<CutCase> {};

TEST_P(CubeSection, matchesTheCubeByHand) {
    const Solid cube = testing::cube().solid();  // 0..1 on every axis
    const CutCase& c = GetParam();
    const Section s = cutSolid(cube, c.axis, c.at);
    EXPECT_TRUE(s.closed);
    EXPECT_EQ(s.loops.size(), c.loops);
    EXPECT_NEAR(s.area, c.area, 1e-12);
    EXPECT_NEAR(s.perimeter, c.perimeter, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, CubeSection,
    ::testing::Values(
        CutCase{"acrossZ", SectionAxis::z, 0.5, 1, 4, 1}, CutCase{"acrossX", SectionAxis::x, 0.25, 1, 4, 1},
        CutCase{"acrossY", SectionAxis::y, 0.75, 1, 4, 1},
        // A vertex on the plane counts as above: the top face cuts whole, the bottom not at all.
        CutCase{"throughTheTopFace", SectionAxis::z, 1.0, 1, 4, 1},
        CutCase{"throughTheBottomFace", SectionAxis::z, 0.0, 0, 0, 0},
        CutCase{"missesIt", SectionAxis::z, 2.0, 0, 0, 0}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Section, aPrismCutsToItsPolygon) {
    const Solid p = prism(64, 5.0, -2.0f, 3.0f).solid();
    const Section s = cutSolid(p, SectionAxis::z, 0.7);
    ASSERT_EQ(s.loops.size(), 1u);
    // The corners are float coordinates of the exact circle's points.
    EXPECT_NEAR(s.area / polygonArea(64, 5.0), 1.0, 1e-6);
    EXPECT_NEAR(s.perimeter / polygonPerimeter(64, 5.0), 1.0, 1e-6);
    // Along the axis: a rectangle 2 * r * cos(pi / 64)... the prism's width
    // across x is the polygon's at x = 0, its height 5.
    const Section across = cutSolid(p, SectionAxis::x, 0.0);
    ASSERT_EQ(across.loops.size(), 1u);
    EXPECT_NEAR(across.area, 5.0 * 2 * 5.0, 1e-5);
}

TEST(Section, aTorusCutThroughItsMiddleIsARingWithItsHoleSubtracted) {
    const int around = 96;
    const Solid t = testing::torus(around, 32).solid();  // radii 2 and 0.7, tube rings at z = 0
    const Section s = cutSolid(t, SectionAxis::z, 0.0);
    ASSERT_EQ(s.loops.size(), 2u);
    EXPECT_TRUE(s.closed);
    // The outer loop is solid matter, the inner one the hole.
    const double outer = std::max(s.loops[0].signedArea, s.loops[1].signedArea);
    const double inner = std::min(s.loops[0].signedArea, s.loops[1].signedArea);
    EXPECT_NEAR(outer / polygonArea(around, 2.7), 1.0, 1e-6);
    EXPECT_NEAR(-inner / polygonArea(around, 1.3), 1.0, 1e-6);
    EXPECT_NEAR(s.area / (polygonArea(around, 2.7) - polygonArea(around, 1.3)), 1.0, 1e-6);
    // Cut upright through its middle: two tube sections, no hole.
    const Section upright = cutSolid(t, SectionAxis::x, 0.0);
    EXPECT_EQ(upright.loops.size(), 2u);
    EXPECT_GT(upright.area, 0);
    EXPECT_NEAR(upright.loops[0].signedArea, upright.loops[1].signedArea, 1e-9);
}

TEST(Section, anOpenSurfaceGivesChainsWithoutAnInside) {
    MeshBuilder m = testing::cube();
    m.facets.pop_back();  // one side face loses a triangle
    m.facets.pop_back();
    const Section s = cutSolid(m.solid(), SectionAxis::z, 0.5);
    EXPECT_FALSE(s.closed);
    EXPECT_EQ(s.area, 0);
    EXPECT_NEAR(s.perimeter, 3.0, 1e-12);
    ASSERT_EQ(s.loops.size(), 1u);
    // The three sides left, two facets each, end to end.
    EXPECT_EQ(s.loops[0].points.size(), 7u);
}

TEST(Section, aCubeCutAcrossItsDiagonalThroughTheMiddleIsARegularHexagon) {
    const Solid cube = testing::cube().solid();
    const Section s = cutSolid(cube, planeFacing({1, 1, 1}, std::sqrt(3.0) / 2));
    ASSERT_EQ(s.loops.size(), 1u);
    const double side = std::sqrt(0.5);
    EXPECT_NEAR(s.area, 3 * std::sqrt(3.0) / 2 * side * side, 1e-12);
    EXPECT_NEAR(s.perimeter, 6 * side, 1e-12);
    // The loop's points lie on the plane, in model space.
    for (const PlanePoint& p : s.loops[0].points) {
        const Vec3d m = modelPointOf(s.plane, p);
        EXPECT_NEAR(m[0] + m[1] + m[2], 1.5, 1e-12);
    }
}

// Twice the area of each facet, summed; and the highest and lowest height of
// a corner over the plane.
struct PartMeasure {
    double area = 0;
    double lowest = 1e300;
    double highest = -1e300;
};
PartMeasure measurePart(const Solid& s, const SectionPlane& plane) {
    PartMeasure m;
    for (int f = 0; f < s.facetCount; ++f) {
        Vec3d c[3];
        for (int k = 0; k < 3; ++k) {
            c[k] = toDouble(s.vertices[s.facets[f].corner[k]]);
            const double h = dot(plane.normal, c[k]) - plane.at;
            m.lowest = std::min(m.lowest, h);
            m.highest = std::max(m.highest, h);
        }
        const Vec3d n = cross(minus(c[1], c[0]), minus(c[2], c[0]));
        m.area += std::sqrt(dot(n, n)) / 2;
    }
    return m;
}

struct SideCase {
    const char* name;
    SectionPlane plane;
    double areaBelow;  // of the cube's surface kept below the plane
};

class CubeSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(CubeSide, keepsThePartOnOneSideCutAlongThePlane) {
    const Solid cube = testing::cube().solid();
    const SideCase& c = GetParam();
    const auto below = keepSide(cube, c.plane, false).solid;
    const auto above = keepSide(cube, c.plane, true).solid;
    const PartMeasure b = measurePart(*below, c.plane);
    const PartMeasure a = measurePart(*above, c.plane);
    EXPECT_NEAR(b.area, c.areaBelow, 1e-6);
    EXPECT_NEAR(a.area + b.area, 6.0, 1e-6);
    EXPECT_LE(b.highest, 1e-7);
    EXPECT_GE(a.lowest, -1e-7);
    // The kept part's rim is the section's outline.
    const Section rim = cutSolid(cube, c.plane);
    EXPECT_EQ(below->boundsMin, cube.boundsMin);
    EXPECT_EQ(below->boundsMax, cube.boundsMax);
    EXPECT_NEAR(cutSolid(*below, planeFacing(c.plane.normal, c.plane.at - 1e-3)).perimeter, rim.perimeter,
                1e-2);
}

INSTANTIATE_TEST_SUITE_P(Sides, CubeSide,
                         ::testing::Values(SideCase{"acrossZ", axisPlane(SectionAxis::z, 0.25), 1 + 4 * 0.25},
                                           SideCase{"acrossX", axisPlane(SectionAxis::x, 0.5), 3},
                                           SideCase{"diagonally", planeFacing({1, 1, 1}, std::sqrt(3.0) / 2),
                                                    3}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(Section, aFacetCutKeepsItsNormalAndTheCutVerticesAreShared) {
    const Solid t = testing::torus(24, 12).solid();
    const KeptPart kept = keepSide(t, axisPlane(SectionAxis::x, 0.3), false);
    const auto& part = kept.solid;
    // Each crossing is one vertex however many facets meet it: the part's
    // only open edges are those along the cut.
    const Section rim = cutSolid(t, SectionAxis::x, 0.3);
    std::size_t rimPoints = 0;
    for (const SectionLoop& loop : rim.loops) rimPoints += loop.points.size();
    int onPlane = 0;
    for (int v = 0; v < part->vertexCount; ++v) {
        if (std::abs(part->vertices[v][0] - 0.3f) < 1e-6f) ++onPlane;
    }
    EXPECT_EQ(static_cast<std::size_t>(onPlane), rimPoints);
    EXPECT_EQ(static_cast<std::size_t>(part->vertexCount) - kept.firstCrossing, rimPoints);
    for (int f = 0; f < part->facetCount; ++f) {
        EXPECT_GE(part->facets[f].normalIndex, 0);
    }
}

}  // namespace
}  // namespace prismet
