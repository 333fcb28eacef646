// Looking up a pixel of the last frame's depth buffer.
#include "app/frame_pick.h"

namespace prismet {

bool frameShowsModelAt(const FrameRenderer& renderer, Scene& scene, int x, int y) {
    if (scene.solidCount() == 0) return false;
    return renderer.coversPixel(x, y);
}

}  // namespace prismet
