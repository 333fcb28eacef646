// The SolidTable (200 model slots) and the scene-bounds rule that merges each
// new Solid into a ViewState.
#pragma once

#include <array>
#include <atomic>
#include <mutex>

#include "model/solid.h"
#include "model/view_state.h"

namespace prismet {

inline constexpr int kSolidSlots = 200;

// solidCount and currentSolid live in the ViewState (they are saved with it).
// A loader fills slot solidCount and raises solidCount last (release store);
// readers load it with acquire before touching the slots below it.
struct SolidTable {
    std::array<Solid, kSolidSlots> solids;  // not "slots": that word is a Qt macro
    // 1 while a load changes the table: a starting pass leaves it alone. A
    // pass that began before holds the scene's pass lock, which the load
    // takes once before it changes the table.
    std::atomic<int> loadingFlag{0};
};

// What a load writes: the table, the view state that counts and bounds its
// Solids, and the lock under which the view state changes.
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

// Empties every slot and puts the counters back to zero.
void releaseAllSolids(SolidTable& table, ViewState& view);

}  // namespace prismet
