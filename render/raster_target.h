// What the rasterizers draw into: the depth cells of one FrameBuffers, the
// frame's depth tolerance and the filler's span scratch. Whoever owns the
// buffers owns the target; two targets share nothing, so two threads may draw
// into two of them at once.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "display/frame_buffers.h"

namespace prismet {

// Per buffer row: the column and depth where the long edge (top to bottom
// corner) and the short edges (top to middle, middle to bottom) cross it.
// Scratch of one fillTriangle call.
struct SpanEntry {
    std::int32_t longX;
    std::int32_t shortX;
    float longZ;
    float shortZ;
};
using SpanTable = std::array<SpanEntry, kMaxBufferHeight>;

struct RasterTarget {
    DepthCell* cells = nullptr;  // null: nothing is drawn
    const std::int32_t* rowStart = nullptr;
    int width = 0;
    int height = 0;
    // The depth window within which two depths count as equal in clipped
    // spans, and a quarter of the lift that puts lines in front of their own
    // facet.
    float depthTolerance = 0.0f;
    SpanTable* spans = nullptr;
    // The band of rows this target writes, rowBegin <= row < rowEnd within
    // 0..height. Everything else (paths, rounding, steps) is decided on the
    // whole buffer, so bands that together cover it draw the same picture as
    // one target with every row, each writing only its own rows.
    int rowBegin = 0;
    int rowEnd = 0;
};

// The target for the buffers as they are prepared now; a new preparation
// needs a new target.
inline RasterTarget rasterTargetOf(const FrameBuffers& buffers, SpanTable& spans, float depthTolerance) {
    return {buffers.cells(), buffers.rowStart(), buffers.width(), buffers.height(), depthTolerance, &spans, 0,
            buffers.height()};
}

// Band `band` of `bands` bands of `target`'s rows, in row order. The first
// `shownRows` rows (those the window shows, where the picture lies) are split
// evenly, so that each band gets its share of the drawing; the last band also
// takes the rows above them.
inline RasterTarget bandOf(RasterTarget target, SpanTable& spans, int band, int bands, int shownRows) {
    const auto rows = static_cast<long long>(std::clamp(shownRows, 0, target.height));
    target.rowBegin = static_cast<int>(rows * band / bands);
    target.rowEnd = band + 1 < bands ? static_cast<int>(rows * (band + 1) / bands) : target.height;
    target.spans = &spans;
    return target;
}

}  // namespace prismet
