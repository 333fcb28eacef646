// 4x4 double matrices for row vectors: a point p becomes (p, 1) x M, so the
// translation sits in row 3 and a product A x B applies A first.
#pragma once

#include <array>

#include "model/solid.h"

namespace prismet {

using Mat4d = std::array<std::array<double, 4>, 4>;
using Vec3d = std::array<double, 3>;

Mat4d matIdentity();
Mat4d matTranslate(const Vec3f& v);  // identity with v in row 3, columns 0..2
Mat4d matTranslate(const Vec3d& v);
Mat4d matScale(const Vec3f& v);  // diagonal v.x, v.y, v.z, 1
Mat4d matScale(double s);        // diagonal s, s, s, 1 (a double scale kept exact)
Mat4d matRotateX(double a);      // rows (1,0,0) (0,c,s) (0,-s,c)
Mat4d matRotateY(double a);      // rows (c,0,-s) (0,1,0) (s,0,c)
Mat4d matRotateZ(double a);      // rows (c,s,0) (-s,c,0) (0,0,1)
Mat4d matMultiply(const Mat4d& a, const Mat4d& b);

// Gauss-Jordan elimination without row exchanges and without a zero-pivot
// test: meant for translations (exact there), not for general matrices.
Mat4d matInverse(const Mat4d& m);

Vec3f vecNegate(const Vec3f& v);

}  // namespace prismet
