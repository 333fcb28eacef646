// A picture of a scene as a window of a given size shows it, drawn by a
// renderer of its own: what Save Picture writes and prismet-render draws.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/frame_renderer.h"
#include "scene/scene.h"

namespace prismet {

struct ScenePicture {
    int result = kFrameEmpty;  // renderFrame's result
    FrameFailure failure;      // with kFrameFailed
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 8-bit RGB, rows top-down, 3 * width bytes each
    // How the picture was drawn (scene/pixel_ray.h's pictureOfPoint places a
    // model point in it); not valid for an empty or failed frame.
    ShownView view;
};

// Draws `scene` once at width x height with its own FrameRenderer, its timing
// kept off the program's status bar. With `samples` above 1 (up to
// kMaxSampleFactor) the scene is drawn as a window samples times larger in
// both directions, the same view, and each pixel is the average of its
// samples x samples block (FrameRenderer::setSampleFactor); the caller keeps
// the drawing within the largest window (display/sample_average.h). Takes the scene's pass lock like any
// frame, so it may run beside the viewer's DrawThread; it writes nothing of
// the scene (the window's pixel scale, which the drags read, stays).
// A frame that cannot be drawn comes back as kFrameFailed with its failure.
ScenePicture renderScenePicture(Scene& scene, int width, int height, int samples = 1);

}  // namespace prismet
