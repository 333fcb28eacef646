// Load dispatch: takes the slot, picks the reader, prepares the Solids and hands them over.
#include "readers/load_model.h"

#include <cstddef>
#include <mutex>

#include "model/prepare_solid.h"
#include "platform/translation.h"
#include "readers/model_source.h"
#include "readers/read_model.h"

namespace prismet {

namespace {

// The empty Solid a load starts from in a slot that held `old`: a read that
// fails leaves it empty, and it then still spans the old box and names what
// the old one named, until the reader records its own.
Solid startFrom(const Solid* old) {
    Solid solid;
    if (old == nullptr) return solid;
    solid.sourcePath = old->sourcePath;
    solid.header = old->header;
    solid.format = old->format;
    solid.unit = old->unit;
    solid.boundsMin = old->boundsMin;
    solid.boundsMax = old->boundsMax;
    return solid;
}

}  // namespace

ReadForSlot readForNextSlot(SolidStore store, const std::string& path) {
    ReadForSlot read;
    std::shared_ptr<const Solid> old;
    {
        const std::lock_guard lock(store.lock);
        read.slot = loadSolidCount(store.view);
        if (read.slot >= kSolidSlots) {
            read.result = refusedBecause(
                kErrOpen, LoadStatus::tableFull, path,
                formatText(translate("LoadProblem", "the viewer already holds %1 models, the most it can"),
                           {countText(kSolidSlots)}));
            return read;
        }
        // No frame draws the slots from the count upward: their Solids go now
        // (a frame still drawing one keeps it until it ends), so the old
        // model's memory is free before the new one is read.
        old = std::move(store.table.entries[static_cast<std::size_t>(read.slot)].solid);
        for (int s = read.slot; s < kSolidSlots; ++s) store.table.entries[static_cast<std::size_t>(s)] = {};
    }

    Solid solid = startFrom(old.get());
    old.reset();
    Solid support;
    read.result = readModel(ModelSource(path), &solid, read.slot == 0 ? &support : nullptr);
    prepareSolid(solid, kPrepareModel);
    read.solids.push_back(std::make_shared<const Solid>(std::move(solid)));
    if (support.hasArrays()) {
        prepareSolid(support, kPrepareModel);
        read.solids.push_back(std::make_shared<const Solid>(std::move(support)));
    }
    return read;
}

LoadResult loadModel(SolidStore store, const std::string& path) {
    ReadForSlot read = readForNextSlot(store, path);
    if (!read.solids.empty()) {
        const std::lock_guard lock(store.lock);
        handOverSolids(store.table, store.view, read.slot, read.solids);
    }
    return std::move(read.result);
}

}  // namespace prismet
