// Packing the DepthBuffer's colours into the FrameBitmap and handing the image
// to the view window.
#pragma once

#include <cstdint>
#include <mutex>

#include "display/frame_buffers.h"
#include "platform/view_surface.h"

namespace prismet {

// The view window's surface as one renderer reaches it: the front end installs
// it before drawing starts and removes it after drawing has stopped (null for
// none). The pointer is written and read, and the surface used, only under
// `lock`.
struct SurfaceSlot {
    std::mutex lock;
    ViewSurface* surface = nullptr;

    void install(ViewSurface* s) {
        const std::lock_guard guard(lock);
        surface = s;
    }
};

// Writes the low three bytes of each cell's colour (blue, green, red) as the
// pixel at byte (r * width + x) * 3 of `bits`, rows not flipped. Each pixel is
// one 4-byte store, so `bits` needs one byte of slack after 3 * width * height.
void packFrameBitmap(const DepthCell* cells, int width, int height, std::uint8_t* bits);

// Packs the buffers' DepthBuffer into their FrameBitmap and transfers it to the
// slot's surface (width x height, lower-left at the window's lower-left). Does
// nothing for buffers not prepared or released. The thread that draws into
// `buffers`.
void presentFrame(FrameBuffers& buffers, SurfaceSlot& slot);

}  // namespace prismet
