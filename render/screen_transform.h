// The applied view: the 4x4 float matrix that takes a model point to a window
// column, row and depth, and the rotation's cosines and sines that turn
// normals, as a frame's transform holds them.
#pragma once

#include <array>

#include "model/solid.h"

namespace prismet {

// Row-major 4x4 floats for row vectors: (x, y, z, 1) x m. Column 3 always
// holds (0, 0, 0, 1) and is never used.
struct ScreenTransform {
    std::array<std::array<float, 4>, 4> m{};
};

struct ViewRotation {
    // Radians. A frame writes them before each pass; until then they hold
    // 330, 30, 30 degrees.
    double angleX = 5.759586433333334;
    double angleY = 0.5235987666666666;
    double angleZ = 0.5235987666666666;
    // Rounded from double by every rebuild of the transform; read by rotateNormal.
    float cosX = 0, sinX = 0, cosY = 0, sinY = 0, cosZ = 0, sinZ = 0;
};

// (x, y, z, 1) x t, each result formed in double from the old x, y, z and
// rounded once to float. The solid drawer uses it for whole vertex arrays.
inline Vec3f applyTransform(const ScreenTransform& t, const Vec3f& p) {
    const double x = p[0], y = p[1], z = p[2];
    Vec3f r;
    for (int c = 0; c < 3; ++c) {
        r[c] = static_cast<float>(x * t.m[0][c] + y * t.m[1][c] + z * t.m[2][c] + t.m[3][c]);
    }
    return r;
}

struct RotatedNormal {
    Vec3f n;      // the direction turned into view space
    bool facing;  // z' > 0; +0 and -0 do not face the viewer
};

// n x R in single precision from the rotation's cached cosines and sines, in
// the fixed order x, y, z rotation. All three components are always computed.
// Every product and sum is rounded to float, as the shading of the table
// directions, the drawer's edges and the smooth shading's vertices expect.
// Inline: smooth shading turns every shading vertex with it, every frame.
inline RotatedNormal rotateNormal(const ViewRotation& r, const Vec3f& n) {
    const float x = n[0], y = n[1], z = n[2];
    const float t = y * r.sinX + z * r.cosX;  // z after the x rotation
    const float u = y * r.cosX - z * r.sinX;  // y after the x rotation
    const float zr = t * r.cosY - x * r.sinY;
    const float v = x * r.cosY + t * r.sinY;  // x after the y rotation
    const float xr = v * r.cosZ - u * r.sinZ;
    const float yr = v * r.sinZ + u * r.cosZ;
    return {{xr, yr, zr}, zr > 0.0f};
}

}  // namespace prismet
