// Depth-tested lines: one-pixel lines of one colour word into the DepthBuffer,
// lifted in depth so that an edge wins against the facet it lies on.
#pragma once

#include <cstdint>

#include "model/solid.h"
#include "render/raster_target.h"

namespace prismet {

// Draws from p to q (screen space; positions truncated toward zero), stepping
// the major axis with an integer error term. The depth starts at p.z raised by
// 4 * target.depthTolerance and advances after each pixel, so the end pixel carries
// one step less than q's depth. A pixel wins when the stored depth is below
// the line's and blends when it lies at most 1e-5 above. Pixels outside the
// buffer are skipped; a line with a non-finite coordinate draws nothing.
// The thread that owns the target.
void drawLine(const RasterTarget& target, const Vec3f& p, const Vec3f& q, std::uint32_t colour);

// A line `width` pixels wide, for marks that must read on a large window:
// `width` copies of drawLine moved one pixel apart across the line's major
// axis, the first moved by `firstShift` pixels (0 starts at the line itself,
// -(width - 1) / 2 centres the copies on it).
void drawWideLine(const RasterTarget& target, const Vec3f& p, const Vec3f& q, std::uint32_t colour, int width,
                  float firstShift = 0.0f);

}  // namespace prismet
