// Sizing, allocating, clearing and freeing the DepthBuffer and FrameBitmap.
#include "display/frame_buffers.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/large_block.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace prismet {

namespace {

std::int64_t paddedSize(std::int64_t extent) {
    return (std::max<std::int64_t>(extent, 0) + 1) / 32 * 32 + 32;
}

// Frees the block and allocates one of `bytes` unless it has that size
// already; the contents are not kept. Returns false when out of memory.
template <typename T>
bool resizeBlock(T*& block, std::size_t& currentBytes, std::size_t bytes) {
    if (block != nullptr && currentBytes == bytes) return true;
    releaseLargeBlock(block, currentBytes);
    block = static_cast<T*>(allocateLargeBlock(bytes));
    currentBytes = block != nullptr ? bytes : 0;
    return block != nullptr;
}

// One pass of whole 16-byte stores; the cells are 16-byte aligned.
void clearCells(DepthCell* cells, std::size_t count) {
    const std::uint64_t cleared = std::bit_cast<std::uint32_t>(kClearedDepth) | std::uint64_t{kClearedColour}
                                                                                    << 32;
#if defined(__SSE2__)
    const __m128i two = _mm_set1_epi64x(static_cast<long long>(cleared));
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) _mm_stream_si128(reinterpret_cast<__m128i*>(cells + i), two);
    _mm_sfence();
    if (i < count) std::memcpy(cells + i, &cleared, sizeof cleared);
#else
    for (std::size_t i = 0; i < count; ++i) std::memcpy(cells + i, &cleared, sizeof cleared);
#endif
}

}  // namespace

std::int64_t bufferWidthFor(std::int32_t xLeft, std::int32_t xRight) {
    return paddedSize(static_cast<std::int64_t>(xRight) - xLeft);
}

int bufferHeightFor(std::int32_t yBottom, std::int32_t yTop) {
    const std::int64_t extent = static_cast<std::int64_t>(yTop) - yBottom;
    const int limit = extent <= kClassicMaxBufferHeight ? kClassicMaxBufferHeight : kMaxBufferHeight;
    return static_cast<int>(std::min<std::int64_t>(paddedSize(extent), limit));
}

FrameBuffers::FrameBuffers() : rowStart_(std::make_unique<RowStartTable>()) {}

FrameBuffers::~FrameBuffers() { release(); }

BufferFailure FrameBuffers::prepare(std::int32_t xLeft, std::int32_t yBottom, std::int32_t xRight,
                                    std::int32_t yTop) {
    const std::int64_t width = bufferWidthFor(xLeft, xRight);
    const int height = bufferHeightFor(yBottom, yTop);
    // Cell numbers and row starts are 32-bit: a wider buffer could not be
    // addressed, which counts as running out of memory for the image.
    if ((width + 1) * height > std::numeric_limits<std::int32_t>::max()) {
        release();
        return BufferFailure::frameBitmap;
    }

    width_ = static_cast<int>(width);
    height_ = height;
    RowStartTable& rows = *rowStart_;
    for (int r = 0; r <= height; ++r) rows[static_cast<std::size_t>(r)] = r * width_;

    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (!resizeBlock(frameBitmap_, frameBitmapBytes_, kFrameBytesPerPixel * w * (h + 2) + 4)) {
        release();
        return BufferFailure::frameBitmap;
    }
    if (!resizeBlock(depthBuffer_, depthBufferBytes_, (w + 1) * h * sizeof(DepthCell) + 4)) {
        release();
        return BufferFailure::depthBuffer;
    }
    clearCells(depthBuffer_, w * h);
    return BufferFailure::none;
}

void FrameBuffers::release() {
    releaseLargeBlock(frameBitmap_, frameBitmapBytes_);
    releaseLargeBlock(depthBuffer_, depthBufferBytes_);
    frameBitmap_ = nullptr;
    depthBuffer_ = nullptr;
    frameBitmapBytes_ = depthBufferBytes_ = 0;
    width_ = height_ = 0;
}

}  // namespace prismet
