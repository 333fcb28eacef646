// Scene: what one view shows (the loaded Solids, the scene bounds and view
// state, the view angles, the light, the framing and the drawing options).
// A program owns one per view and passes it by reference; the threads of a
// viewer share it under its locks.
#pragma once

#include <atomic>
#include <mutex>

#include "model/solid_table.h"
#include "model/view_state.h"
#include "render/render_options.h"
#include "scene/framing.h"
#include "scene/light.h"

namespace prismet {

struct Scene {
    // Guards view, angles, light, framing and options: the GUI thread and the
    // loader write them under it, a frame copies them under it. solidCount is
    // also read without it (solidCount()).
    std::mutex mutex;
    // Held by a frame from its first pass to its transfer, and by whoever
    // changes a loaded Solid's drawing fields (the support's style) or
    // measures the turned scene between frames.
    std::mutex passMutex;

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
    Solid& solid(int slot) { return table.solids[static_cast<std::size_t>(slot)]; }
    SolidStore store() { return {table, view, mutex}; }
};

}  // namespace prismet
