// The solid count's publication and the scene-bounds merge.
#include "model/solid_table.h"

#include <atomic>

namespace prismet {

// Publishes the solid count with acquire and release atomics on a plain int32 field, and widens
// the scene box by one Solid at a time. includeSolid has to run before the count is raised: only a
// count of 0 makes it replace the default box instead of growing it.
int loadSolidCount(ViewState& view) {
    return std::atomic_ref<std::int32_t>(view.solidCount).load(std::memory_order_acquire);
}

void storeSolidCount(ViewState& view, int count) {
    std::atomic_ref<std::int32_t>(view.solidCount).store(count, std::memory_order_release);
}

void includeSolid(ViewState& view, const Solid& solid) {
    SceneBounds& b = view.sceneBounds;
    const bool first = loadSolidCount(view) == 0;
    // Strict comparisons: a NaN never replaces a value.
    for (int i = 0; i < 3; ++i) {
        if (first || solid.boundsMax[i] > b.max[i]) b.max[i] = solid.boundsMax[i];
        if (first || solid.boundsMin[i] < b.min[i]) b.min[i] = solid.boundsMin[i];
    }
    for (int i = 0; i < 3; ++i) {
        // The view range is centred on zero: bounds 2 to 10 give h = 4, centre 6 and a range of -4
        // to 4. Working in double keeps the sum of two huge floats finite.
        const double h = (static_cast<double>(b.max[i]) - b.min[i]) * 0.5;
        b.centre[i] = static_cast<float>((static_cast<double>(b.max[i]) + b.min[i]) * 0.5);
        b.homeLo[i] = b.viewLo[i] = static_cast<float>(-h);
        b.homeHi[i] = b.viewHi[i] = static_cast<float>(h);
        b.panStep[i] = b.panOffset[i] = 0.0f;
    }
}

void releaseAllSolids(SolidTable& table, ViewState& view) {
    for (Solid& s : table.solids) s = Solid{};
    storeSolidCount(view, 0);
    view.currentSolid = 0;
    table.loadingFlag = 0;
}

}  // namespace prismet
