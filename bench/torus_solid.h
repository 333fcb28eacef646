// A welded torus of a given size as a Solid in memory, for the benchmarks
// that need millions of facets without a file.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>

#include "model/normal_lookup.h"
#include "model/prepare_solid.h"
#include "model/solid.h"

namespace prismet::bench {

// A welded torus of 2 * rings * segments facets, each facet's normal from its
// winding, as a reader makes it.
inline Solid torusSolid(int rings, int segments) {
    Solid s;
    s.vertexCount = rings * segments;
    s.vertices = std::make_unique<Vec3f[]>(static_cast<std::size_t>(s.vertexCount) + 1);
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const double a = 2 * std::numbers::pi * i / rings;
            const double b = 2 * std::numbers::pi * j / segments;
            const double r = 30.0 + 10.0 * std::cos(b);
            // Vertex j of ring i sits at index i * segments + j. The tube's centre runs 30 from
            // the axis and the tube's radius is 10, so vertices lie 20 to 40 from the axis and z
            // stays within 10 of zero.
            s.vertices[static_cast<std::size_t>(i * segments + j)] = {static_cast<float>(r * std::cos(a)),
                                                                      static_cast<float>(r * std::sin(a)),
                                                                      static_cast<float>(10.0 * std::sin(b))};
        }
    }
    s.facetCount = 2 * rings * segments;
    s.facets = std::make_unique<Facet[]>(static_cast<std::size_t>(s.facetCount) + 1);
    // Wraps both directions, so the last ring and segment join the first without duplicate
    // vertices: with 4 rings of 3 segments, at(4, 3) is 0, the same vertex as at(0, 0).
    const auto at = [&](int i, int j) {
        return static_cast<std::uint32_t>((i % rings) * segments + j % segments);
    };
    std::size_t f = 0;
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // The two triangles of a quad share its diagonal and run along it in opposite
            // directions, so both wind the same way, with their normals out of the tube.
            s.facets[f++] = {0, 0, {at(i, j), at(i + 1, j), at(i + 1, j + 1)}};
            s.facets[f++] = {0, 0, {at(i, j), at(i + 1, j + 1), at(i, j + 1)}};
        }
    }
    const NormalLookup lookup = makeNormalLookup();
    for (int i = 0; i < s.facetCount; ++i) {
        Facet& facet = s.facets[static_cast<std::size_t>(i)];
        const Vec3f& a = s.vertices[facet.corner[0]];
        const Vec3f& b = s.vertices[facet.corner[1]];
        const Vec3f& c = s.vertices[facet.corner[2]];
        // One operand is widened before the subtraction, so the difference of two close vertices
        // is not rounded to float.
        const double u[3] = {double{b[0]} - a[0], double{b[1]} - a[1], double{b[2]} - a[2]};
        const double v[3] = {double{c[0]} - a[0], double{c[1]} - a[1], double{c[2]} - a[2]};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A facet without area has no direction, and dividing by its zero length must not happen:
        // it keeps the index it was made with.
        if (length > 0) {
            facet.normalIndex = lookupNormalIndex(
                lookup, {static_cast<float>(n[0] / length), static_cast<float>(n[1] / length),
                         static_cast<float>(n[2] / length)});
        }
    }
    prepareSolid(s, kPrepareModel);
    return s;
}

}  // namespace prismet::bench
