// Small meshes for tests, written facet by facet: a unit cube and a torus
// of radii 2 and 0.7, as Solids with their facets' normals from the winding.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "model/normal_table.h"
#include "model/solid.h"

namespace prismet::testing {

// Gathers vertices and index triples, then builds a Solid from them whose facet normals follow
// from corner order alone. cube() and torus() fill a MeshBuilder with facets wound
// counter-clockwise seen from outside, so their normals point outwards. Facets hold indices into
// the vertex list, and solid() uses them unchecked, so each must name a vertex already added by
// the time it runs.
struct MeshBuilder {
    std::vector<Vec3f> vertices;
    std::vector<std::array<std::uint32_t, 3>> facets;

    std::uint32_t vertex(float x, float y, float z) {
        vertices.push_back({x, y, z});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // With `split`, every facet gets three vertices of its own.
    Solid solid(bool split = false) const {
        Solid s;
        const std::size_t count = split ? facets.size() * 3 : vertices.size();
        s.vertexCount = static_cast<int>(count);
        // The spare element keeps the array non-empty even for a mesh with no vertices;
        // vertexCount leaves it out.
        s.vertices = std::make_unique<Vec3f[]>(count + 1);
        s.facetCount = static_cast<int>(facets.size());
        s.facets = std::make_unique<Facet[]>(facets.size() + 1);
        for (std::size_t f = 0; f < facets.size(); ++f) {
            Facet& facet = s.facets[f];
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = facets[f][static_cast<std::size_t>(k)];
                // With split, facet 2's corner 1 gets vertex 2 * 3 + 1 = 7, so no two facets share
                // one.
                const auto own = static_cast<std::uint32_t>(f * 3 + static_cast<std::size_t>(k));
                facet.corner[k] = split ? own : v;
                // Vertices are copied through the facets, so one that no facet names keeps its
                // initial value. A shared vertex is just rewritten with the same position.
                s.vertices[split ? own : v] = vertices[v];
            }
            const Vec3f& a = vertices[facets[f][0]];
            const Vec3f& b = vertices[facets[f][1]];
            const Vec3f& c = vertices[facets[f][2]];
            // Cross product of b - a and c - a: swapping two corners flips the normal.
            const Vec3f n{(b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]),
                          (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]),
                          (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])};
            const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // A facet without area has length 0; it takes index 0 rather than dividing by zero.
            facet.normalIndex = length > 0 ? normalIndexOf({n[0] / length, n[1] / length, n[2] / length}) : 0;
        }
        return s;
    }
};

inline MeshBuilder cube() {
    MeshBuilder m;
    // The bits of i are the coordinates: 5 gives (1, 0, 1).
    for (int i = 0; i < 8; ++i)
        m.vertex(static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1), static_cast<float>(i >> 2));
    const std::uint32_t quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads) {
        // Both halves share the diagonal q[0] to q[2] and keep the quad's winding: {0, 2, 3, 1}
        // gives 0, 2, 3 and 0, 3, 1.
        m.facets.push_back({q[0], q[1], q[2]});
        m.facets.push_back({q[0], q[2], q[3]});
    }
    return m;
}

// A torus of `around` by `tube` quads, radii 2 and 0.7.
inline MeshBuilder torus(int around, int tube) {
    MeshBuilder m;
    const double pi = std::numbers::pi;
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < tube; ++j) {
            const double u = 2 * pi * i / around;
            const double v = 2 * pi * j / tube;
            const double r = 2 + 0.7 * std::cos(v);
            m.vertex(static_cast<float>(r * std::cos(u)), static_cast<float>(r * std::sin(u)),
                     static_cast<float>(0.7 * std::sin(v)));
        }
    }
    // Matches the order the vertices were added in, and wraps to close both seams: for 8 by 4,
    // at(8, 4) is 0.
    const auto at = [&](int i, int j) { return static_cast<std::uint32_t>((i % around) * tube + j % tube); };
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < tube; ++j) {
            m.facets.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            m.facets.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    }
    return m;
}

}  // namespace prismet::testing
