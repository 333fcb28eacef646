// The axis arrows: facet counts, extent, corner order and normals.
#include "scene/axis_arrows.h"

#include <gtest/gtest.h>

#include "STLCOMMO/normal_table.h"
#include "STLCOMMO/solid_table.h"

namespace prismet {
namespace {

class AxisArrowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        buildNormalTable(32);
        releaseAllSolids();
        axisFacetBuffer = {};
    }
    void TearDown() override { releaseAllSolids(); }
};

void expectNear3(const float* v, Vec3f expected, float tolerance) {
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(v[a], expected[a], tolerance) << "component " << a;
}

TEST_F(AxisArrowsTest, eachArrowHasSixtyFacetsAlongItsAxis) {
    buildAxisSolids(16, 1);
    for (int axis = 0; axis < 3; ++axis) {
        const Solid& s = auxSolids[static_cast<std::size_t>(axis)];
        EXPECT_EQ(s.facetCount, 60);
        EXPECT_EQ(s.colourRole, 0x100 + axis);
        EXPECT_EQ(s.renderVariant, 0);
        float lo[3] = {1e9f, 1e9f, 1e9f};
        float hi[3] = {-1e9f, -1e9f, -1e9f};
        for (int v = 0; v < s.vertexCount; ++v) {
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], s.vertices[v][a]);
                hi[a] = std::max(hi[a], s.vertices[v][a]);
            }
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_FLOAT_EQ(lo[a], a == axis ? 0.0f : -2.0f);
            EXPECT_FLOAT_EQ(hi[a], a == axis ? 21.0f : 2.0f);
        }
        for (int f = 0; f < s.facetCount; ++f) EXPECT_EQ(facetFlags(s.facets[f]), 0u);
    }
}

TEST_F(AxisArrowsTest, xArrowFacetsFaceOutward) {
    buildAxisSolids(16, 1);
    const StlFacetRecord& first = axisFacetBuffer[0][0];
    expectNear3(first.vertex[0], {0, 1, 0}, 1e-6f);
    expectNear3(first.vertex[1], {16, 0.866f, 0.5f}, 1e-3f);
    expectNear3(first.vertex[2], {16, 1, 0}, 1e-6f);
    expectNear3(first.normal, {0, 0.966f, 0.259f}, 1e-3f);
    expectNear3(axisFacetBuffer[0][2].normal, {0.36f, 0.901f, 0.241f}, 1e-3f);  // the head
    expectNear3(axisFacetBuffer[0][3].normal, {-1, 0, 0}, 1e-6f);               // the ring
    expectNear3(axisFacetBuffer[0][4].normal, {-1, 0, 0}, 1e-6f);
    // The welded facet keeps its corner order and its normal's direction.
    const Solid& x = auxSolids[0];
    EXPECT_EQ(x.facets[0].normalIndex, normalIndexOf({first.normal[0], first.normal[1], first.normal[2]}));
}

TEST_F(AxisArrowsTest, everyArrowsNormalsPointAwayFromItsAxis) {
    buildAxisSolids(16, 1);
    for (int axis = 0; axis < 3; ++axis) {
        for (int f = 0; f < 60; ++f) {
            const StlFacetRecord& r =
                axisFacetBuffer[static_cast<std::size_t>(axis)][static_cast<std::size_t>(f)];
            double centroid[3];
            for (int a = 0; a < 3; ++a)
                centroid[a] = (r.vertex[0][a] + r.vertex[1][a] + r.vertex[2][a]) / 3.0;
            double radial = 0;
            for (int a = 0; a < 3; ++a) {
                if (a != axis) radial += centroid[a] * r.normal[a];
            }
            if (f % 5 == 3 || f % 5 == 4) {
                EXPECT_LT(r.normal[axis], -0.99f) << "ring faces back toward the origin, arrow " << axis;
            } else {
                EXPECT_GT(radial, 0) << "arrow " << axis << " facet " << f;
            }
        }
    }
}

TEST_F(AxisArrowsTest, tooThinFacetsKeepTheirPreviousNormal) {
    buildAxisSolids(16, 1);
    const float before = axisFacetBuffer[0][0].normal[1];
    buildAxisSolids(1e-6f, 1e-6f / 16);
    EXPECT_EQ(axisFacetBuffer[0][0].normal[1], before);
    EXPECT_EQ(auxSolids[0].facetCount, 60);
}

}  // namespace
}  // namespace prismet
