// Listing a mesh's faulty edges and facets without area.
#include "model/mesh_problems.h"

#include <array>

#include "model/edge_walk.h"

namespace prismet {

namespace {

bool hasArea(const Solid& solid, const std::uint32_t (&v)[3]) {
    const auto at = [&](int k) {
        const Vec3f& p = solid.vertices[v[k]];
        return std::array<double, 3>{p[0], p[1], p[2]};
    };
    const auto a = at(0);
    const auto b = at(1);
    const auto c = at(2);
    const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    return e1[1] * e2[2] - e1[2] * e2[1] != 0 || e1[2] * e2[0] - e1[0] * e2[2] != 0 ||
           e1[0] * e2[1] - e1[1] * e2[0] != 0;
}

}  // namespace

MeshProblems findMeshProblems(const Solid& solid) {
    MeshProblems problems;
    if (solid.facetCount <= 0 || !solid.hasArrays() || solid.facets == nullptr) {
        problems.listed = true;
        return problems;
    }
    for (int i = 0; i < solid.facetCount; ++i) {
        std::uint32_t v[3];
        if (!facetVertices(solid, solid.facets[i], v)) continue;
        if (namesAVertexTwice(v) || !hasArea(solid, v)) problems.zeroAreaFacets.push_back(i);
    }
    problems.listed =
        walkEdges(solid, [&](std::uint32_t lower, std::uint32_t upper, int forward, int backward) {
            const int count = forward + backward;
            if (count == 1) {
                problems.edges.push_back({lower, upper, EdgeFault::open});
            } else if (count > 2) {
                problems.edges.push_back({lower, upper, EdgeFault::nonmanifold});
            } else if (forward != 1) {
                problems.edges.push_back({lower, upper, EdgeFault::misoriented});
            }
        });
    if (!problems.listed) problems.edges.clear();
    return problems;
}

}  // namespace prismet
