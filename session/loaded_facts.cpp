// Measuring the Solids of one load for the facts panel.
#include "session/loaded_facts.h"

namespace prismet {

LoadedFacts measureLoadedSolids(const Scene& scene, std::uint64_t serial, const std::string& path,
                                int firstSlot, int count, LoadStatus status) {
    LoadedFacts facts;
    facts.serial = serial;
    facts.firstSlot = firstSlot;
    for (int slot = firstSlot; slot < count && slot < kSolidSlots; ++slot) {
        const Solid& solid = scene.table.solids[static_cast<std::size_t>(slot)];
        SlotFacts s;
        s.slot = slot;
        s.loaded = status == LoadStatus::ok;
        s.path = path;
        s.format = solid.format;
        if (solid.format == ModelFormat::threeMf) s.unit = solid.unit;
        if (s.loaded) {
            s.facets = solid.facetCount;
            s.vertices = solid.vertexCount;
            s.mesh = measureMesh(solid);
        }
        facts.solids.push_back(std::move(s));
    }
    return facts;
}

}  // namespace prismet
