// The motion copy: how many facets it gets for a drawing rate, and a copy of
// a torus that keeps its shape, its bounds and outward normals within the
// facet count asked for.
#include "model/motion_copy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/mesh_facts.h"
#include "model/normal_table.h"
#include "model/prepare_solid.h"
#include "tests/support/mesh_builder.h"

namespace prismet {
namespace {

struct FacetsCase {
    const char* name;
    std::uint64_t modelFacets;
    double facetsPerSecond;
    std::uint32_t expected;
};

class MotionCopyFacets : public ::testing::TestWithParam<FacetsCase> {};

TEST_P(MotionCopyFacets, keepsOneFrameWithinItsTime) {
    EXPECT_EQ(motionCopyFacets(GetParam().modelFacets, GetParam().facetsPerSecond), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, MotionCopyFacets,
    ::testing::Values(FacetsCase{"fastEnough", 1'000'000, 66e6, 0},
                      FacetsCase{"fiveMillionAtSixtySixMillion", 5'000'000, 66e6, 440'000},
                      FacetsCase{"slowMachineGetsTheSmallestCopy", 5'000'000, 6e5, kMinMotionCopyFacets},
                      FacetsCase{"smallModelNeverCopied", kMinMotionCopyFacets, 1e3, 0},
                      FacetsCase{"noRateYet", 5'000'000, 0, 0}, FacetsCase{"notARate", 5'000'000, NAN, 0}),
    [](const auto& c) { return std::string(c.param.name); });

Solid preparedTorus(int around, int tube) {
    Solid s = testing::torus(around, tube).solid();
    prepareSolid(s, kPrepareModel);
    return s;
}

TEST(MotionCopy, keepsTheShapeWithinTheFacetsAskedFor) {
    const Solid model = preparedTorus(400, 200);  // 160,000 facets
    const auto copy = makeMotionCopy(model, 20000);
    ASSERT_NE(copy, nullptr);
    EXPECT_LE(copy->facetCount, 20000);
    EXPECT_GE(copy->facetCount, 2000);
    EXPECT_EQ(copy->boundsMin, model.boundsMin);
    EXPECT_EQ(copy->boundsMax, model.boundsMax);
    // Every corner names a vertex of the copy, each one of the model's points
    // (the copy moves no vertex), and the surface keeps its size.
    for (int f = 0; f < copy->facetCount; ++f) {
        for (std::uint32_t c : copy->facets[f].corner) ASSERT_LT(vertexOf(c), copy->vertexCount);
    }
    for (int v = 0; v < copy->vertexCount; ++v) {
        const Vec3f& p = copy->vertices[v];
        const double tube = std::hypot(std::hypot(p[0], p[1]) - 2.0, p[2]);
        ASSERT_NEAR(tube, 0.7, 1e-5) << v;
    }
    const double area = measureMesh(model).area;
    EXPECT_NEAR(measureMesh(*copy).area, area, 0.1 * area);
    // The normals still point out of the tube, as the model's winding does.
    int outward = 0;
    for (int f = 0; f < copy->facetCount; ++f) {
        const Facet& facet = copy->facets[f];
        const Vec3f& p = copy->vertices[vertexOf(facet.corner[0])];
        const Vec3f& n = normalTable().directions[static_cast<std::size_t>(facet.normalIndex)];
        const double r = std::hypot(p[0], p[1]);
        const double out[3] = {p[0] - 2 * p[0] / r, p[1] - 2 * p[1] / r, p[2]};
        if (n[0] * out[0] + n[1] * out[1] + n[2] * out[2] > 0) ++outward;
    }
    EXPECT_GE(outward, copy->facetCount * 95 / 100);
}

TEST(MotionCopy, nothingToCopy) {
    EXPECT_EQ(makeMotionCopy(Solid{}, 1000), nullptr);
    EXPECT_EQ(makeMotionCopy(preparedTorus(40, 20), 0), nullptr);
    EXPECT_EQ(makeMotionCopy(preparedTorus(40, 20), 1600), nullptr);  // as small as asked already
}

}  // namespace
}  // namespace prismet
