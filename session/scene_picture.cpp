// Drawing a scene into a picture of its own size.
#include "session/scene_picture.h"

#include "platform/headless_surface.h"
#include "platform/status_bar.h"

namespace prismet {

ScenePicture renderScenePicture(Scene& scene, int width, int height, int samples) {
    HeadlessSurface surface(width * samples, height * samples);
    HeadlessStatusBar status;
    FrameRenderer renderer;
    renderer.setStatusBar(&status);
    renderer.setSurface(&surface);
    renderer.setSampleFactor(samples);
    renderer.setSharesPixelScale(false);  // the window's scale stays the drags' scale
    ScenePicture picture;
    picture.result = renderer.renderFrame(scene);
    picture.view = renderer.shownView();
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
