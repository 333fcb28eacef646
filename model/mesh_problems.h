// Where a mesh is broken: the edges the facts panel counts as open,
// non-manifold or misoriented, and the facets without area, one by one, so
// that a view can draw them and turn to them.
#pragma once

#include <cstdint>
#include <vector>

#include "model/solid.h"

namespace prismet {

enum class EdgeFault {
    open,         // used by one facet
    nonmanifold,  // used by more than two
    misoriented,  // used by two facets in the same direction
};

struct FaultyEdge {
    std::uint32_t lower = 0;  // its vertices, lower first
    std::uint32_t upper = 0;
    EdgeFault fault = EdgeFault::open;
};

struct MeshProblems {
    bool listed = false;              // false when there was no memory for the edge lists
    std::vector<FaultyEdge> edges;    // in increasing (lower, upper) order
    std::vector<int> zeroAreaFacets;  // exactly zero cross product, or a vertex named twice
};

// The same edges and facets that measureMesh counts, listed.
MeshProblems findMeshProblems(const Solid& solid);

}  // namespace prismet
