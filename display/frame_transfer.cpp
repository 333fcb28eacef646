// The FrameBitmap packing and the transfer into the view window.
#include "display/frame_transfer.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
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

// Packs `count` pixels into 3 * count bytes at `out`, writing nothing beyond.
void packRow(const DepthCell* cells, std::size_t count, std::uint8_t* out) {
    std::size_t i = 0;
    // Single pixels until the stores are 4-byte aligned, at most three.
    for (; i < count && reinterpret_cast<std::uintptr_t>(out + i * 3) % 4 != 0; ++i)
        std::memcpy(out + i * 3, &cells[i].colour, 3);
    // Then four pixels as three whole words.
    for (; i + 4 <= count; i += 4) {
        const std::uint32_t a = cells[i].colour & 0xFFFFFFu;
        const std::uint32_t b = cells[i + 1].colour & 0xFFFFFFu;
        const std::uint32_t c = cells[i + 2].colour & 0xFFFFFFu;
        const std::uint32_t d = cells[i + 3].colour;
        std::uint8_t* word = out + i * 3;
        storeWord(word, a | b << 24);
        storeWord(word + 4, b >> 8 | c << 16);
        storeWord(word + 8, c >> 16 | d << 8);
    }
    for (; i < count; ++i) std::memcpy(out + i * 3, &cells[i].colour, 3);
}

// Packs `count` pixels as words 0xFFRRGGBB, the layout of a 32-bit window
// picture; `out` is 4-byte aligned.
void packRowWords(const DepthCell* cells, std::size_t count, std::uint8_t* out) {
    for (std::size_t i = 0; i < count; ++i) storeWord(out + i * 4, cells[i].colour | 0xFF000000u);
}

}  // namespace

void packFrameBitmap(const DepthCell* cells, int width, int height, std::uint8_t* bits) {
    packRow(cells, static_cast<std::size_t>(width) * static_cast<std::size_t>(height), bits);
    endStores();
}

void presentFrame(FrameBuffers& buffers, SurfaceSlot& slot) {
    if (buffers.cells() == nullptr || buffers.bitmap() == nullptr) return;
    {
        const std::lock_guard lock(slot.lock);
        const PixelTarget target = slot.surface != nullptr ? slot.surface->directTarget() : PixelTarget{};
        if (target.bits != nullptr) {
            // Only what the window shows; its rows have no slack.
            const int rows = std::min(buffers.height(), target.height);
            const auto cols = static_cast<std::size_t>(std::max(std::min(buffers.width(), target.width), 0));
            for (int y = 0; y < rows; ++y) {
                const DepthCell* cells = buffers.cells() + buffers.rowStart()[y];
                std::uint8_t* row = target.bits + y * target.stride;
                if (target.bytesPerPixel == 4) {
                    packRowWords(cells, cols, row);
                } else {
                    packRow(cells, cols, row);
                }
            }
            endStores();
            slot.surface->directTransferDone(buffers.width(), buffers.height());
            return;
        }
    }
    packFrameBitmap(buffers.cells(), buffers.width(), buffers.height(), buffers.bitmap());
    const std::lock_guard lock(slot.lock);
    if (slot.surface != nullptr)
        slot.surface->transferImage({buffers.bitmap(), buffers.width(), buffers.height()});
}

}  // namespace prismet
