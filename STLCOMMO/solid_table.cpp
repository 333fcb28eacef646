// The process-wide Solid table, view state and the scene-bounds merge.
#include "STLCOMMO/solid_table.h"

#include <atomic>

namespace prismet {

// Holds the shared model table and view state, with solidCount read and written through an
// acquire/release pair. includeSolid relies on running before the count is raised, since a count
// of zero makes it start the box afresh.
SolidTable solidTable;
std::array<Solid, kAuxSolidCount> auxSolids;
ViewState viewState;
ViewAngles viewAngles;
std::mutex viewStateMutex;

int loadSolidCount() {
    // atomic_ref gives atomic access while the field itself stays a plain integer in viewState.
    return std::atomic_ref<std::int32_t>(viewState.solidCount).load(std::memory_order_acquire);
}

void storeSolidCount(int count) {
    std::atomic_ref<std::int32_t>(viewState.solidCount).store(count, std::memory_order_release);
}

void includeSolid(const Solid& solid) {
    SceneBounds& b = viewState.sceneBounds;
    const bool first = loadSolidCount() == 0;
    // Strict comparisons: a NaN never replaces a value.
    for (int i = 0; i < 3; ++i) {
        if (first || solid.boundsMax[i] > b.max[i]) b.max[i] = solid.boundsMax[i];
        if (first || solid.boundsMin[i] < b.min[i]) b.min[i] = solid.boundsMin[i];
    }
    for (int i = 0; i < 3; ++i) {
        // Bounds 2 and 10 give centre 6 and a home range of -4 to 4 around it; double arithmetic
        // keeps the sum from overflowing float.
        const double h = (static_cast<double>(b.max[i]) - b.min[i]) * 0.5;
        b.centre[i] = static_cast<float>((static_cast<double>(b.max[i]) + b.min[i]) * 0.5);
        b.homeLo[i] = b.viewLo[i] = static_cast<float>(-h);
        b.homeHi[i] = b.viewHi[i] = static_cast<float>(h);
        b.panStep[i] = b.panOffset[i] = 0.0f;
    }
}

void releaseAllSolids() {
    for (Solid& s : solidTable.solids) s = Solid{};
    for (Solid& s : auxSolids) s = Solid{};
    storeSolidCount(0);
    viewState.currentSolid = 0;
    solidTable.loadingFlag = 0;
}

}  // namespace prismet
