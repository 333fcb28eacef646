// The facts of a model: counts, bounds and its figures as a surface (size,
// area, volume and how its triangles meet along their edges), as
// prismet-render --info prints them.
#pragma once

#include <array>
#include <cstdint>

#include "prismet/export.h"
#include "prismet/model.h"

namespace prismet {

struct ModelFacts {
    int facets = 0;
    int vertices = 0;
    std::array<float, 3> min{};  // the bounds; meaningful only with vertices
    std::array<float, 3> max{};
    std::array<double, 3> size{};  // max - min; 0 without vertices
    double area = 0;               // the sum of the triangles' areas
    // Signed: positive for a closed surface whose triangles face outward,
    // negative for one facing inward; no meaning for an open surface.
    double volume = 0;
    std::int64_t zeroAreaFacets = 0;  // exactly zero cross product, or a vertex named twice
    // The edge figures below were counted; false when there was no memory
    // for the edge lists.
    bool edgesCounted = false;
    bool closed = false;  // every edge used by exactly two triangles in opposite directions
    std::int64_t edges = 0;
    std::int64_t openEdges = 0;         // used by one triangle
    std::int64_t nonmanifoldEdges = 0;  // used by more than two
    std::int64_t misorientedEdges = 0;  // used by two in the same direction
    // A 3MF lattice's beams, drawn as closed tubes among the facets.
    std::uint64_t beams = 0;
    std::uint64_t beamFacets = 0;
};

// Measures `model`. Memory: about 4 bytes per triangle corner and per
// vertex, released before the return. Safe beside other threads that draw or
// measure the same Model.
PRISMET_API ModelFacts measureModel(const Model& model);

}  // namespace prismet
