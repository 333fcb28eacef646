// The clipped path of the triangle filler: edges stepped as floats row by row,
// each row handed to a span routine that clips at the left and right borders.
#include "render/triangle_clipped.h"

#include <algorithm>

#include "render/raster_math.h"
#include "render/triangle_filler.h"

namespace prismet {

namespace {

// The pixel rule of clipped spans: a depth within `tolerance` below the stored
// one (or equal to it) blends the colours. Written so that a NaN depth changes
// nothing.
inline void plotTolerant(DepthCell& cell, double z, double tolerance, std::uint32_t colour) {
    const double d = cell.depth;
    if (z + tolerance >= d) {
        if (z > d) {
            cell.depth = static_cast<float>(z);
            cell.colour = colour;
        } else if (cell.colour != colour) {
            cell.colour = blendColour(cell.colour, colour);
        }
    }
}

// Advances a running float by `count` steps: one addition per row, as the
// row loop would, up to kExactStepLimit; in one product beyond.
float advanced(float v, float step, std::int64_t count) {
    if (count > kExactStepLimit) return static_cast<float>(v + static_cast<double>(count) * step);
    for (; count > 0; --count) v += step;
    return v;
}

// The running positions and depths of the long edge and the current short edge.
struct EdgePair {
    float xLong, zLong, dxLong, dzLong;
    float xShort, zShort, dxShort, dzShort;

    void step() {
        xShort += dxShort;
        zShort += dzShort;
        xLong += dxLong;
        zLong += dzLong;
    }
    void skip(std::int64_t rows) {
        xShort = advanced(xShort, dxShort, rows);
        zShort = advanced(zShort, dzShort, rows);
        xLong = advanced(xLong, dxLong, rows);
        zLong = advanced(zLong, dzLong, rows);
    }
    // The short edge from corner a to corner b starting at `x`, over rows ya..yb.
    void setShort(float x, const Vec3f& a, const Vec3f& b, int ya, int yb) {
        xShort = x;
        zShort = a[2];
        dxShort = dzShort = 0.0f;
        if (yb != ya) {
            const double inv = 1.0 / (static_cast<double>(yb) - ya);
            dxShort = static_cast<float>((static_cast<double>(b[0]) - a[0]) * inv);
            dzShort = static_cast<float>((static_cast<double>(b[2]) - a[2]) * inv);
        }
    }
};

// The span of row r between the two edges; on equal positions the long edge
// gives the left end. Rows outside the target's band are stepped over.
void spanRow(const RasterTarget& target, const EdgePair& e, int r, std::uint32_t colour) {
    if (r < target.rowBegin || r >= target.rowEnd) return;
    const int rowStart = r * target.width;
    if (e.xShort < e.xLong) {
        fillSpanClipped(target, nearestClamped(e.xShort), nearestClamped(e.xLong), rowStart, e.zShort,
                        e.zLong, colour);
    } else {
        fillSpanClipped(target, nearestClamped(e.xLong), nearestClamped(e.xShort), rowStart, e.zLong,
                        e.zShort, colour);
    }
}

// Rows r..end-1: each row inside the buffer is drawn, then the edges step.
// Rows below the buffer are only stepped. No row past the band's last is
// drawn, so the walk stops there.
void runRows(const RasterTarget& target, EdgePair& e, int r, int end, std::uint32_t colour) {
    if (r < 0) {
        const int firstDrawn = std::min(end, 0);
        e.skip(static_cast<std::int64_t>(firstDrawn) - r);
        r = firstDrawn;
    }
    end = std::min(end, target.rowEnd);
    for (; r < end; ++r) {
        spanRow(target, e, r, colour);
        e.step();
    }
}

}  // namespace

void fillTriangleClipped(const RasterTarget& target, const Vec3f& t, const Vec3f& m, const Vec3f& b, int yTop,
                         int yMid, int yBot, std::uint32_t colour) {
    const int height = target.height;
    const int yMidC = std::min(yMid, height - 1);
    const int yBotC = std::min(yBot, height - 1);

    EdgePair e{};
    const double inv = 1.0 / (static_cast<double>(yBot) - yTop);
    e.xLong = t[0];
    e.zLong = t[2];
    e.dxLong = static_cast<float>((static_cast<double>(b[0]) - t[0]) * inv);
    e.dzLong = static_cast<float>((static_cast<double>(b[2]) - t[2]) * inv);
    e.setShort(t[0], t, m, yTop, yMid);
    if (yMidC > yTop) {
        runRows(target, e, yTop, yMidC, colour);
        if (yMidC >= 0) spanRow(target, e, yMidC, colour);
    }
    if (yBotC <= yMidC) return;
    // The lower half's short edge starts half a pixel to the right.
    e.setShort(m[0] + 0.5f, m, b, yMid, yBot);
    runRows(target, e, yMidC, yBotC, colour);
    spanRow(target, e, yBotC, colour);
}

void fillSpanClipped(const RasterTarget& target, int xLeft, int xRight, int rowStart, float zLeft,
                     float zRight, std::uint32_t colour) {
    const int width = target.width;
    if (target.cells == nullptr || xRight < 0 || xLeft >= width) return;
    DepthCell* const row = target.cells + rowStart;
    const double tolerance = target.depthTolerance;
    if (xLeft == xRight) {
        plotTolerant(row[xLeft], std::max(zLeft, zRight), tolerance, colour);
        return;
    }
    if (xRight == xLeft + 1) {
        if (xLeft >= 0) plotTolerant(row[xLeft], zLeft, tolerance, colour);
        if (xRight < width) plotTolerant(row[xRight], zRight, tolerance, colour);
        return;
    }
    const double dz = static_cast<float>((static_cast<double>(zRight) - zLeft) / (xRight - xLeft));
    if (xLeft < 0) {
        zLeft = static_cast<float>(zLeft - xLeft * dz);
        xLeft = 0;
    }
    xRight = std::min(xRight, width - 1);
    double z = zLeft;
    for (int x = xLeft; x < xRight; ++x) {
        plotTolerant(row[x], z, tolerance, colour);
        z += dz;
    }
    // The last column ignores the tolerance and tests the depth passed in.
    DepthCell& last = row[xRight];
    if (zRight > last.depth) {
        last.depth = static_cast<float>(z);
        last.colour = colour;
    } else if (zRight == last.depth) {
        last.colour = blendColour(last.colour, colour);
    }
}

}  // namespace prismet
