// CornerWelder: turns facet records, fed a block at a time, into the indexed
// mesh of a Solid. weldFacets and readBinaryStl are built on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/facet_record.h"
#include "model/load_problem.h"
#include "model/normal_lookup.h"
#include "model/position_table.h"
#include "model/solid.h"

namespace prismet {

// What a welder would work out itself for a run of records, worked out
// ahead on another thread.
struct WeldHints {
    const std::int32_t* normalIndices = nullptr;  // one per record
    const std::uint64_t* cornerHashes = nullptr;  // three per record
};

// A hash table numbers the distinct corner positions as the records come,
// only those are sorted at the end, and the corners are then renumbered in
// sorted order; the result equals sorting every corner by (x, y, z).
class CornerWelder {
public:
    // Room for facetCapacity facets at first (more is made as they come) and
    // at most maxVertices vertices (capped at kMaxVertexCount). Throws
    // std::bad_alloc.
    CornerWelder(std::size_t facetCapacity, std::uint32_t maxVertices);

    // Takes the next count records, whose normals are set. The hints, where
    // given, hold what the welder would work out itself, worked out ahead on
    // another thread: each record's normal as lookupNormalIndex(normalLookup())
    // gives it, and each corner's hash as hashCorners gives it. Returns false,
    // and takes no more, once the model has more distinct vertices than
    // allowed. Throws std::bad_alloc.
    bool add(const StlFacetRecord* records, std::size_t count, const WeldHints& hints = {});

    // The hashes of the corners of count records, three per record. Safe on
    // another thread while add runs.
    void hashCorners(const StlFacetRecord* records, std::size_t count, std::uint64_t* hashes) const;

    // Read-only after construction: other threads may look normals up in it.
    const NormalLookup& normalLookup() const { return lookup_; }

    // Sorts the vertices and gives the Solid its facets, vertices and
    // counts. scratch is null or has room for 16 bytes per
    // vertex. Throws std::bad_alloc; the Solid's arrays are then unchanged.
    void finish(Solid& solid, std::byte* scratch);

    std::uint32_t maxVertices() const { return limit_; }

private:
    void grow(std::size_t facetCount);

    std::size_t capacity_;
    std::size_t count_ = 0;
    std::uint32_t limit_;
    std::unique_ptr<Facet[]> facets_;
    PositionTable table_;
    NormalLookup lookup_;
};

// Empties the Solid; LoadStatus::tooManyVertices with the problem that the model at
// path has more distinct vertices than the limit (code 0x8000).
LoadResult refuseTooManyVertices(Solid& solid, const std::string& path, std::uint32_t limit);

// Empties the Solid; LoadStatus::noMemory with the failed allocation (code 0x40).
LoadResult refuseNoMemory(Solid& solid, const std::string& path);

}  // namespace prismet
