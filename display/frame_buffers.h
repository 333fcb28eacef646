// The frame buffers: the DepthBuffer the rasterizers draw into and the 24-bit
// FrameBitmap it is packed into, their size rule, allocation and cleared state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace prismet {

// One pixel of the frame being drawn. A larger depth is nearer to the viewer.
struct DepthCell {
    float depth;
    std::uint32_t colour;  // 0x00RRGGBB; the top byte is ignored by the transfer
};
static_assert(sizeof(DepthCell) == 8);

// The largest client rectangle drawn whole. Its buffers take about 3 GB, and
// every cell number still fits the rasterizers' 32-bit indices.
inline constexpr int kMaxWindowWidth = 16384;
inline constexpr int kMaxWindowHeight = 16384;
// Windows up to this many rows keep the buffer height they always had (the
// padded height, at most this), so their pictures stay the same to the bit.
inline constexpr int kClassicMaxBufferHeight = 1280;
inline constexpr int kMaxBufferHeight = (kMaxWindowHeight + 1) / 32 * 32 + 32;
static_assert((std::int64_t{(kMaxWindowWidth + 1) / 32 * 32 + 32} + 1) * kMaxBufferHeight <= INT32_MAX,
              "the cells of the largest window need 32-bit cell numbers");
inline constexpr float kClearedDepth = -1.0e21f;  // bits 0xE258D727
inline constexpr std::uint32_t kClearedColour = 0x00646464u;
inline constexpr int kFrameBytesPerPixel = 3;

// Row r of the buffer starts at cell r * width; entries 0..height are
// rewritten by every preparation.
using RowStartTable = std::array<std::int32_t, kMaxBufferHeight + 1>;

// Why a preparation failed: the location its report names.
enum class BufferFailure : int {
    none = 0,
    frameBitmap = 148,
    depthBuffer = 1399,
};

// The DepthBuffer the rasterizers draw into and the 24-bit FrameBitmap it is
// packed into. One drawing thread at a time uses an instance; separate
// instances share nothing.
class FrameBuffers {
public:
    FrameBuffers();
    ~FrameBuffers();
    FrameBuffers(const FrameBuffers&) = delete;
    FrameBuffers& operator=(const FrameBuffers&) = delete;
    FrameBuffers(FrameBuffers&&) = delete;
    FrameBuffers& operator=(FrameBuffers&&) = delete;

    // Sizes both buffers for the client rectangle (reallocating only when a
    // size changes) and clears every used cell to (kClearedDepth,
    // kClearedColour). Out of memory, or a size whose cells a 32-bit index
    // cannot reach, releases both buffers and names the one that failed.
    [[nodiscard]] BufferFailure prepare(std::int32_t xLeft, std::int32_t yBottom, std::int32_t xRight,
                                        std::int32_t yTop);
    // Frees both buffers; the sizes go back to 0.
    void release();

    int width() const { return width_; }    // a multiple of 32, larger than the window width
    int height() const { return height_; }  // a multiple of 32, at most kMaxBufferHeight
    // (width + 1) * height cells + 4 bytes; the cell of column x, row y (row 0
    // at the window's bottom) is rowStart()[y] + x. Null before the first
    // preparation and after a release.
    DepthCell* cells() const { return depthBuffer_; }
    const std::int32_t* rowStart() const { return rowStart_->data(); }
    // 3 * width * (height + 2) + 4 bytes: blue, green, red per pixel, rows
    // bottom-up without filler; the spare rows and bytes let the packing write
    // every pixel with one 4-byte store.
    std::uint8_t* bitmap() const { return frameBitmap_; }
    std::size_t bitmapBytes() const { return frameBitmapBytes_; }  // sizes of the current allocations
    std::size_t depthBytes() const { return depthBufferBytes_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<RowStartTable> rowStart_;
    DepthCell* depthBuffer_ = nullptr;
    std::uint8_t* frameBitmap_ = nullptr;
    std::size_t frameBitmapBytes_ = 0;
    std::size_t depthBufferBytes_ = 0;
};

// The size rule for a client extent (right - left, exclusive right edge):
// (extent + 1) / 32 * 32 + 32. A negative extent counts as 0, so the result
// is never below 32. The width has no upper limit here.
std::int64_t bufferWidthFor(std::int32_t xLeft, std::int32_t xRight);
// The same rule, limited to kClassicMaxBufferHeight for a client height of at
// most that many rows and to kMaxBufferHeight beyond; rows of a taller window
// past kMaxBufferHeight are not drawn.
int bufferHeightFor(std::int32_t yBottom, std::int32_t yTop);

}  // namespace prismet
