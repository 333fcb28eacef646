// renderFrame: decides whether anything has to be drawn, fits the shown part
// of the scene into the window, draws every Solid and the axis arrows, hands
// the image to the window and reports the speed in the status bar.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "STLCOMMO/view_state.h"
#include "display/frame_buffers.h"
#include "platform/view_surface.h"
#include "render/render_options.h"
#include "scene/axis_arrows.h"
#include "scene/framing.h"
#include "scene/scene.h"

namespace prismet {

// The state of the last drawn frame, compared byte for byte with the current
// one. DrawThread only.
struct FrameSnapshot {
    ClientRect rect{};
    ViewAngles angles{};
    RenderOptions options{};
    ViewState view{};
    FramingState framing{};
};

struct FrameDriverState {
    bool firstCall = true;      // one-time work still to do
    bool snapshotEmpty = true;  // the first change test always reports a change
    FrameSnapshot snapshot{};
    float axisBuiltScale = 0.0f;
    AxisArrows axes;
};
extern FrameDriverState frameDriverState;

// The buffers every frame draws into. Released by the programs at shutdown,
// only while no pass is drawing.
FrameBuffers& frameBuffers();

// Draws one frame of `scene` into viewPS (display/frame_transfer.h), holding
// the scene's pass lock throughout. Returns 1 when no Solid is loaded (the
// view is filled with the background grey), else 0. DrawThread only; the
// front end installs viewPS first.
int renderFrame(Scene& scene);

// The facet share of the next pass after one was given up: 0.1 less while
// above 0.5, then 0.05 less while above 0, then unchanged.
double nextBudgetShare(double share);

// "%.3f %.1fK tps" without the process locale's decimal comma.
std::string frameStatusText(double elapsedSeconds, double kiloFacetsPerSecond);

// Puts the driver back to its state before the first call, buffers released
// (tests).
void resetFrameDriver();

}  // namespace prismet
