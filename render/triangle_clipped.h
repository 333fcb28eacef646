// The triangle filler's clipped path, for triangles reaching outside the buffer.
#pragma once

#include <cstdint>

#include "model/solid.h"
#include "render/raster_target.h"

namespace prismet {

// t, m, b are the corners sorted by y with their rows yTop <= yMid <= yBot
// rounded; the caller has checked yTop < target.height, yBot >= 0 and
// yTop < yBot.
void fillTriangleClipped(const RasterTarget& target, const Vec3f& t, const Vec3f& m, const Vec3f& b, int yTop,
                         int yMid, int yBot, std::uint32_t colour);

}  // namespace prismet
