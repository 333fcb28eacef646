// Measuring the Solids of one load for the facts panel.
#include "session/loaded_facts.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace prismet {

// Walks the slots from firstSlot to the end of the list and turns each Solid found into one
// SlotFacts entry. Only a load with status ok gets counts and mesh measurements; otherwise an
// entry carries just slot, path, format and a 3MF's unit. Places of faults are searched for after
// the measuring has counted some.
LoadedFacts measureLoadedSolids(const SolidList& shown, std::uint64_t serial, const std::string& path,
                                int firstSlot, LoadStatus status) {
    LoadedFacts facts;
    facts.serial = serial;
    facts.firstSlot = firstSlot;
    // A negative firstSlot starts at slot 0; one past the end gives no entries.
    for (int slot = std::max(firstSlot, 0); slot < static_cast<int>(shown.size()); ++slot) {
        const std::shared_ptr<const Solid>& solid = shown[static_cast<std::size_t>(slot)].solid;
        // An empty slot adds nothing, so readers go by s.slot, not by the entry's index.
        if (!solid) continue;
        SlotFacts s;
        s.slot = slot;
        s.loaded = status == LoadStatus::ok;
        s.path = path;
        s.format = solid->format;
        if (solid->format == ModelFormat::threeMf) s.unit = solid->unit;
        if (s.loaded) {
            s.facets = solid->facetCount;
            s.vertices = solid->vertexCount;
            s.mesh = measureMesh(*solid);
            const MeshFacts& m = s.mesh;
            if (m.openEdges + m.nonmanifoldEdges + m.misorientedEdges + m.zeroAreaFacets > 0) {
                try {
                    s.problemPlaces = firstProblemPlaces(*solid, findMeshProblems(*solid));
                } catch (const std::bad_alloc&) {
                    s.problemPlaces = {};  // the counts show, without the way to their places
                }
            }
        }
        facts.solids.push_back(std::move(s));
    }
    return facts;
}

}  // namespace prismet
