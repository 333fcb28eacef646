// One frame as the programs draw it: a frame that cannot be drawn shows the
// fatal box and ends the process, once the renderer has let go of its locks.
#pragma once

#include "scene/frame_renderer.h"
#include "scene/scene.h"

namespace prismet {

// renderer.renderFrame(scene); on kFrameFailed the failure's fatal box, then
// endProcess(1). Returns the frame's result otherwise.
int drawFrameOrEnd(FrameRenderer& renderer, Scene& scene);

// Why a frame could not be drawn, in words: which buffer found no memory, or
// that the view does not fit the window.
std::string frameFailureCause(const FrameFailure& failure);

}  // namespace prismet
