// Area, volume and edge counts of a Solid.
#include "model/mesh_facts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

#include "model/edge_walk.h"
#include "model/vec3d.h"

namespace prismet {

namespace {

// Area, volume and zero-area facets in one pass over the facets.
void measureSurface(const Solid& solid, MeshFacts& facts) {
    const Vec3d apex = measureApex(solid);
    double area = 0;
    double volume = 0;
    for (int i = 0; i < solid.facetCount; ++i) {
        std::uint32_t v[3];
        if (!facetVertices(solid, solid.facets[i], v)) continue;
        const FacetAbout f = facetAbout(solid, v, apex);
        if (namesAVertexTwice(v) || isZero(f.n)) ++facts.zeroAreaFacets;
        area += std::sqrt(dot(f.n, f.n)) / 2;
        volume += dot(f.a, cross(f.b, f.c)) / 6;
    }
    facts.area = area;
    facts.volume = volume;
}

// Counts the uses of each undirected edge.
void countEdges(const Solid& solid, MeshFacts& facts) {
    const bool walked = walkEdges(solid, [&facts](std::uint32_t, std::uint32_t, int forward, int backward) {
        ++facts.edges;
        const int count = forward + backward;
        if (count == 1) {
            ++facts.openEdges;
        } else if (count > 2) {
            ++facts.nonmanifoldEdges;
        } else if (forward != 1) {
            ++facts.misorientedEdges;
        }
    });
    if (!walked) return;
    facts.edgesCounted = true;
    facts.closed =
        facts.edges > 0 && facts.openEdges == 0 && facts.nonmanifoldEdges == 0 && facts.misorientedEdges == 0;
}

// Below this many facets a second thread costs more than it saves.
constexpr int kSurfaceThreadFacets = 1 << 16;

// The surface pass and the edge count read the Solid only and write fields
// of their own, so a large Solid takes them on two cores; the sums run in the
// same order either way.
void measureSurfaceAndEdges(const Solid& solid, MeshFacts& facts) {
    MeshFacts surface;
    std::jthread worker;
    if (solid.facetCount >= kSurfaceThreadFacets) {
        try {
            worker = std::jthread([&solid, &surface] { measureSurface(solid, surface); });
        } catch (const std::system_error&) {
            // No thread to be had: both passes on this one.
        }
    }
    if (!worker.joinable()) measureSurface(solid, surface);
    countEdges(solid, facts);
    if (worker.joinable()) worker.join();
    facts.area = surface.area;
    facts.volume = surface.volume;
    facts.zeroAreaFacets = surface.zeroAreaFacets;
}

}  // namespace

MeshFacts measureMesh(const Solid& solid) {
    MeshFacts facts;
    if (solid.vertexCount > 0 && solid.hasArrays()) {
        for (int i = 0; i < 3; ++i) facts.size[i] = double{solid.boundsMax[i]} - double{solid.boundsMin[i]};
    }
    if (solid.facetCount <= 0 || solid.facets == nullptr || !solid.hasArrays()) {
        facts.edgesCounted = true;  // no edges: counted, and not closed
        return facts;
    }
    measureSurfaceAndEdges(solid, facts);
    return facts;
}

}  // namespace prismet
