// prepareSolid in view mode: the box of the turned vertices, bounds untouched.
#include <gtest/gtest.h>

#include "STLCOMMO/normal_table.h"
#include "STLCOMMO/prepare_solid.h"
#include "app/settings.h"
#include "scene/view_transform.h"

namespace prismet {
namespace {

// Checks that preparing a Solid for view extents puts the box of its turned vertices into
// extentMin and extentMax and leaves its stored bounds alone. The view state and rotation live
// outside the fixture, so SetUp resets them before a test sets its own values, builds the common
// box and calls prepareSolid. The expected boxes come from a quarter turn worked out by hand, from
// transformPoint, and from the plain corners when nothing is turned.
class PrepareSolidViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        buildNormalTable(32);
        settings = kDefaultSettings;
        viewState = ViewState{};
        viewRotation = ViewRotation{};
        viewScale = 2.0;
    }

    // The eight corners of the box (0, 0, 0)-(10, 20, 30), with two facets
    // whose flags must stay as they are.
    static Solid box() {
        Solid s;
        s.vertexCount = 8;
        s.vertices = std::make_unique<Vec3f[]>(9);
        s.viewVertices = std::make_unique<Vec3f[]>(9);
        for (int v = 0; v < 8; ++v) {
            // The bits of v choose x, y and z: v = 5 is the corner (10, 0, 30).
            s.vertices[v] = {(v & 1) ? 10.0f : 0.0f, (v & 2) ? 20.0f : 0.0f, (v & 4) ? 30.0f : 0.0f};
        }
        s.facetCount = 2;
        s.facets = std::make_unique<Facet[]>(3);
        s.facets[0] = {7, {0, 1, 2}};
        s.facets[1] = {7, {1, 2, 3}};
        // Differs from the real box on all sides, so a recomputation of the bounds would show up
        // in the tests.
        s.boundsMin = {-1, -2, -3};
        s.boundsMax = {11, 22, 33};
        return s;
    }
};

TEST_F(PrepareSolidViewTest, quarterTurnAboutTheCentreGoesToExtentsOnly) {
    viewState.sceneBounds.centre = {5, 10, 15};
    viewState.sceneBounds.panOffset = {100, 100, 100};  // no window mapping in view mode
    viewRotation.angleX = 0;
    viewRotation.angleY = 0;
    viewRotation.angleZ = 90 * kDegree;  // x' = -y, y' = x about the centre
    Solid s = box();

    EXPECT_EQ(0, prepareSolid(s, kPrepareViewExtents));
    // Corner (0, 0) is (-5, -10) from the centre, turns to (10, -5) and lands at (15, 5); corner
    // (10, 20) lands at (-5, 15). The tolerance is needed because 90 * kDegree is not exactly a
    // right angle.
    const Vec3f lo{-5, 5, 0}, hi{15, 15, 30};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(lo[i], s.extentMin[i], 1e-4f) << i;
        EXPECT_NEAR(hi[i], s.extentMax[i], 1e-4f) << i;
    }
    EXPECT_EQ((Vec3f{-1, -2, -3}), s.boundsMin);
    EXPECT_EQ((Vec3f{11, 22, 33}), s.boundsMax);
    // The flags bit was not passed, so the facet flags must still be 0.
    EXPECT_EQ(0u, facetFlags(s.facets[1]));
}

TEST_F(PrepareSolidViewTest, extentsAreTheBoxOfTransformPoint) {
    viewState.sceneBounds.centre = {1.5f, -2.25f, 7};
    viewRotation.angleX = 0.4;
    viewRotation.angleY = -1.1;
    viewRotation.angleZ = 2.9;
    Solid s = box();
    ASSERT_EQ(0, prepareSolid(s, kPrepareViewExtents));

    Vec3f lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int v = 0; v < s.vertexCount; ++v) {
        // A copy, because transformPoint changes its argument in place and the Solid's vertices
        // must stay as they are.
        Vec3f p = s.vertices[v];
        transformPoint(p);
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    }
    // Compared without tolerance: prepareSolid has to arrive at the very same floats as
    // transformPoint.
    EXPECT_EQ(lo, s.extentMin);
    EXPECT_EQ(hi, s.extentMax);
}

TEST_F(PrepareSolidViewTest, flagsAndViewExtentsTogether) {
    viewRotation = ViewRotation{0, 0, 0};
    Solid s = box();
    // Both mode bits in one call must do both jobs, the facet flags and the view box.
    EXPECT_EQ(0, prepareSolid(s, kPrepareViewExtents | kPrepareFlagsOnly));
    EXPECT_EQ(1u, facetFlags(s.facets[1]));
    EXPECT_EQ((Vec3f{0, 0, 0}), s.extentMin);
    EXPECT_EQ((Vec3f{10, 20, 30}), s.extentMax);
    EXPECT_EQ((Vec3f{-1, -2, -3}), s.boundsMin);
}

}  // namespace
}  // namespace prismet
