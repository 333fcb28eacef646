// The cut of a Solid by a plane across one axis: the outline's loops, the
// area inside them and their length.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/solid.h"
#include "model/vec3d.h"

namespace prismet {

enum class SectionAxis { x, y, z };

// A cutting plane: the points p with dot(normal, p) = at, normal of unit
// length. `u` and `w` span the plane, so that (u, w, normal) turn like x, y
// and z; across an axis they are the other two axes (y, z across x; z, x
// across y; x, y across z).
struct SectionPlane {
    Vec3d normal{0, 0, 1};
    double at = 0;
    Vec3d u{1, 0, 0};
    Vec3d w{0, 1, 0};
};

SectionPlane axisPlane(SectionAxis axis, double at);
// The plane through the point `at` along a `normal` of any length but zero,
// with some in-plane axes of its own.
SectionPlane planeFacing(const Vec3d& normal, double at);

// A point of the cut in the plane's own coordinates (along u and w): (y, z)
// across x, (z, x) across y and (x, y) across z, so that each pair turns
// like x and y seen from the plane's positive side.
using PlanePoint = std::array<double, 2>;

// Where a point of the plane lies in model space.
Vec3d modelPointOf(const SectionPlane& plane, const PlanePoint& p);

struct SectionLoop {
    std::vector<PlanePoint> points;  // in order; closed loops do not repeat the first point
    bool closed = false;
    // Positive where the facets' winding makes the inside lie to the left:
    // an outline of solid matter is positive, a hole in it negative.
    double signedArea = 0;
};

struct Section {
    SectionPlane plane;
    std::vector<SectionLoop> loops;
    // The matter inside the cut, holes subtracted, in the model's units
    // squared: the loops' signed areas summed. Only meaningful when
    // `closed`: an open chain (a model with holes in its surface) has no
    // inside.
    double area = 0;
    double perimeter = 0;  // every loop's and open chain's length
    bool closed = true;    // every piece of the outline closes into a loop
};

// Cuts `solid` by `plane`, all in double. A vertex exactly on the plane
// (dot(normal, p) = at) counts as lying above it, so a
// facet is cut only where its corners lie strictly on both sides of that
// rule, and every crossing point is found once, on the edge it lies on:
// the loops close exactly for a surface whose facets share their vertices.
Section cutSolid(const Solid& solid, const SectionPlane& plane);
// The plane where the coordinate `axis` equals `at`.
inline Section cutSolid(const Solid& solid, SectionAxis axis, double at) {
    return cutSolid(solid, axisPlane(axis, at));
}

struct KeptPart {
    std::unique_ptr<Solid> solid;
    // The vertices from here on are the new ones on the plane: an edge
    // between two of them is the rim the cut left open.
    std::uint32_t firstCrossing = 0;
};

// The part of `solid` below `plane` (or above it, with `keepAbove`), its
// facets that cross the plane cut along it, with the same rule for a vertex
// on the plane as cutSolid: a facet is kept whole where none of its corners
// lies on the other side. A cut facet keeps its normal and flags; the
// points where the plane crosses an edge are new vertices, one per edge, so
// the kept surface stays connected. The bounds are the Solid's own, so that
// a view framed on the Solid does not move. Throws std::bad_alloc when
// memory runs out.
KeptPart keepSide(const Solid& solid, const SectionPlane& plane, bool keepAbove);

}  // namespace prismet
