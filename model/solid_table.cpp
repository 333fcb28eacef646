// The solid count's publication, the hand-over of Solids and the scene-bounds merge.
#include "model/solid_table.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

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

void copyShownSolids(const SolidTable& table, const ViewState& view, SolidList& into) {
    // Every write of the count holds the lock the caller holds.
    const auto count = static_cast<std::ptrdiff_t>(std::clamp(view.solidCount, 0, kSolidSlots));
    into.assign(table.entries.begin(), table.entries.begin() + count);
}

void handOverSolids(SolidTable& table, ViewState& view, int firstSlot,
                    const std::vector<std::shared_ptr<const Solid>>& solids) {
    int slot = firstSlot;
    for (const std::shared_ptr<const Solid>& solid : solids) {
        // Each Solid widens the scene as a load of its own would.
        storeSolidCount(view, slot);
        includeSolid(view, *solid);
        table.entries[static_cast<std::size_t>(slot)] = {solid, 0};
        ++slot;
    }
    view.currentSolid = firstSlot;
    ++table.handOvers;
    storeSolidCount(view, slot);
}

void releaseAllSolids(SolidTable& table, ViewState& view) {
    for (SolidEntry& entry : table.entries) entry = {};
    ++table.handOvers;
    storeSolidCount(view, 0);
    view.currentSolid = 0;
}

}  // namespace prismet
