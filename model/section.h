// The cut of a Solid by a plane across one axis: the outline's loops, the
// area inside them and their length.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/solid.h"

namespace prismet {

enum class SectionAxis { x, y, z };

// A point of the cut in the plane's own coordinates: (y, z) across x, (z, x)
// across y and (x, y) across z, so that each pair turns like x and y seen
// from the axis's positive side.
using PlanePoint = std::array<double, 2>;

struct SectionLoop {
    std::vector<PlanePoint> points;  // in order; closed loops do not repeat the first point
    bool closed = false;
    // Positive where the facets' winding makes the inside lie to the left:
    // an outline of solid matter is positive, a hole in it negative.
    double signedArea = 0;
};

struct Section {
    SectionAxis axis = SectionAxis::z;
    double at = 0;
    std::vector<SectionLoop> loops;
    // The matter inside the cut, holes subtracted, in the model's units
    // squared: the loops' signed areas summed. Only meaningful when
    // `closed`: an open chain (a model with holes in its surface) has no
    // inside.
    double area = 0;
    double perimeter = 0;  // every loop's and open chain's length
    bool closed = true;    // every piece of the outline closes into a loop
};

// Cuts `solid` by the plane where the coordinate `axis` equals `at`, all in
// double. A vertex exactly on the plane counts as lying above it, so a
// facet is cut only where its corners lie strictly on both sides of that
// rule, and every crossing point is found once, on the edge it lies on:
// the loops close exactly for a surface whose facets share their vertices.
Section cutSolid(const Solid& solid, SectionAxis axis, double at);

}  // namespace prismet
