// The triangle filler: writes one screen-space triangle of one colour word
// into the DepthBuffer with a per-pixel depth test.
#pragma once

#include <array>
#include <cstdint>

#include "model/solid.h"
#include "render/raster_target.h"

namespace prismet {

// Three pointers to screen-space points (x column, y row, z depth; a larger
// z is nearer). fillTriangle sorts them in place by y, ascending.
using TriangleCorners = std::array<const Vec3f*, 3>;

// Fills the triangle with `colour` in `target`. A triangle inside the buffer goes through
// the fast path (edges walked into a per-row span table, reciprocals instead of
// divisions); one reaching outside through the clipped path (edges stepped row
// by row, spans clipped at the borders). Triangles whose corners round to one
// row or one column, that lie outside the buffer, or that have a non-finite
// coordinate are not drawn. The thread that owns the target.
void fillTriangle(const RasterTarget& target, TriangleCorners& corners, std::uint32_t colour);

// One row of the clipped path: columns xLeft..xRight (xLeft <= xRight) of the
// row whose column 0 is cell rowStart (row * width, a row inside the buffer),
// depth from zLeft to zRight, clipped at the left and right borders. Depths
// within the target's depthTolerance below the stored one blend instead of
// losing.
void fillSpanClipped(const RasterTarget& target, int xLeft, int xRight, int rowStart, float zLeft,
                     float zRight, std::uint32_t colour);

}  // namespace prismet
