// The facet tree finds what testing every facet finds: known hits on a
// cube, and random rays through a torus against the brute-force answer.
#include "model/facet_tree.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/mesh_builder.h"

namespace prismet {
namespace {

struct RayCase {
    const char* name;
    Ray ray;
    int hits;  // 0 or 1
    double distance;
    Vec3d point;
};

class CubeRays : public ::testing::TestWithParam<RayCase> {};

TEST_P(CubeRays, meetTheCubeWhereItIs) {
    const Solid cube = testing::cube().solid();  // 0..1 on every axis
    const FacetTree tree(cube);
    const RayCase& c = GetParam();
    const RayHit hit = tree.cast(c.ray);
    ASSERT_EQ(hit.facet >= 0 ? 1 : 0, c.hits);
    if (c.hits == 0) return;
    EXPECT_DOUBLE_EQ(hit.distance, c.distance);
    for (std::size_t a = 0; a < 3; ++a) EXPECT_NEAR(hit.point[a], c.point[a], 1e-12) << a;
}

INSTANTIATE_TEST_SUITE_P(
    Rays, CubeRays,
    ::testing::Values(RayCase{"fromAbove", {{0.25, 0.5, 3}, {0, 0, -1}}, 1, 2, {0.25, 0.5, 1}},
                      RayCase{"slantedFromTheSide", {{-1, 0.5, 0.5}, {2, 0.2, 0}}, 1, 0.5, {0, 0.6, 0.5}},
                      RayCase{
                          "fromInsideMeetsTheFarWall", {{0.5, 0.5, 0.5}, {1, 0, 0}}, 1, 0.5, {1, 0.5, 0.5}},
                      RayCase{"alongAnEdge", {{0, 0, 5}, {0, 0, -1}}, 1, 4, {0, 0, 1}},
                      RayCase{"passesBeside", {{2, 2, 2}, {0, 0, -1}}, 0, 0, {}},
                      RayCase{"pointsAway", {{0.5, 0.5, 3}, {0, 0, 1}}, 0, 0, {}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(FacetTree, findsWhatEveryFacetTestedFinds) {
    const Solid torus = testing::torus(120, 60).solid();  // 14,400 facets
    const FacetTree tree(torus);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    int hits = 0;
    for (int r = 0; r < 500; ++r) {
        // From anywhere around it (or inside its box) towards a point of its box.
        const Vec3d from{6 * unit(random), 6 * unit(random), 6 * unit(random)};
        const Vec3d to{2.7 * unit(random), 2.7 * unit(random), 0.7 * unit(random)};
        const Ray ray{from, {to[0] - from[0], to[1] - from[1], to[2] - from[2]}};
        const RayHit hit = tree.cast(ray);
        // Every facet in turn: the nearest at a distance of at least 0.
        int nearest = -1;
        double best = 0;
        for (int f = 0; f < torus.facetCount; ++f) {
            const double t = rayMeetsFacet(torus, f, ray);
            if (t >= 0 && (nearest < 0 || t < best)) {
                nearest = f;
                best = t;
            }
        }
        ASSERT_EQ(hit.facet >= 0, nearest >= 0) << r;
        if (nearest < 0) continue;
        ++hits;
        // Two facets sharing the edge the ray meets tie: the distance decides.
        EXPECT_EQ(hit.distance, best) << r;
        EXPECT_EQ(rayMeetsFacet(torus, hit.facet, ray), best) << r;
    }
    EXPECT_GT(hits, 150);
}

TEST(FacetTree, aSolidWithoutFacetsMeetsNothing) {
    const FacetTree tree(Solid{});
    EXPECT_EQ(tree.cast({{0, 0, 0}, {1, 0, 0}}).facet, -1);
    EXPECT_EQ(tree.nodeCount(), 0u);
}

}  // namespace
}  // namespace prismet
