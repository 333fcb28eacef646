// View transform: the window matrix, rotation about the scene centre, the
// single-precision normal rotation and its facing rule.
#include "scene/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/scene/scene_fixture.h"

namespace prismet {
namespace {

using ViewTransformTest = test::SceneTest;

// With no rotation the centre cancels out and the shift is (pan - viewLo) * scale, here (0 + 5) *
// 2 = 10 on each axis. Points are row vectors, so the shift sits in the last row.
TEST_F(ViewTransformTest, noRotationGivesDiagonalScaleAndShiftedTranslation) {
    setAngles(0, 0, 0);
    SceneBounds& b = view.sceneBounds;
    b.centre = {1, 2, 3};
    b.viewLo = {-5, -5, -5};
    b.panOffset = {0, 0, 0};
    transform.scale = 2.0;
    view.pixelScale = 99.0f;  // the float copy is not what the matrix uses
    rebuild(true);

    const std::array<std::array<float, 4>, 4> expected{
        {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {10, 10, 10, 1}}};
    EXPECT_EQ(expected, transform.screen.m);
}

// The pan must have no effect here, and the centre must cancel without a rounding residue, even
// for values as unlike as -3.1 and 1e5: the comparison is exact.
TEST_F(ViewTransformTest, withoutWindowMappingNoRotationIsIdentity) {
    setAngles(0, 0, 0);
    view.sceneBounds.centre = {7.25f, -3.1f, 1e5f};
    view.sceneBounds.panOffset = {4, 5, 6};
    rebuild(false);

    const std::array<std::array<float, 4>, 4> identity{
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    EXPECT_EQ(identity, transform.screen.m);
}

// The centre is the fixed point of the rotation, so one expected value serves all the views: (50 +
// 0 + 50) * 4.8 = 480 on each axis.
TEST_F(ViewTransformTest, centreLandsAtScaledCentrePlusPanMinusViewLoForEveryRotation) {
    SceneBounds& b = view.sceneBounds;
    b.centre = {50, 50, 50};
    b.viewLo = {-50, -50, -50};
    b.panOffset = {0, 0, 0};
    transform.scale = 4.8;
    const ViewAngles views[] = {{180, 180, 0, 0}, {240, 120, 30, 0}, {30, 30, 60, 0}, {359, 1, 200, 0}};
    for (const ViewAngles& a : views) {
        setRotationFromViewAngles(transform.rotation, a);
        rebuild(true);
        Vec3f p = b.centre;
        p = applyTransform(transform.screen, p);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(480.0f, p[i], 1e-3f) << a.turnAngle << " axis " << i;
    }
}

// Turn and tilt are measured from 180, roll from 0. The comparison is exact, so a factor taken
// from a fuller pi would fail: 45 degrees must give 0.7853985, not 0.7853982.
TEST_F(ViewTransformTest, anglesFromViewAnglesUseTheDecimalDegreeFactor) {
    setRotationFromViewAngles(transform.rotation, {90, 0, 45, 1});
    EXPECT_EQ((90 - 180) * 0.0174533, transform.rotation.angleY);
    EXPECT_EQ((0 - 180) * 0.0174533, transform.rotation.angleX);
    EXPECT_EQ(45 * 0.0174533, transform.rotation.angleZ);
}

// Nothing is set or rebuilt first, so these are the angles a fresh fixture carries.
TEST_F(ViewTransformTest, startAnglesBeforeTheFirstPass) {
    EXPECT_EQ(5.759586433333334, transform.rotation.angleX);
    EXPECT_EQ(0.5235987666666666, transform.rotation.angleY);
    EXPECT_EQ(0.5235987666666666, transform.rotation.angleZ);
}

// The normal rotation must agree with the rotation part of the matrix.
TEST_F(ViewTransformTest, rotateNormalMatchesTheMatrixRotation) {
    const double angleSets[][3] = {
        {0.3, -1.2, 2.5}, {5.759586433333334, 0.5235987666666666, 0.5235987666666666}, {-3.0, 3.0, 0.001}};
    // Each axis picks out one row of the matrix; the last normal is an oblique one of length 1
    // that mixes all three.
    const Vec3f normals[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.48f, -0.6f, 0.64f}};
    for (const auto& a : angleSets) {
        setAngles(a[0], a[1], a[2]);
        rebuild(false);  // centre 0: the matrix is R itself
        for (const Vec3f& n : normals) {
            const RotatedNormal r = rotateNormal(transform.rotation, n);
            for (int c = 0; c < 3; ++c) {
                const float byMatrix = n[0] * transform.screen.m[0][c] + n[1] * transform.screen.m[1][c] +
                                       n[2] * transform.screen.m[2][c];
                EXPECT_NEAR(byMatrix, r.n[c], 1e-6f);
            }
            EXPECT_EQ(r.n[2] > 0.0f, r.facing);
        }
    }
}

// Facing needs a depth strictly above zero, with no tolerance: 1e-30 faces the viewer, while +0
// and -0 do not.
TEST_F(ViewTransformTest, zeroDepthDoesNotFaceTheViewer) {
    // Sines and cosines are set by hand because rotateNormal works from these and not from the
    // angles; this makes it an exact identity.
    transform.rotation.cosX = transform.rotation.cosY = transform.rotation.cosZ = 1.0f;
    transform.rotation.sinX = transform.rotation.sinY = transform.rotation.sinZ = 0.0f;
    const struct {
        Vec3f n;
        bool facing;
        bool negativeZero;
    } cases[] = {
        {{0, 0, 1}, true, false},         {{1, 0, 0}, false, false},  // z' = +0
        {{0, -0.0f, -0.0f}, false, true},                             // z' = -0
        {{0, 0, -1}, false, false},       {{0, 0, 1e-30f}, true, false},
    };
    for (const auto& c : cases) {
        const RotatedNormal r = rotateNormal(transform.rotation, c.n);
        EXPECT_EQ(c.facing, r.facing) << c.n[0] << " " << c.n[1] << " " << c.n[2];
        // -0 equals +0 in a comparison, so only signbit tells them apart. A sum that adds +0 to -0
        // gives +0, so the -0 case also pins how z' is summed.
        if (r.n[2] == 0.0f) {
            EXPECT_EQ(c.negativeZero, std::signbit(r.n[2]));
        }
    }
    // The other components are there even for a direction facing away.
    EXPECT_EQ((Vec3f{1, 0, 0}), rotateNormal(transform.rotation, {1, 0, 0}).n);
}

// The shifts run from 1e-7 to close to the largest float, and the inverse must still be the plain
// negated shift, cancelling to exactly zero in the product.
TEST_F(ViewTransformTest, matInverseOfTranslationIsExact) {
    const Vec3f shifts[] = {{1, 2, 3}, {0.1f, -1e-7f, 3.4e38f}, {-0.0f, 0, 12345.678f}};
    for (const Vec3f& v : shifts) {
        const Mat4d t = matTranslate(v);
        EXPECT_EQ(matTranslate(vecNegate(v)), matInverse(t));
        EXPECT_EQ(matIdentity(), matMultiply(t, matInverse(t)));
    }
}

}  // namespace
}  // namespace prismet
