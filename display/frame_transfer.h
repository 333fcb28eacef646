// Packing the DepthBuffer's colours into the FrameBitmap and handing the image
// to the view window.
#pragma once

#include <cstdint>
#include <mutex>

#include "display/frame_buffers.h"
#include "platform/view_surface.h"

namespace prismet {

// The view window's surface (the front end installs it before the DrawThread
// starts and removes it after the DrawThread has stopped; null for none) and
// the lock every thread holds while it uses it. viewPS itself is written and
// read only under viewPSLock.
extern ViewSurface* viewPS;
extern std::mutex viewPSLock;

// Writes the low three bytes of each cell's colour (blue, green, red) as the
// pixel at byte (r * width + x) * 3 of `bits`, rows not flipped. Each pixel is
// one 4-byte store, so `bits` needs one byte of slack after 3 * width * height.
void packFrameBitmap(const DepthCell* cells, int width, int height, std::uint8_t* bits);

// Packs the buffers' DepthBuffer into their FrameBitmap and transfers it to
// viewPS (width x height, lower-left at the window's lower-left). Does nothing
// for buffers not prepared or released. The thread that draws into `buffers`.
void presentFrame(FrameBuffers& buffers);

}  // namespace prismet
