// Listing a mesh's faulty edges and facets without area.
#include "model/mesh_problems.h"

#include "model/edge_walk.h"
#include "model/vec3d.h"

namespace prismet {

// Lists the facets without area in one pass over the facets, then the faulty edges in a second
// pass through walkEdges, which reports each edge with its uses in either direction. Facets are
// listed by their index in solid.facets.
MeshProblems findMeshProblems(const Solid& solid) {
    MeshProblems problems;
    if (solid.facetCount <= 0 || !solid.hasArrays() || solid.facets == nullptr) {
        problems.listed = true;
        return problems;
    }
    // Measured as measureMesh measures, so that the list and the count agree.
    const Vec3d apex = measureApex(solid);
    for (int i = 0; i < solid.facetCount; ++i) {
        std::uint32_t v[3];
        if (!facetVertices(solid, solid.facets[i], v)) continue;
        if (namesAVertexTwice(v) || isZero(facetAbout(solid, v, apex).n))
            problems.zeroAreaFacets.push_back(i);
    }
    problems.listed =
        walkEdges(solid, [&](std::uint32_t lower, std::uint32_t upper, int forward, int backward) {
            const int count = forward + backward;
            if (count == 1) {
                problems.edges.push_back({lower, upper, EdgeFault::open});
            } else if (count > 2) {
                problems.edges.push_back({lower, upper, EdgeFault::nonmanifold});
            } else if (forward != 1) {
                // Two uses are sound only as one forward and one backward; 2 and 0 or 0 and 2 end
                // up here.
                problems.edges.push_back({lower, upper, EdgeFault::misoriented});
            }
        });
    // A failed walk leaves no partial edge list, but zeroAreaFacets stays, as it does not depend
    // on the walk.
    if (!problems.listed) problems.edges.clear();
    return problems;
}

}  // namespace prismet
