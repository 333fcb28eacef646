// Area, volume and edge counts of a Solid.
#include "model/mesh_facts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

#include "model/scratch_block.h"

namespace prismet {

namespace {

using Vec3d = std::array<double, 3>;

Vec3d toDouble(const Vec3f& v) { return {v[0], v[1], v[2]}; }

Vec3d minus(const Vec3d& a, const Vec3d& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

Vec3d cross(const Vec3d& a, const Vec3d& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Vec3d& a, const Vec3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool namesAVertexTwice(const std::uint32_t (&v)[3]) { return v[0] == v[1] || v[1] == v[2] || v[0] == v[2]; }

// False for a facet that names a vertex the Solid does not have; the readers
// refuse such files, so this only keeps a broken Solid from being read out of
// bounds.
bool facetVertices(const Solid& s, const Facet& f, std::uint32_t (&v)[3]) {
    for (int k = 0; k < 3; ++k) v[k] = vertexOf(f.corner[k]);
    const auto count = static_cast<std::uint32_t>(s.vertexCount);
    return v[0] < count && v[1] < count && v[2] < count;
}

// Area, volume and zero-area facets in one pass over the facets.
void measureSurface(const Solid& solid, MeshFacts& facts) {
    // Tetrahedra to a point near the surface lose less to cancellation than
    // tetrahedra to a far-away origin; for a closed surface the sum is the same.
    Vec3d apex{};
    for (int i = 0; i < 3; ++i) apex[i] = (double{solid.boundsMin[i]} + double{solid.boundsMax[i]}) / 2;
    double area = 0;
    double volume = 0;
    for (int i = 0; i < solid.facetCount; ++i) {
        std::uint32_t v[3];
        if (!facetVertices(solid, solid.facets[i], v)) continue;
        const Vec3d a = minus(toDouble(solid.vertices[v[0]]), apex);
        const Vec3d b = minus(toDouble(solid.vertices[v[1]]), apex);
        const Vec3d c = minus(toDouble(solid.vertices[v[2]]), apex);
        const Vec3d n = cross(minus(b, a), minus(c, a));
        if (namesAVertexTwice(v) || (n[0] == 0 && n[1] == 0 && n[2] == 0)) ++facts.zeroAreaFacets;
        area += std::sqrt(dot(n, n)) / 2;
        volume += dot(a, cross(b, c)) / 6;
    }
    facts.area = area;
    facts.volume = volume;
}

// A bucket holds about six uses on a closed surface: an insertion sort beats
// the general one there.
void sortBucket(std::uint32_t* first, std::uint32_t* last) {
    constexpr std::ptrdiff_t kShortBucket = 16;
    if (last - first > kShortBucket) {
        std::sort(first, last);
        return;
    }
    for (std::uint32_t* i = first + 1; i < last; ++i) {
        const std::uint32_t value = *i;
        std::uint32_t* j = i;
        for (; j != first && value < j[-1]; --j) *j = j[-1];
        *j = value;
    }
}

// Counts the uses of each undirected edge. The directed edges are bucketed by
// their lower vertex (a counting sort: one count per vertex, one 32-bit entry
// per use holding the upper vertex and the direction), then each bucket is
// sorted by the upper vertex, which puts the uses of one edge side by side.
void countEdges(const Solid& solid, MeshFacts& facts) {
    const auto vertexCount = static_cast<std::size_t>(solid.vertexCount);
    const auto cornerCount = static_cast<std::size_t>(solid.facetCount) * 3;
    if (cornerCount > UINT32_MAX) return;  // the bucket offsets are 32-bit
    std::unique_ptr<std::uint32_t[]> start;
    std::unique_ptr<std::uint32_t[]> uses;
    try {
        // Large pages where the kernel has them: fewer faults on first touch.
        start = newSolidArray<std::uint32_t>(vertexCount + 2);
        std::fill_n(start.get(), vertexCount + 2, 0u);
        uses = newSolidArray<std::uint32_t>(cornerCount);
    } catch (const std::bad_alloc&) {
        return;
    }
    // Pass 1: uses per lower vertex, into start[lower + 2].
    for (int i = 0; i < solid.facetCount; ++i) {
        std::uint32_t v[3];
        if (!facetVertices(solid, solid.facets[i], v) || namesAVertexTwice(v)) continue;
        for (int k = 0; k < 3; ++k) ++start[std::min(v[k], v[(k + 1) % 3]) + 2];
    }
    // Prefix sums: start[lower + 1] is where the bucket begins; pass 2 moves it
    // to the bucket's end, which is start[lower + 2]'s beginning.
    for (std::size_t i = 2; i < vertexCount + 2; ++i) start[i] += start[i - 1];
    for (int i = 0; i < solid.facetCount; ++i) {
        std::uint32_t v[3];
        if (!facetVertices(solid, solid.facets[i], v) || namesAVertexTwice(v)) continue;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t from = v[k];
            const std::uint32_t to = v[(k + 1) % 3];
            const std::uint32_t lower = std::min(from, to);
            const std::uint32_t upper = std::max(from, to);
            uses[start[lower + 1]++] = upper << 1 | (from > to ? 1u : 0u);
        }
    }
    for (std::size_t lower = 0; lower < vertexCount; ++lower) {
        std::uint32_t* const first = uses.get() + start[lower];
        std::uint32_t* const last = uses.get() + start[lower + 1];
        sortBucket(first, last);
        for (std::uint32_t* edge = first; edge != last;) {
            const std::uint32_t upper = *edge >> 1;
            int forward = 0;
            int backward = 0;
            for (; edge != last && *edge >> 1 == upper; ++edge) (*edge & 1u) != 0 ? ++backward : ++forward;
            ++facts.edges;
            const int count = forward + backward;
            if (count == 1) {
                ++facts.openEdges;
            } else if (count > 2) {
                ++facts.nonmanifoldEdges;
            } else if (forward != 1) {
                ++facts.misorientedEdges;
            }
        }
    }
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
