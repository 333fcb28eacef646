// Load dispatch: picks the slot and the reader, then prepares and counts the Solid.
#include "readers/load_model.h"

#include <mutex>

#include "model/prepare_solid.h"
#include "model/solid_table.h"
#include "platform/translation.h"
#include "readers/model_source.h"
#include "readers/read_model.h"

namespace prismet {

namespace {

// Slot 0 and the support's slot 1 are filled and counted as two loads.
void includeSupport(ViewState& view, Solid& support, int slot) {
    prepareSolid(support, kPrepareModel);
    storeSolidCount(view, slot);
    includeSolid(view, support);
}

}  // namespace

LoadResult loadModel(SolidStore store, const std::string& path) {
    store.table.loadingFlag = 1;
    const int slot = loadSolidCount(store.view);
    if (slot >= kSolidSlots) {
        return refusedBecause(
            kErrOpen, LoadStatus::tableFull, path,
            formatText(translate("LoadProblem", "the viewer already holds %1 models, the most it can"),
                       {countText(kSolidSlots)}));
    }
    Solid& solid = store.table.solids[static_cast<std::size_t>(slot)];
    if (solid.facetCount != 0 || solid.hasArrays()) release(solid);

    Solid support;
    LoadResult result = readModel(ModelSource(path), &solid, slot == 0 ? &support : nullptr);
    Solid* supportSlot = nullptr;
    if (support.hasArrays()) {
        supportSlot = &store.table.solids[static_cast<std::size_t>(slot) + 1];
        release(*supportSlot);
        *supportSlot = std::move(support);
    }

    prepareSolid(solid, kPrepareModel);
    {
        const std::lock_guard lock(store.lock);
        includeSolid(store.view, solid);
        if (supportSlot != nullptr) includeSupport(store.view, *supportSlot, slot + 1);
        store.view.currentSolid = slot;
        store.table.loadingFlag = 0;
        storeSolidCount(store.view, supportSlot != nullptr ? slot + 2 : slot + 1);
    }
    return result;
}

}  // namespace prismet
