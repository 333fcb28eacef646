// The 50-byte facet record of a binary STL file, the result codes shared by
// the readers and the weld, and the weld that turns records into a Solid.
#pragma once

#include <cstdint>

#include "model/load_problem.h"
#include "model/solid.h"

namespace prismet {

// The 50-byte facet record exactly as stored in a binary STL file.
#pragma pack(push, 1)
struct StlFacetRecord {
    float normal[3];
    float vertex[3][3];
    std::uint16_t attribute;
};
#pragma pack(pop)
static_assert(sizeof(StlFacetRecord) == 50);

// Builds facets, vertices and vertexCount of the Solid from
// solid.facetCount records whose normals are set. Equal corners (as floats:
// -0.0 welds with +0.0, a corner with a NaN welds with nothing) become one
// vertex; vertices come out ordered by (x, y, z), a NaN after every number;
// facets and their corners keep the order of the records. With keepRecords
// false the records serve as scratch space. Status ok, noMemory (code
// 0x40), or tooManyVertices (code 0x8000, naming solid.sourcePath) when
// more than maxVertices distinct vertices result; maxVertices is capped at
// kMaxVertexCount, the most a corner index can address. On failure the Solid
// is left empty.
LoadResult weldFacets(Solid& solid, StlFacetRecord* records, bool keepRecords,
                      std::uint32_t maxVertices = kMaxVertexCount);

}  // namespace prismet
