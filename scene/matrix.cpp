// The 4x4 matrix helpers of the view transform.
#include "scene/matrix.h"

#include <cmath>

namespace prismet {

namespace {

// Builds and combines 4x4 matrices for row vectors, where a point is multiplied from the left and
// translation sits in row 3. Each builder starts from the identity and changes only the cells it
// needs, and angles are in radians.
Mat4d rotation(int axis, double a) {
    const double c = std::cos(a);
    const double s = std::sin(a);
    Mat4d m = matIdentity();
    // The two axes of the plane the rotation turns, in row-vector order.
    const int p = axis == 0 ? 1 : (axis == 1 ? 2 : 0);
    const int q = axis == 0 ? 2 : (axis == 1 ? 0 : 1);
    // For axis 2 the pair is 0 and 1, so a quarter turn takes (1, 0, 0) to (0, 1, 0).
    m[p][p] = c;
    m[p][q] = s;
    m[q][p] = -s;
    m[q][q] = c;
    return m;
}

}  // namespace

Mat4d matIdentity() {
    Mat4d m{};
    for (int i = 0; i < 4; ++i) m[i][i] = 1.0;
    return m;
}

Mat4d matTranslate(const Vec3f& v) {
    Mat4d m = matIdentity();
    for (int i = 0; i < 3; ++i) m[3][i] = v[i];
    return m;
}

Mat4d matTranslate(const Vec3d& v) {
    Mat4d m = matIdentity();
    for (int i = 0; i < 3; ++i) m[3][i] = v[i];
    return m;
}

Mat4d matScale(const Vec3f& v) {
    Mat4d m = matIdentity();
    for (int i = 0; i < 3; ++i) m[i][i] = v[i];
    return m;
}

Mat4d matScale(double s) {
    Mat4d m = matIdentity();
    for (int i = 0; i < 3; ++i) m[i][i] = s;
    return m;
}

Mat4d matRotateX(double a) { return rotation(0, a); }
Mat4d matRotateY(double a) { return rotation(1, a); }
Mat4d matRotateZ(double a) { return rotation(2, a); }

// With row vectors the product applies a first and b second, so the order of the arguments
// matters.
Mat4d matMultiply(const Mat4d& a, const Mat4d& b) {
    Mat4d r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a[i][k] * b[k][j];
            r[i][j] = sum;
        }
    }
    return r;
}

// Gauss-Jordan elimination: the steps that turn a into the identity turn inv into the inverse.
// Rows are not swapped, so each diagonal pivot must be nonzero when its turn comes.
Mat4d matInverse(const Mat4d& m) {
    Mat4d a = m;
    Mat4d inv = matIdentity();
    for (int p = 0; p < 4; ++p) {
        const double pivot = a[p][p];
        if (pivot != 1.0) {
            for (int j = 0; j < 4; ++j) {
                a[p][j] /= pivot;
                inv[p][j] /= pivot;
            }
        }
        for (int r = 0; r < 4; ++r) {
            // Copied first, because the loop below overwrites a[r][p] while the factor is still
            // needed.
            const double f = a[r][p];
            if (r == p || f == 0.0) continue;
            for (int j = 0; j < 4; ++j) {
                a[r][j] -= f * a[p][j];
                inv[r][j] -= f * inv[p][j];
            }
        }
    }
    return inv;
}

Vec3f vecNegate(const Vec3f& v) { return {-v[0], -v[1], -v[2]}; }

}  // namespace prismet
