// Sizing, allocating, clearing and freeing the DepthBuffer and FrameBitmap.
#include "display/frame_buffers.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/error_report.h"
#include "app/process_end.h"
#include "platform/message_codes.h"

namespace prismet {

int bufferWidth = 0;
int bufferHeight = 0;
RowStartTable rowStartTable{};
DepthCell* depthBuffer = nullptr;
std::uint8_t* frameBitmap = nullptr;
std::size_t frameBitmapBytes = 0;
std::size_t depthBufferBytes = 0;

namespace {

constexpr int kLocationFrameBitmap = 148;
constexpr int kLocationDepthBuffer = 1399;
constexpr int kModuleDisplay = 1;

std::int64_t paddedSize(std::int64_t extent) {
    return (std::max<std::int64_t>(extent, 0) + 1) / 32 * 32 + 32;
}

[[noreturn]] void failAllocation(int location) {
    releaseFrameBuffers();
    reportFatal(kErrNoMemory, {}, location, kModuleDisplay);
    endProcess(1);
}

// Frees the block and allocates one of `bytes` unless it has that size
// already; the contents are not kept. Returns false when out of memory.
template <typename T>
bool resizeBlock(T*& block, std::size_t& currentBytes, std::size_t bytes) {
    if (block != nullptr && currentBytes == bytes) return true;
    std::free(block);
    block = static_cast<T*>(std::malloc(bytes));
    currentBytes = block != nullptr ? bytes : 0;
    return block != nullptr;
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

void prepareFrameBuffers(std::int32_t xLeft, std::int32_t yBottom, std::int32_t xRight, std::int32_t yTop) {
    const std::int64_t width = bufferWidthFor(xLeft, xRight);
    const int height = bufferHeightFor(yBottom, yTop);
    // Cell numbers and row starts are 32-bit: a wider buffer could not be
    // addressed, which counts as running out of memory for the image.
    if ((width + 1) * height > std::numeric_limits<std::int32_t>::max()) failAllocation(kLocationFrameBitmap);

    bufferWidth = static_cast<int>(width);
    bufferHeight = height;
    for (int r = 0; r <= height; ++r) rowStartTable[r] = r * bufferWidth;

    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (!resizeBlock(frameBitmap, frameBitmapBytes, kFrameBytesPerPixel * w * (h + 2) + 4)) {
        failAllocation(kLocationFrameBitmap);
    }
    if (!resizeBlock(depthBuffer, depthBufferBytes, (w + 1) * h * sizeof(DepthCell) + 4)) {
        failAllocation(kLocationDepthBuffer);
    }
    std::fill_n(depthBuffer, w * h, DepthCell{kClearedDepth, kClearedColour});
}

void releaseFrameBuffers() {
    std::free(frameBitmap);
    std::free(depthBuffer);
    frameBitmap = nullptr;
    depthBuffer = nullptr;
    frameBitmapBytes = depthBufferBytes = 0;
    bufferWidth = bufferHeight = 0;
}

}  // namespace prismet
