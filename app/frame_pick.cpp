// Looking up a pixel of the last frame's depth buffer.
#include "app/frame_pick.h"

#include <mutex>

namespace prismet {

bool frameShowsModelAt(const FrameRenderer& renderer, Scene& scene, int x, int y) {
    if (scene.solidCount() == 0) return false;
    const std::lock_guard pass(scene.passMutex);
    const FrameBuffers& buffers = renderer.buffers();
    if (buffers.cells() == nullptr || x < 0 || y < 0 || x >= buffers.width() || y >= buffers.height()) {
        return false;
    }
    return buffers.cells()[buffers.rowStart()[y] + x].depth != kClearedDepth;
}

}  // namespace prismet
