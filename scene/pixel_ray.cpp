// Taking a frame's transform back from a pixel to a ray in model space.
#include "scene/pixel_ray.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace prismet {

namespace {

using Matrix3 = std::array<Vec3d, 3>;

// The turn-and-scale part of the transform, rows as stored.
Matrix3 linearPart(const ScreenTransform& t) {
    Matrix3 a{};
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c) a[r][c] = t.m[r][c];
    }
    return a;
}

// The inverse by cofactors; nothing when the matrix is singular.
std::optional<Matrix3> inverse(const Matrix3& a) {
    const Vec3d c0 = cross(a[1], a[2]);
    const double det = dot(a[0], c0);
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    const Vec3d c1 = cross(a[2], a[0]);
    const Vec3d c2 = cross(a[0], a[1]);
    Matrix3 inv{};
    for (std::size_t r = 0; r < 3; ++r) {
        inv[r] = {c0[r] / det, c1[r] / det, c2[r] / det};
    }
    return inv;
}

// Row vector v times m.
Vec3d times(const Vec3d& v, const Matrix3& m) {
    Vec3d out{};
    for (std::size_t c = 0; c < 3; ++c) out[c] = v[0] * m[0][c] + v[1] * m[1][c] + v[2] * m[2][c];
    return out;
}

// The shift of a pixel's samples: sample k shows the picture's point
// (k - shift) / factor.
double sampleShift(int sampleFactor) { return (sampleFactor - 1) * 0.5; }

}  // namespace

PicturePoint pictureOfPoint(const ScreenTransform& t, int sampleFactor, const Vec3d& p) {
    Vec3d s = times(p, linearPart(t));
    for (std::size_t c = 0; c < 3; ++c) s[c] += t.m[3][c];
    const double factor = std::max(sampleFactor, 1);
    const double shift = sampleShift(sampleFactor);
    return {(s[0] - shift) / factor, (s[1] - shift) / factor, s[2]};
}

std::optional<Ray> rayThroughPixel(const ScreenTransform& t, int sampleFactor, double x, double y,
                                   double nearDepth) {
    const std::optional<Matrix3> inv = inverse(linearPart(t));
    if (!inv) return std::nullopt;
    const double factor = std::max(sampleFactor, 1);
    const double shift = sampleShift(sampleFactor);
    const Vec3d sample{x * factor + shift - t.m[3][0], y * factor + shift - t.m[3][1], nearDepth - t.m[3][2]};
    // One unit of depth away from the viewer, who looks down the depth axis.
    return Ray{times(sample, *inv), times({0, 0, -1}, *inv)};
}

double depthInFrontOf(const ScreenTransform& t, const Vec3d& lo, const Vec3d& hi) {
    double nearest = -HUGE_VAL;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3d p{(corner & 1) != 0 ? hi[0] : lo[0], (corner & 2) != 0 ? hi[1] : lo[1],
                      (corner & 4) != 0 ? hi[2] : lo[2]};
        nearest = std::max(nearest, pictureOfPoint(t, 1, p).depth);
    }
    // A little in front, so that a facet on the box's near face is met at a
    // distance above 0.
    return nearest + 1 + std::abs(nearest) * 1e-6;
}

}  // namespace prismet
