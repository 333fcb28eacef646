// Drawing a scene into a picture of its own size.
#include "app/scene_picture.h"

#include <mutex>

#include "platform/headless_surface.h"
#include "platform/status_bar.h"

namespace prismet {

ScenePicture renderScenePicture(Scene& scene, int width, int height, int samples) {
    // Each picture pixel is drawn as samples x samples surface pixels and averaged at the end: 400
    // x 300 with 2 samples is drawn at 800 x 600.
    HeadlessSurface surface(width * samples, height * samples);
    HeadlessStatusBar status;
    FrameRenderer renderer;
    renderer.setStatusBar(&status);
    renderer.setSurface(&surface);
    renderer.setSampleFactor(samples);
    float pixelScale = 0;
    {
        // The frame is drawn from the shared scene, whose pixelScale panDrag divides by; it is
        // kept here and put back afterwards, so the window's drags keep their own scale.
        const std::lock_guard lock(scene.mutex);
        pixelScale = scene.view.pixelScale;
    }
    ScenePicture picture;
    picture.result = renderer.renderFrame(scene);
    {
        const std::lock_guard lock(scene.mutex);
        // Restored before the result is looked at, so a failed frame puts it back too.
        scene.view.pixelScale = pixelScale;
    }
    renderer.setSurface(nullptr);
    if (picture.result == kFrameFailed) {
        picture.failure = renderer.failure();
        return picture;
    }
    picture.width = surface.width() / samples;
    picture.height = surface.height() / samples;
    picture.rgb = surface.windowRgbAveraged(samples);
    return picture;
}

}  // namespace prismet
