// The smooth filler's clipped path: the flat filler's float edges stepped row
// by row and its clipped spans, with the corner values stepped beside the
// depths.
#include "render/smooth_clipped.h"

#include <algorithm>
#include <array>

#include "render/raster_math.h"

namespace prismet {

namespace {

// The clipped spans' pixel rule: a depth within `tolerance` below the stored
// one (or equal to it) blends the colours; a NaN depth changes nothing. The
// colour is made only for a pixel that takes it.
template <class Paint>
inline void plotTolerant(DepthCell& cell, double z, double tolerance, const float* v, const Paint& paint) {
    const double d = cell.depth;
    if (z + tolerance >= d) {
        const std::uint32_t colour = paint.colourOf(v);
        if (z > d) {
            cell.depth = static_cast<float>(z);
            cell.colour = colour;
        } else if (cell.colour != colour) {
            cell.colour = blendColour(cell.colour, colour);
        }
    }
}

// Advances a running float by `count` steps as the flat filler does: one
// addition per row up to kExactStepLimit, one product beyond.
float advanced(float v, float step, std::int64_t count) {
    if (count > kExactStepLimit) return static_cast<float>(v + static_cast<double>(count) * step);
    for (; count > 0; --count) v += step;
    return v;
}

// The running positions, depths and values of the long edge and the current
// short edge.
template <int N>
struct SmoothEdges {
    float xLong = 0, zLong = 0, dxLong = 0, dzLong = 0;
    float xShort = 0, zShort = 0, dxShort = 0, dzShort = 0;
    std::array<float, N> vLong{}, dvLong{}, vShort{}, dvShort{};

