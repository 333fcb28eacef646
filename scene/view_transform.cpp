// Composing the model-to-window matrix and turning normals into view space.
#include "scene/view_transform.h"

#include <cmath>

#include "model/prepare_solid.h"
#include "scene/shade_rows.h"

namespace prismet {

// Turns whole-degree view angles into radians, composes them into one model-to-window matrix and
// passes the same rotation on to the shading. The rotation's angles have to be set before an
// update, because the updates read them to refresh the cosines, sines, matrix and shade rows. Both
// updates end in the placed variant, and the turn about a centre alone uses the same composition
// with a zero offset and unit scale.
void setRotationFromViewAngles(ViewRotation& rotation, const ViewAngles& angles) {
    rotation.angleY = (angles.turnAngle - 180) * kDegree;
    rotation.angleX = (angles.tiltAngle - 180) * kDegree;
    rotation.angleZ = angles.rollAngle * kDegree;
}

ScreenTransform composeViewMatrix(const Vec3f& q, const Vec3d& offset, double ax, double ay, double az,
                                  double scale) {
    // Points are row vectors, so the factor multiplied in first acts first: the centre moves to
    // the origin before the three turns.
    const Mat4d toCentre = matTranslate(vecNegate(q));
    Mat4d m = matMultiply(toCentre, matRotateX(ax));
    m = matMultiply(m, matRotateY(ay));
    m = matMultiply(m, matRotateZ(az));
    m = matMultiply(m, matInverse(toCentre));
    m = matMultiply(m, matTranslate(offset));
    // Scaling comes last and so stretches the offset too: a centre coordinate of 10 with offset 5
    // and scale 2 lands on 30.
    m = matMultiply(m, matScale(scale));
    ScreenTransform t;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) t.m[i][j] = static_cast<float>(m[i][j]);
    }
    return t;
}

void updateViewTransformPlaced(ViewTransform& view, ShadeTable& shades, const Vec3f& centre,
                               const Vec3d& offset, double scale, const RenderOptions& options,
                               const Vec3f& light) {
    ViewRotation& r = view.rotation;
    r.cosX = static_cast<float>(std::cos(r.angleX));
    r.sinX = static_cast<float>(std::sin(r.angleX));
    r.cosY = static_cast<float>(std::cos(r.angleY));
    r.sinY = static_cast<float>(std::sin(r.angleY));
    r.cosZ = static_cast<float>(std::cos(r.angleZ));
    r.sinZ = static_cast<float>(std::sin(r.angleZ));
    view.screen = composeViewMatrix(centre, offset, r.angleX, r.angleY, r.angleZ, scale);
    // Must follow the cosine and sine assignments above, or the rows would show the previous
    // rotation.
    buildShadeRows(shades, r, options.lampBrightness, options.enhancedLight, light);
}

void updateViewTransform(ViewTransform& view, ShadeTable& shades, bool fitToWindow, const SceneBounds& bounds,
                         double scale, const RenderOptions& options, const Vec3f& light) {
    Vec3d offset{0, 0, 0};
    // Without the window fit these values stand, and the scale argument is ignored.
    double k = 1.0;
    if (fitToWindow) {
        for (int i = 0; i < 3; ++i) {
            offset[i] = static_cast<float>(static_cast<double>(bounds.panOffset[i]) - bounds.viewLo[i]);
        }
        k = scale;
    }
    updateViewTransformPlaced(view, shades, bounds.centre, offset, k, options, light);
}

ScreenTransform turnAboutCentre(const Vec3f& centre, const ViewAngles& angles) {
    return composeViewMatrix(centre, Vec3d{0, 0, 0}, (angles.tiltAngle - 180) * kDegree,
                             (angles.turnAngle - 180) * kDegree, angles.rollAngle * kDegree, 1.0);
}

int measureViewExtents(const Solid& solid, const ScreenTransform& turn, Vec3f& lo, Vec3f& hi) {
    if (solid.vertexCount == 0 || !solid.vertices) return 1;
    const auto turned = [&turn](const Vec3f& p) { return applyTransform(turn, p); };
    measureVertexBox(solid, turned, lo, hi);
    return 0;
}

}  // namespace prismet
