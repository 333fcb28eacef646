// Matching a pass's Solids with their view's vertex arrays.
#include "scene/view_vertex_store.h"

#include <algorithm>
#include <new>

namespace prismet {

bool ViewVertexStore::makeRoom(Array& array, std::size_t needed) {
    // A smaller model keeps the room; a much smaller one gives it back.
    if (array.room >= needed && array.room / 4 <= needed) return true;
    array.data.reset();
    array.room = 0;
    // Untouched until a pass writes them, as the load leaves a model's arrays.
    array.data.reset(new (std::nothrow) Vec3f[needed]);
    if (!array.data) return false;
    array.room = needed;
    return true;
}

bool ViewVertexStore::prepare(const SolidList& solids) {
    byIndex_.assign(solids.size(), kNone);
    taken_.assign(arrays_.size(), false);
    // First the Solids the view already knows, then the new ones.
    for (std::size_t i = 0; i < solids.size(); ++i) {
        const Solid* solid = solids[i].solid.get();
        if (solid == nullptr) continue;
        for (std::size_t a = 0; a < arrays_.size(); ++a) {
            if (!taken_[a] && arrays_[a].solid == solid) {
                byIndex_[i] = a;
                taken_[a] = true;
                break;
            }
        }
    }
    std::size_t free = 0;
    for (std::size_t i = 0; i < solids.size(); ++i) {
        const Solid* solid = solids[i].solid.get();
        if (solid == nullptr || byIndex_[i] != kNone) continue;
        while (free < arrays_.size() && taken_[free]) ++free;
        if (free == arrays_.size()) {
            arrays_.emplace_back();
            taken_.push_back(false);
        }
        arrays_[free].solid = solid;
        byIndex_[i] = free;
        taken_[free] = true;
    }
    // An array no Solid of this pass took keeps its room for the next new one.
    for (std::size_t a = 0; a < arrays_.size(); ++a) {
        if (!taken_[a]) arrays_[a].solid = nullptr;
    }
    for (std::size_t i = 0; i < solids.size(); ++i) {
        if (byIndex_[i] == kNone) continue;
        const std::size_t needed = static_cast<std::size_t>(std::max(solids[i].solid->vertexCount, 0)) + 1;
        if (!makeRoom(arrays_[byIndex_[i]], needed)) {
            arrays_[byIndex_[i]].solid = nullptr;
            return false;
        }
    }
    return true;
}

Vec3f* ViewVertexStore::of(std::size_t index) const {
    if (index >= byIndex_.size() || byIndex_[index] == kNone) return nullptr;
    return arrays_[byIndex_[index]].data.get();
}

}  // namespace prismet
