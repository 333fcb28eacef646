// Anti-aliasing: a picture drawn as a window `factor` times its size in both
// directions, factor x factor samples per picture pixel, averaged down.
#pragma once

#include <cstdint>
#include <vector>

#include "display/frame_buffers.h"

namespace prismet {

// Samples per pixel in each direction: 1 (none) to 4. Four by four gives
// 17 steps of coverage, more than the eye tells apart on an edge, while the
// cost grows with the square of the factor.
inline constexpr int kMaxSampleFactor = 4;

// Whether a width x height picture drawn with `factor` fits the largest
// window the renderer draws whole (kMaxWindowWidth x kMaxWindowHeight).
bool sampledSizeFits(int width, int height, int factor);

// The largest factor from `wanted` down to 1 whose drawing fits the window
// limit and holds at most `sampleBudget` samples; 1 when none does.
int fittingSampleFactor(int wanted, int width, int height, std::int64_t sampleBudget);

// A thumbnail from the cells of a frame drawn `factor` times larger: RGBA
// with straight alpha, top row first, width x height pixels. Of the n =
// factor² cells of a pixel's block, the c that a facet, edge or arrow covers
// (depth above kClearedDepth) give alpha averageOf(255 * c, n) and the colour
// (averageOf over those c per channel, or over all n when c is 0: the
// background). With factor 1 a pixel is its cell's colour with alpha 255
// where drawn and 0 elsewhere. Buffers never prepared give transparent black.
std::vector<std::uint8_t> averageCoveredCells(const FrameBuffers& buffers, int width, int height, int factor);

}  // namespace prismet
