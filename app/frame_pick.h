// Whether the last drawn frame shows the model at a window pixel: what a
// double-click on the view asks before it centres the view there.
#pragma once

#include "scene/frame_renderer.h"
#include "scene/scene.h"

namespace prismet {

// True when a model is loaded and the cell of column x, row y (row 0 at the
// window's bottom) of the renderer's last frame holds a drawn facet, edge or
// arrow; false for the background and for pixels outside the frame. Waits
// for a frame being drawn to end. GUI thread.
bool frameShowsModelAt(const FrameRenderer& renderer, Scene& scene, int x, int y);

}  // namespace prismet
