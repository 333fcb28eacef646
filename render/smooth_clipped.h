// The smooth filler's clipped path, for triangles reaching outside the buffer.
#pragma once

#include "model/solid.h"
#include "render/raster_target.h"
#include "render/smooth_filler.h"

namespace prismet {

// t, m, b are the corners sorted by y with their rows yTop <= yMid <= yBot
// rounded, `values` in the same order; the caller has checked
// yTop < target.rowEnd, yBot >= target.rowBegin and yTop < yBot.
template <class Paint>
void fillSmoothClipped(const RasterTarget& target, const Vec3f& t, const Vec3f& m, const Vec3f& b,
                       const CornerValues& values, int yTop, int yMid, int yBot, const Paint& paint);

extern template void fillSmoothClipped<GouraudPaint>(const RasterTarget&, const Vec3f&, const Vec3f&,
                                                     const Vec3f&, const CornerValues&, int, int, int,
                                                     const GouraudPaint&);
extern template void fillSmoothClipped<PhongPaint>(const RasterTarget&, const Vec3f&, const Vec3f&,
                                                   const Vec3f&, const CornerValues&, int, int, int,
                                                   const PhongPaint&);

}  // namespace prismet
