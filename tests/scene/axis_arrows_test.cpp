// The axis arrows: facet counts, extent, corner order and normals.
#include "scene/axis_arrows.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/normal_table.h"
#include "model/solid_table.h"

namespace prismet {
namespace {

// Builds the three axis arrows with buildAxisSolids and checks both results: the facet records,
// read through cornerOf and normalOf, and the solids. Each test gets a fresh fixture, so the
// records hold only what its own builds wrote. With the arguments 16 and 1 the shaft is 16 long
// with radius 1, and the head adds 5 along the axis and has radius 2.
class AxisArrowsTest : public ::testing::Test {
protected:
    AxisArrows arrows;
};

// Records are packed, so their floats are copied out before use.
Vec3f cornerOf(const StlFacetRecord& r, int k) {
    float v[3][3];
    std::memcpy(v, r.vertex, sizeof v);
    return {v[k][0], v[k][1], v[k][2]};
}

Vec3f normalOf(const StlFacetRecord& r) {
    float n[3];
    std::memcpy(n, r.normal, sizeof n);
    return {n[0], n[1], n[2]};
}

void expectNear3(const Vec3f& v, Vec3f expected, float tolerance) {
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(v[a], expected[a], tolerance) << "component " << a;
}

TEST_F(AxisArrowsTest, eachArrowHasSixtyFacetsAlongItsAxis) {
    buildAxisSolids(arrows, 16, 1);
    for (int axis = 0; axis < 3; ++axis) {
        const Solid& s = arrows.solids[static_cast<std::size_t>(axis)];
        EXPECT_EQ(s.facetCount, 60);
        EXPECT_EQ(colourSlotOf(axisColourRole(axis)), axis);
        float lo[3] = {1e9f, 1e9f, 1e9f};
        float hi[3] = {-1e9f, -1e9f, -1e9f};
        for (int v = 0; v < s.vertexCount; ++v) {
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], s.vertices[v][a]);
                hi[a] = std::max(hi[a], s.vertices[v][a]);
            }
        }
        // The bounds across the axis are exactly 2 because the twelve corners around it stand 30
        // degrees apart, so some lie on both other axes.
        for (int a = 0; a < 3; ++a) {
            EXPECT_FLOAT_EQ(lo[a], a == axis ? 0.0f : -2.0f);
            EXPECT_FLOAT_EQ(hi[a], a == axis ? 21.0f : 2.0f);
        }
        for (int f = 0; f < s.facetCount; ++f) EXPECT_EQ(facetFlags(s.facets[f]), 0u);
    }
}

TEST_F(AxisArrowsTest, xArrowFacetsFaceOutward) {
    buildAxisSolids(arrows, 16, 1);
    const StlFacetRecord& first = arrows.records[0][0];
    expectNear3(cornerOf(first, 0), {0, 1, 0}, 1e-6f);
    expectNear3(cornerOf(first, 1), {16, 0.866f, 0.5f}, 1e-3f);
    expectNear3(cornerOf(first, 2), {16, 1, 0}, 1e-6f);
    // The flat side's normal points midway between its corners at 0 and 30 degrees: cos 15 =
    // 0.966, sin 15 = 0.259.
    expectNear3(normalOf(first), {0, 0.966f, 0.259f}, 1e-3f);
    expectNear3(normalOf(arrows.records[0][2]), {0.36f, 0.901f, 0.241f}, 1e-3f);  // the head
    expectNear3(normalOf(arrows.records[0][3]), {-1, 0, 0}, 1e-6f);               // the ring
    expectNear3(normalOf(arrows.records[0][4]), {-1, 0, 0}, 1e-6f);
    // The welded facet keeps its corner order and its normal's direction.
    const Solid& x = arrows.solids[0];
    EXPECT_EQ(x.facets[0].normalIndex, normalIndexOf(normalOf(first)));
}

TEST_F(AxisArrowsTest, everyArrowsNormalsPointAwayFromItsAxis) {
    buildAxisSolids(arrows, 16, 1);
    for (int axis = 0; axis < 3; ++axis) {
        for (int f = 0; f < 60; ++f) {
            const StlFacetRecord& r =
                arrows.records[static_cast<std::size_t>(axis)][static_cast<std::size_t>(f)];
            const Vec3f n = normalOf(r);
            double radial = 0;
            for (int a = 0; a < 3; ++a) {
                const double centroid = (cornerOf(r, 0)[a] + cornerOf(r, 1)[a] + cornerOf(r, 2)[a]) / 3.0;
                // Leaving out the axis component gives the dot product across the axis, positive
                // when the normal points outward. For the first x facet it is about 0.955 * 0.966
                // + 0.167 * 0.259 = 0.966.
                if (a != axis) radial += centroid * n[a];
            }
            // Facets repeat in groups of five, one group per side. The last two form the ring,
            // whose normals run along the axis, so their radial sum would be near 0 and prove
            // nothing.
            if (f % 5 == 3 || f % 5 == 4) {
                EXPECT_LT(n[axis], -0.99f) << "ring faces back toward the origin, arrow " << axis;
            } else {
                EXPECT_GT(radial, 0) << "arrow " << axis << " facet " << f;
            }
        }
    }
}

TEST_F(AxisArrowsTest, tooThinFacetsKeepTheirPreviousNormal) {
    buildAxisSolids(arrows, 16, 1);
    const Vec3f before = normalOf(arrows.records[0][0]);
    // This must reuse the same arrows, since the first build supplies the normal to keep. The
    // shaft facet's edges are now about 1e-6 and 3e-8 long, so their cross product is only about
    // 3e-14.
    buildAxisSolids(arrows, 1e-6f, 1e-6f / 16);
    EXPECT_EQ(normalOf(arrows.records[0][0]), before);
    EXPECT_EQ(arrows.solids[0].facetCount, 60);
}

}  // namespace
}  // namespace prismet
