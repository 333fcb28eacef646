// The FrameBitmap packing and the transfer into the view window.
#include "display/frame_transfer.h"

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace prismet {

// The packing relies on the colour word's bytes lying blue, green, red in memory.
static_assert(std::endian::native == std::endian::little);

namespace {

// Streaming stores where the machine has them: the bitmap is written whole
// and read back only by the transfer, so fetching its old lines into the
// cache first would double the memory traffic.
inline void storeWord(std::uint8_t* at, std::uint32_t word) {
#if defined(__SSE2__)
    _mm_stream_si32(reinterpret_cast<int*>(at), static_cast<int>(word));
#else
    std::memcpy(at, &word, 4);
#endif
}

inline void endStores() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace

void packFrameBitmap(const DepthCell* cells, int width, int height, std::uint8_t* bits) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::size_t i = 0;
    // Four pixels as three whole words, 4-byte aligned when `bits` is.
    for (; i + 4 <= count; i += 4) {
        const std::uint32_t a = cells[i].colour & 0xFFFFFFu;
        const std::uint32_t b = cells[i + 1].colour & 0xFFFFFFu;
        const std::uint32_t c = cells[i + 2].colour & 0xFFFFFFu;
        const std::uint32_t d = cells[i + 3].colour;
        std::uint8_t* out = bits + i * 3;
        storeWord(out, a | b << 24);
        storeWord(out + 4, b >> 8 | c << 16);
        storeWord(out + 8, c >> 16 | d << 8);
    }
    endStores();
    // The rest one 4-byte store each: the fourth byte is overwritten by the
    // next pixel, the last one lands in the slack.
    for (; i < count; ++i) std::memcpy(bits + i * 3, &cells[i].colour, 4);
}

void presentFrame(FrameBuffers& buffers, SurfaceSlot& slot) {
    if (buffers.cells() == nullptr || buffers.bitmap() == nullptr) return;
    packFrameBitmap(buffers.cells(), buffers.width(), buffers.height(), buffers.bitmap());
    const std::lock_guard lock(slot.lock);
    if (slot.surface != nullptr)
        slot.surface->transferImage({buffers.bitmap(), buffers.width(), buffers.height()});
}

}  // namespace prismet
