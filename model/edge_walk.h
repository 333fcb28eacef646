// Walks the edges of a Solid: every undirected edge once, with how many
// facets use it in each direction. The measure of a mesh and the list of its
// faulty edges share it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "model/scratch_block.h"
#include "model/solid.h"

namespace prismet {

namespace edge_walk_detail {

inline bool namesAVertexTwice(const std::uint32_t (&v)[3]) {
    return v[0] == v[1] || v[1] == v[2] || v[0] == v[2];
}

// False for a facet that names a vertex the Solid does not have; the readers
// refuse such files, so this only keeps a broken Solid from being read out of
// bounds.
inline bool facetVertices(const Solid& s, const Facet& f, std::uint32_t (&v)[3]) {
    for (int k = 0; k < 3; ++k) v[k] = vertexOf(f.corner[k]);
    const auto count = static_cast<std::uint32_t>(s.vertexCount);
    return v[0] < count && v[1] < count && v[2] < count;
}

// A bucket holds about six uses on a closed surface: an insertion sort beats
// the general one there.
inline void sortBucket(std::uint32_t* first, std::uint32_t* last) {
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

}  // namespace edge_walk_detail

using edge_walk_detail::facetVertices;
using edge_walk_detail::namesAVertexTwice;

// Calls visit(lower, upper, forward, backward) for each undirected edge, its
// vertices in increasing order, with the number of facets that use it from
// lower to upper and from upper to lower; edges come in increasing (lower,
// upper) order. A facet that names a vertex twice adds no edges. False,
// with nothing visited, when there is no memory for the edge lists (4 bytes
// per facet corner and per vertex, released before the return).
// The directed edges are bucketed by their lower vertex (a counting sort: one
// count per vertex, one 32-bit entry per use holding the upper vertex and the
// direction), then each bucket is sorted by the upper vertex, which puts the
// uses of one edge side by side.
template <typename Visit>
bool walkEdges(const Solid& solid, Visit visit) {
    const auto vertexCount = static_cast<std::size_t>(solid.vertexCount);
    const auto cornerCount = static_cast<std::size_t>(solid.facetCount) * 3;
    if (cornerCount > UINT32_MAX) return false;  // the bucket offsets are 32-bit
    std::unique_ptr<std::uint32_t[]> start;
    std::unique_ptr<std::uint32_t[]> uses;
    try {
        // Large pages where the kernel has them: fewer faults on first touch.
        start = newSolidArray<std::uint32_t>(vertexCount + 2);
        std::fill_n(start.get(), vertexCount + 2, 0u);
        uses = newSolidArray<std::uint32_t>(cornerCount);
    } catch (const std::bad_alloc&) {
        return false;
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
        edge_walk_detail::sortBucket(first, last);
        for (std::uint32_t* edge = first; edge != last;) {
            const std::uint32_t upper = *edge >> 1;
            int forward = 0;
            int backward = 0;
            for (; edge != last && *edge >> 1 == upper; ++edge) (*edge & 1u) != 0 ? ++backward : ++forward;
            visit(static_cast<std::uint32_t>(lower), upper, forward, backward);
        }
    }
    return true;
}

}  // namespace prismet
