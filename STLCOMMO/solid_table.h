// The SolidTable (200 model slots), the three AuxSolids and the scene-bounds
// rule that merges each new Solid.
#pragma once

#include <array>
#include <atomic>

#include "STLCOMMO/solid.h"
#include "STLCOMMO/view_state.h"

namespace prismet {

inline constexpr int kSolidSlots = 200;
inline constexpr int kAuxSolidCount = 3;

// solidCount and currentSolid live in viewState (they are saved with it).
// The LoadThread fills slot solidCount and raises solidCount last (release
// store); readers load it with acquire before touching the slots below it.
struct SolidTable {
    std::array<Solid, kSolidSlots> solids;  // not "slots": that word is a Qt macro
    std::atomic<int> loadingFlag{0};
};

extern SolidTable solidTable;
extern std::array<Solid, kAuxSolidCount> auxSolids;

int loadSolidCount();             // acquire load of viewState.solidCount
void storeSolidCount(int count);  // release store of viewState.solidCount

// Merges a freshly prepared Solid into viewState.sceneBounds; reads
// solidCount before the new Solid is counted.
void includeSolid(const Solid& solid);

// Empties every slot and the aux solids and puts the counters back to zero.
// Used at shutdown and by tests that need a fresh table.
void releaseAllSolids();

}  // namespace prismet
