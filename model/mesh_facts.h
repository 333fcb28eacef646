// Figures of a loaded Solid as a surface: size, area, enclosed volume and how
// its facets meet along their edges. Everything in double.
#pragma once

#include <array>
#include <cstdint>

#include "model/solid.h"

namespace prismet {

struct MeshFacts {
    std::array<double, 3> size{};  // boundsMax - boundsMin; 0 without vertices
    double area = 0;               // sum of the facets' areas
    // Signed: the facets' tetrahedra to the middle of the bounds, summed. A
    // closed surface whose facets face outward gives its volume, one facing
    // inward the negative; an open surface gives a figure with no meaning.
    double volume = 0;
    bool edgesCounted = false;  // false when the edge lists could not be allocated
    // Every edge is used by exactly two facets in opposite directions (and
    // there is at least one edge).
    bool closed = false;
    std::int64_t edges = 0;             // distinct undirected edges
    std::int64_t openEdges = 0;         // used by one facet
    std::int64_t nonmanifoldEdges = 0;  // used by more than two facets
    std::int64_t misorientedEdges = 0;  // used by two facets in the same direction
    std::int64_t zeroAreaFacets = 0;    // exactly zero cross product, or a vertex named twice
};

// Measures `solid` after the weld: its vertices, its facets' vertex indices
// and its bounds, nothing else. A facet that names one vertex twice counts as a
// zero-area facet and adds no edges, so a sliver the weld collapsed leaves
// the surface around it closed. Memory: 4 bytes per facet corner and per
// vertex, released before the return. Safe beside a frame pass, which writes
// nothing of the Solid but its shading vertices, once.
MeshFacts measureMesh(const Solid& solid);

}  // namespace prismet