    void step() {
        xShort += dxShort;
        zShort += dzShort;
        xLong += dxLong;
        zLong += dzLong;
        for (int i = 0; i < N; ++i) {
            vShort[i] += dvShort[i];
            vLong[i] += dvLong[i];
        }
    }
    void skip(std::int64_t rows) {
        xShort = advanced(xShort, dxShort, rows);
        zShort = advanced(zShort, dzShort, rows);
        xLong = advanced(xLong, dxLong, rows);
        zLong = advanced(zLong, dzLong, rows);
        for (int i = 0; i < N; ++i) {
            vShort[i] = advanced(vShort[i], dvShort[i], rows);
            vLong[i] = advanced(vLong[i], dvLong[i], rows);
        }
    }
    // The short edge from corner a to corner b starting at `x`, over rows ya..yb.
    void setShort(float x, const Vec3f& a, const Vec3f& b, const float* va, const float* vb, int ya, int yb) {
        xShort = x;
        zShort = a[2];
        dxShort = dzShort = 0.0f;
        for (int i = 0; i < N; ++i) {
            vShort[i] = va[i];
            dvShort[i] = 0.0f;
        }
        if (yb != ya) {
            const double inv = 1.0 / (static_cast<double>(yb) - ya);
            dxShort = static_cast<float>((static_cast<double>(b[0]) - a[0]) * inv);
            dzShort = static_cast<float>((static_cast<double>(b[2]) - a[2]) * inv);
            for (int i = 0; i < N; ++i)
                dvShort[i] = static_cast<float>((static_cast<double>(vb[i]) - va[i]) * inv);
        }
    }
};

// Columns xLeft..xRight of the row whose column 0 is cell rowStart, depths
// and values from the left end's to the right end's, clipped at the borders.
template <class Paint>
void fillSpan(const RasterTarget& target, int xLeft, int xRight, int rowStart, float zLeft, float zRight,
              const float* vLeft, const float* vRight, const Paint& paint) {
    constexpr int N = Paint::kValues;
    const int width = target.width;
    if (xRight < 0 || xLeft >= width) return;
    DepthCell* const row = target.cells + rowStart;
    const double tolerance = target.depthTolerance;
    if (xLeft == xRight) {
        // The nearer end's depth, and its values.
        const bool right = zLeft < zRight;
        plotTolerant(row[xLeft], right ? zRight : zLeft, tolerance, right ? vRight : vLeft, paint);
        return;
    }
    if (xRight == xLeft + 1) {
        if (xLeft >= 0) plotTolerant(row[xLeft], zLeft, tolerance, vLeft, paint);
        if (xRight < width) plotTolerant(row[xRight], zRight, tolerance, vRight, paint);
        return;
    }
    const int n = xRight - xLeft;
    const double dz = static_cast<float>((static_cast<double>(zRight) - zLeft) / n);
    std::array<float, N> v{};
    std::array<double, N> dv{};
    for (int i = 0; i < N; ++i) {
        v[i] = vLeft[i];
        dv[i] = static_cast<float>((static_cast<double>(vRight[i]) - vLeft[i]) / n);
    }
    if (xLeft < 0) {
        zLeft = static_cast<float>(zLeft - xLeft * dz);
        for (int i = 0; i < N; ++i) v[i] = static_cast<float>(v[i] - xLeft * dv[i]);
        xLeft = 0;
    }
    xRight = std::min(xRight, width - 1);
    double z = zLeft;
    for (int x = xLeft; x < xRight; ++x) {
        plotTolerant(row[x], z, tolerance, v.data(), paint);
        z += dz;
        for (int i = 0; i < N; ++i) v[i] = static_cast<float>(v[i] + dv[i]);
    }
    // The last column ignores the tolerance and tests the depth passed in.
    DepthCell& last = row[xRight];
    if (zRight > last.depth) {
        last.depth = static_cast<float>(z);
        last.colour = paint.colourOf(v.data());
    } else if (zRight == last.depth) {
        last.colour = blendColour(last.colour, paint.colourOf(v.data()));
    }
}

// The span of row r between the two edges; on equal positions the long edge
// gives the left end. Rows outside the target's band are stepped over.
template <class Paint>
void spanRow(const RasterTarget& target, const SmoothEdges<Paint::kValues>& e, int r, const Paint& paint) {
    if (r < target.rowBegin || r >= target.rowEnd) return;
    const int rowStart = r * target.width;
    if (e.xShort < e.xLong) {
        fillSpan(target, nearestClamped(e.xShort), nearestClamped(e.xLong), rowStart, e.zShort, e.zLong,
                 e.vShort.data(), e.vLong.data(), paint);
    } else {
        fillSpan(target, nearestClamped(e.xLong), nearestClamped(e.xShort), rowStart, e.zLong, e.zShort,
                 e.vLong.data(), e.vShort.data(), paint);
    }
}

// Rows r..end-1: each row inside the buffer is drawn, then the edges step.
// Rows below the buffer are only stepped; the walk stops at the band's end.
template <class Paint>
void runRows(const RasterTarget& target, SmoothEdges<Paint::kValues>& e, int r, int end, const Paint& paint) {
    if (r < 0) {
        const int firstDrawn = std::min(end, 0);
        e.skip(static_cast<std::int64_t>(firstDrawn) - r);
        r = firstDrawn;
    }
    end = std::min(end, target.rowEnd);
    for (; r < end; ++r) {
        spanRow(target, e, r, paint);
        e.step();
    }
}

}  // namespace

template <class Paint>
void fillSmoothClipped(const RasterTarget& target, const Vec3f& t, const Vec3f& m, const Vec3f& b,
                       const CornerValues& values, int yTop, int yMid, int yBot, const Paint& paint) {
    constexpr int N = Paint::kValues;
    const int height = target.height;
    const int yMidC = std::min(yMid, height - 1);
    const int yBotC = std::min(yBot, height - 1);

    SmoothEdges<N> e;
    const double inv = 1.0 / (static_cast<double>(yBot) - yTop);
    e.xLong = t[0];
    e.zLong = t[2];
    e.dxLong = static_cast<float>((static_cast<double>(b[0]) - t[0]) * inv);
    e.dzLong = static_cast<float>((static_cast<double>(b[2]) - t[2]) * inv);
    for (int i = 0; i < N; ++i) {
        e.vLong[i] = values[0][i];
        e.dvLong[i] = static_cast<float>((static_cast<double>(values[2][i]) - values[0][i]) * inv);
    }
    e.setShort(t[0], t, m, values[0], values[1], yTop, yMid);
    if (yMidC > yTop) {
        runRows(target, e, yTop, yMidC, paint);
        if (yMidC >= 0) spanRow(target, e, yMidC, paint);
    }
    if (yBotC <= yMidC) return;
    // The lower half's short edge starts half a pixel to the right.
    e.setShort(m[0] + 0.5f, m, b, values[1], values[2], yMid, yBot);
    runRows(target, e, yMidC, yBotC, paint);
    spanRow(target, e, yBotC, paint);
}

template void fillSmoothClipped<GouraudPaint>(const RasterTarget&, const Vec3f&, const Vec3f&, const Vec3f&,
                                              const CornerValues&, int, int, int, const GouraudPaint&);
template void fillSmoothClipped<PhongPaint>(const RasterTarget&, const Vec3f&, const Vec3f&, const Vec3f&,
                                            const CornerValues&, int, int, int, const PhongPaint&);

}  // namespace prismet
