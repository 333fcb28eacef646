// renderFrame: decides whether anything has to be drawn, fits the shown part
// of the scene into the window, draws every Solid and the axis arrows, hands
// the image to the window and reports the speed in the status bar.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "STLCOMMO/view_state.h"
#include "app/settings.h"
#include "display/frame_buffers.h"
#include "platform/view_surface.h"
#include "scene/framing.h"

namespace prismet {

// Held for a whole renderFrame call, and by the zoom-and-pan dialog while it
// measures the turned scene: the two share the view transform and shade rows.
extern std::mutex drawPassMutex;

// The state of the last drawn frame, compared byte for byte with the current
// one. DrawThread only.
struct FrameSnapshot {
    ClientRect rect{};
    ViewAngles angles{};
    Settings settings{};
    ViewState view{};
    FramingState framing{};
};

struct FrameDriverState {
    bool firstCall = true;      // one-time work still to do
    bool snapshotEmpty = true;  // the first change test always reports a change
    FrameSnapshot snapshot{};
    float axisBuiltScale = 0.0f;
};
extern FrameDriverState frameDriverState;

// The buffers every frame draws into. Released by the programs at shutdown,
// only while no pass is drawing.
FrameBuffers& frameBuffers();

// Draws one frame into viewPS (display/frame_transfer.h). Returns 1 when no
// Solid is loaded (the view is filled with the background grey), else 0.
// DrawThread only; the front end installs viewPS first.
int renderFrame();

// The facet share of the next pass after one was given up: 0.1 less while
// above 0.5, then 0.05 less while above 0, then unchanged.
double nextBudgetShare(double share);

// "%.3f %.1fK tps" without the process locale's decimal comma.
std::string frameStatusText(double elapsedSeconds, double kiloFacetsPerSecond);

// Puts the driver back to its state before the first call, buffers released
// (tests).
void resetFrameDriver();

}  // namespace prismet
