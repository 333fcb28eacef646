// The triangle filler: writes one screen-space triangle of one colour word
// into the DepthBuffer with a per-pixel depth test.
#pragma once

#include <array>
#include <cstdint>

#include "STLCOMMO/solid.h"

namespace prismet {

// Three pointers to screen-space points (x column, y row, z depth; a larger
// z is nearer). fillTriangle sorts them in place by y, ascending.
using TriangleCorners = std::array<const Vec3f*, 3>;

// Fills the triangle with `colour`. A triangle inside the buffer goes through
// the fast path (edges walked into a per-row span table, reciprocals instead of
// divisions); one reaching outside through the clipped path (edges stepped row
// by row, spans clipped at the borders). Triangles whose corners round to one
// row or one column, that lie outside the buffer, or that have a non-finite
// coordinate are not drawn. Needs the ReciprocalTable filled and the buffers
// prepared; DrawThread only.
void fillTriangle(TriangleCorners& corners, std::uint32_t colour);

// One row of the clipped path: columns xLeft..xRight (xLeft <= xRight) of the
// row whose column 0 is cell rowStart (row * bufferWidth, a row inside the
// buffer), depth from zLeft to zRight, clipped at the left and right borders.
// Depths within depthTolerance below the stored one blend instead of losing.
void fillSpanClipped(int xLeft, int xRight, int rowStart, float zLeft, float zRight, std::uint32_t colour);

}  // namespace prismet
