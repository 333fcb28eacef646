// The SolidTable (200 model slots, each a shared Solid nobody changes) and the
// scene-bounds rule that merges each new Solid into a ViewState.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "model/solid.h"
#include "model/view_state.h"

namespace prismet {

inline constexpr int kSolidSlots = 200;

// One slot: a loaded Solid and how this scene draws it. The Solid is shared
// (a frame, the facts measuring or another scene may hold it as well) and
// read-only; its style belongs to the slot.
struct SolidEntry {
    std::shared_ptr<const Solid> solid;  // null: never filled, or dropped
    int renderVariant = 0;               // kSupportVariant: drawn as the support
};

// The entries of slots 0 .. solidCount - 1, copied: whoever holds the copy
// reads the Solids without a lock, while later loads change the table.
using SolidList = std::vector<SolidEntry>;

// solidCount and currentSolid live in the ViewState (they are saved with it).
// The table and the view state change together under one lock (the scene's
// mutex, named by the SolidStore); solidCount is also published for readers
// without it (loadSolidCount). Slots from solidCount upward are not shown:
// they keep their Solid until a load reuses the slot.
struct SolidTable {
    std::array<SolidEntry, kSolidSlots> entries;  // not "slots": that word is a Qt macro
    // Raised by every hand-over, so that a frame sees new Solids even where
    // the view state it compares stayed the same (a file read again).
    std::uint64_t handOvers = 0;
};

// What a load writes: the table, the view state that counts and bounds its
// Solids, and the lock under which both change.
struct SolidStore {
    SolidTable& table;
    ViewState& view;
    std::mutex& lock;
};

int loadSolidCount(ViewState& view);               // acquire load of view.solidCount
void storeSolidCount(ViewState& view, int count);  // release store of view.solidCount

// Merges a freshly prepared Solid into view.sceneBounds; reads solidCount
// before the new Solid is counted.
void includeSolid(ViewState& view, const Solid& solid);

// Copies slots 0 .. solidCount - 1 into `into` (an entry may hold no Solid
// where a caller counted slots it did not fill), keeping its room. The
// caller holds the table's lock.
void copyShownSolids(const SolidTable& table, const ViewState& view, SolidList& into);

// Hands finished Solids to the table whole, into slots firstSlot, firstSlot +
// 1, ... (firstSlot + solids.size() <= kSolidSlots): each is merged into the
// scene bounds and counted in turn, currentSolid becomes firstSlot and
// solidCount covers the last. Each slot starts in the model style. The
// caller holds the table's lock.
void handOverSolids(SolidTable& table, ViewState& view, int firstSlot,
                    const std::vector<std::shared_ptr<const Solid>>& solids);

// Drops every slot's Solid and puts the counters back to zero. The caller
// holds the table's lock, or no other thread uses the table.
void releaseAllSolids(SolidTable& table, ViewState& view);

}  // namespace prismet
