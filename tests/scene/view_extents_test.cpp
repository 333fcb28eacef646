// The turned scene's extents: the box of a Solid's vertices turned about the
// scene centre, bounds and flags untouched.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/prepare_solid.h"
#include "scene/view_transform.h"

namespace prismet {
namespace {

// The eight corners of the box (0, 0, 0)-(10, 20, 30), with two facets
// whose flags must stay as they are.
Solid box() {
    // Both arrays are allocated one element longer than their counts, 9 for 8 vertices and 3 for 2
    // facets.
    Solid s;
    s.vertexCount = 8;
    s.vertices = std::make_unique<Vec3f[]>(9);
    for (int v = 0; v < 8; ++v) {
        // The bits of v choose the corner: bit 0 gives x, bit 1 y, bit 2 z. So v = 5 (binary 101)
        // is (10, 0, 30).
        s.vertices[v] = {(v & 1) ? 10.0f : 0.0f, (v & 2) ? 20.0f : 0.0f, (v & 4) ? 30.0f : 0.0f};
    }
    s.facetCount = 2;
    s.facets = std::make_unique<Facet[]>(3);
    s.facets[0] = {7, 0, {0, 1, 2}};
    s.facets[1] = {7, 0, {1, 2, 3}};
    // These bounds are wider than the vertices on purpose: if measuring recomputed them from the
    // vertices, they would shrink to (0, 0, 0)-(10, 20, 30) and the test would see it.
    s.boundsMin = {-1, -2, -3};
    s.boundsMax = {11, 22, 33};
    return s;
}

TEST(ViewExtents, quarterRollAboutTheCentreGoesToExtentsOnly) {
    const ViewAngles roll{180, 180, 90, 0};  // x' = -y, y' = x about the centre
    Solid s = box();
    Vec3f extentMin{}, extentMax{};
    EXPECT_EQ(0, measureViewExtents(s, turnAboutCentre({5, 10, 15}, roll), extentMin, extentMax));
    // About the centre (5, 10, 15), x' = 5 - (y - 10) runs from 15 down to -5 as y goes from 0 to
    // 20, and y' = 10 + (x - 5) runs from 5 to 15. z keeps its 0 to 30.
    const Vec3f lo{-5, 5, 0}, hi{15, 15, 30};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(lo[i], extentMin[i], 1e-4f) << i;
        EXPECT_NEAR(hi[i], extentMax[i], 1e-4f) << i;
    }
    EXPECT_EQ((Vec3f{-1, -2, -3}), s.boundsMin);
    EXPECT_EQ((Vec3f{11, 22, 33}), s.boundsMax);
    EXPECT_EQ(0u, facetFlags(s.facets[1]));
}

TEST(ViewExtents, areTheBoxOfTheTransformedVertices) {
    const ScreenTransform t = composeViewMatrix({1.5f, -2.25f, 7}, Vec3d{0, 0, 0}, 0.4, -1.1, 2.9, 1.0);
    Solid s = box();
    Vec3f extentMin{}, extentMax{};
    ASSERT_EQ(0, measureViewExtents(s, t, extentMin, extentMax));
    Vec3f lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int v = 0; v < s.vertexCount; ++v) {
        const Vec3f p = applyTransform(t, s.vertices[v]);
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    }
    // The comparison is exact, so measureViewExtents must arrive at the same float values as
    // applyTransform; a different rounding in either one fails here.
    EXPECT_EQ(lo, extentMin);
    EXPECT_EQ(hi, extentMax);
}

TEST(ViewExtents, turnOfTheStartAnglesIsTheIdentity) {
    Solid s = box();
    Vec3f extentMin{}, extentMax{};
    // The centre is not the middle of the box: with no rotation, subtracting it and adding it back
    // must cancel exactly, whatever point it is.
    ASSERT_EQ(0, measureViewExtents(s, turnAboutCentre({3, 4, 5}, ViewAngles{180, 180, 0, 0}), extentMin,
                                    extentMax));
    EXPECT_EQ((Vec3f{0, 0, 0}), extentMin);
    EXPECT_EQ((Vec3f{10, 20, 30}), extentMax);
    Solid empty;
    Vec3f untouched{7, 7, 7};
    // Without vertices the call returns 1 and writes neither output. One vector serves as both, so
    // a write to either would show.
    EXPECT_EQ(1, measureViewExtents(empty, turnAboutCentre({}, ViewAngles{}), untouched, untouched));
    EXPECT_EQ((Vec3f{7, 7, 7}), untouched);
}

}  // namespace
}  // namespace prismet
