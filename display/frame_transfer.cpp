// The FrameBitmap packing and the transfer into the view window.
#include "display/frame_transfer.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace prismet {

// The packing relies on the colour word's bytes lying blue, green, red in memory.
static_assert(std::endian::native == std::endian::little);

void packFrameBitmap(const DepthCell* cells, int width, int height, std::uint8_t* bits) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // One little-endian 4-byte store per pixel at 3-byte steps: the fourth byte
    // is overwritten by the next pixel, the last one lands in the slack.
    for (std::size_t i = 0; i < count; ++i) std::memcpy(bits + i * 3, &cells[i].colour, 4);
}

void presentFrame(FrameBuffers& buffers, SurfaceSlot& slot) {
    if (buffers.cells() == nullptr || buffers.bitmap() == nullptr) return;
    packFrameBitmap(buffers.cells(), buffers.width(), buffers.height(), buffers.bitmap());
    const std::lock_guard lock(slot.lock);
    if (slot.surface != nullptr)
        slot.surface->transferImage({buffers.bitmap(), buffers.width(), buffers.height()});
}

}  // namespace prismet
