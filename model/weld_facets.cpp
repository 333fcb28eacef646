// weldFacets: the records of a whole model welded in one go.
#include <algorithm>
#include <cstdint>
#include <new>

#include "model/corner_sort.h"
#include "model/corner_weld.h"
#include "model/facet_record.h"

namespace prismet {

LoadResult weldFacets(Solid& solid, StlFacetRecord* records, bool keepRecords, std::uint32_t maxVertices) {
    const std::size_t n = static_cast<std::size_t>(std::max(0, solid.facetCount));
    try {
        CornerWelder welder(n, maxVertices);
        if (!welder.add(records, n))
            return refuseTooManyVertices(solid, solid.sourcePath, welder.maxVertices());
        // The records, read by now, are the sort's scratch space (each of the
        // at most 3 vertices of a facet needs 16 of its 50 bytes), unless
        // they must stay intact or lack the alignment.
        auto* scratch = reinterpret_cast<std::byte*>(records);
        const bool usable =
            !keepRecords && reinterpret_cast<std::uintptr_t>(scratch) % alignof(CornerEntry) == 0;
        welder.finish(solid, usable ? scratch : nullptr);
        return {};
    } catch (const std::bad_alloc&) {
        return refuseNoMemory(solid, solid.sourcePath);
    }
}

}  // namespace prismet
