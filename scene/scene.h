// Scene: what one view shows (the loaded Solids, the scene bounds and view
// state, the view angles, the light, the framing and the drawing options).
// A program owns one per view and passes it by reference; the threads of a
// viewer share it under its lock.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "model/solid_table.h"
#include "model/view_state.h"
#include "render/render_options.h"
#include "scene/framing.h"
#include "scene/light.h"

namespace prismet {

struct Scene {
    // Guards table, view, angles, light, framing and options: the GUI thread
    // and the loader write them under it, a frame copies them (the list of
    // Solids with them) under it and then draws from the copy without it.
    // solidCount is also read without it (solidCount()).
    std::mutex mutex;

    SolidTable table;
    ViewState view;
    ViewAngles angles;
    Vec3f light = lightVectorFor(kLightUpperRight);
    FramingState framing;
    RenderOptions options;
    // View changes requested since the current pass began: raised by the
    // input handlers for every step and set to 1 after a load (main thread),
    // cleared by each pass as it starts, polled by the drawer to give up.
    std::atomic<int> pendingRedraws{0};

    // Acquire load of the published solid count; no lock needed.
    int solidCount() { return loadSolidCount(view); }
    // The shown Solids (slots 0 .. solidCount - 1), copied under the lock.
    SolidList solids() {
        SolidList list;
        const std::lock_guard lock(mutex);
        copyShownSolids(table, view, list);
        return list;
    }
    // The Solid in `slot`, shown or not; null for an empty slot. Under the lock.
    std::shared_ptr<const Solid> solidAt(int slot) {
        if (slot < 0 || slot >= kSolidSlots) return nullptr;
        const std::lock_guard lock(mutex);
        return table.entries[static_cast<std::size_t>(slot)].solid;
    }
    SolidStore store() { return {table, view, mutex}; }
};

}  // namespace prismet
