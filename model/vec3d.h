// Double-precision points and vectors, for measures that floats would round.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/solid.h"

namespace prismet {

using Vec3d = std::array<double, 3>;

inline Vec3d toDouble(const Vec3f& v) { return {v[0], v[1], v[2]}; }
inline Vec3d minus(const Vec3d& a, const Vec3d& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3d cross(const Vec3d& a, const Vec3d& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The point a Solid's facets are measured about: the middle of its bounds.
// Tetrahedra to a point near the surface lose less to cancellation than
// tetrahedra to a far-away origin; for a closed surface the sum is the same.
inline Vec3d measureApex(const Solid& solid) {
    Vec3d apex{};
    for (std::size_t i = 0; i < 3; ++i)
        apex[i] = (double{solid.boundsMin[i]} + double{solid.boundsMax[i]}) / 2;
    return apex;
}

// A facet's corners v relative to `apex`, and their cross product, which is
// exactly zero for a facet without area.
struct FacetAbout {
    Vec3d a, b, c;
    Vec3d n;
};
inline FacetAbout facetAbout(const Solid& solid, const std::uint32_t (&v)[3], const Vec3d& apex) {
    FacetAbout f;
    f.a = minus(toDouble(solid.vertices[v[0]]), apex);
    f.b = minus(toDouble(solid.vertices[v[1]]), apex);
    f.c = minus(toDouble(solid.vertices[v[2]]), apex);
    f.n = cross(minus(f.b, f.a), minus(f.c, f.a));
    return f;
}
inline bool isZero(const Vec3d& v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }

// The cross product of the facet's sides from its first corner, in its
// winding's order: twice its area long, along its winding's normal.
inline Vec3d windingCross(const Solid& solid, const std::uint32_t (&v)[3]) {
    const Vec3d a = toDouble(solid.vertices[v[0]]);
    return cross(minus(toDouble(solid.vertices[v[1]]), a), minus(toDouble(solid.vertices[v[2]]), a));
}

}  // namespace prismet
