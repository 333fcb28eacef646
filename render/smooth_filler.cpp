// The smooth filler's set-up and its fast path: the flat filler's edge walk
// into the span table and its row fill, with the corner values stepped beside.
#include "render/smooth_filler.h"

#include <algorithm>
#include <array>

#include "render/raster_math.h"
#include "render/raster_tables.h"
#include "render/smooth_clipped.h"

namespace prismet {

namespace {

// The fast path's pixel rule: nearer wins; an exact tie with another colour
// blends the colours and keeps the depth. The colour is made only for a
// pixel that takes it.
template <class Paint>
inline void plotSmooth(DepthCell& cell, double z, const float* v, const Paint& paint) {
    const double d = cell.depth;
    if (z > d) {
        cell.depth = static_cast<float>(z);
        cell.colour = paint.colourOf(v);
    } else if (z == d) {
        const std::uint32_t colour = paint.colourOf(v);
        if (cell.colour != colour) cell.colour = blendColour(cell.colour, colour);
    }
}

// The flat filler's edge walk into the span table, from row ya (column xa,
// depth za) to row yb >= ya into the long or the short pair: rows before yb
// get the running values, yb the values reached after the last step, except
// that an edge of one row or none ends exactly at its corner.
template <bool kLong>
void walkEdge(SpanEntry* spans, int ya, int xa, float za, int yb, int xb, float zb) {
    const int n = yb - ya;
    const double r = reciprocalOf(n);  // 0 for n = 0
    const double dx = static_cast<float>((static_cast<double>(xb) - xa) * r);
    const double dz = static_cast<float>((static_cast<double>(zb) - za) * r);
    double x = xa;
    double z = za;
    const auto put = [spans](int row, int column, float depth) {
        SpanEntry& e = spans[row];
        if constexpr (kLong) {
            e.longX = column;
            e.longZ = depth;
        } else {
            e.shortX = column;
            e.shortZ = depth;
        }
    };
    for (int y = ya; y < yb; ++y) {
        put(y, nearestInRange(x), static_cast<float>(z));
        x += dx;
        z += dz;
    }
    if (n <= 1) {
        put(yb, xb, zb);
    } else {
        put(yb, nearestInRange(x), static_cast<float>(z));
    }
}

// The corner values along one edge, row by row as the walk above steps its
// depth: from row ya's values `from` to row yb, whose row takes `to` itself
// when the edge has one row or none.
template <int N>
struct ValueWalk {
    std::array<float, N> v{};
    std::array<float, N> dv{};
    const float* to = nullptr;
    int yb = 0;
    bool atCorner = false;

    void start(const float* from, const float* end, int ya, int yEnd) {
        const double r = reciprocalOf(yEnd - ya);
        for (int i = 0; i < N; ++i) {
            v[i] = from[i];
            dv[i] = static_cast<float>((static_cast<double>(end[i]) - from[i]) * r);
        }
        to = end;
        yb = yEnd;
        atCorner = yEnd - ya <= 1;
    }
    const float* at(int y) const { return y == yb && atCorner ? to : v.data(); }
    void step() {
        for (int i = 0; i < N; ++i) v[i] += dv[i];
    }
};

// One row from column l (depth zl, values vl) to column r, the depth and the
// values stepping from the left end's; the right end takes what they reached,
// or its own when the row is two pixels wide.
template <class Paint>
void fillRow(DepthCell* row, int l, int r, float zl, float zr, const float* vl, const float* vr,
             const Paint& paint) {
    constexpr int N = Paint::kValues;
    const int n = r - l;
    const double step = reciprocalOf(n);
    const double dz = static_cast<float>((static_cast<double>(zr) - zl) * step);
    std::array<float, N> v{};
    std::array<float, N> dv{};
    for (int i = 0; i < N; ++i) {
        v[i] = vl[i];
        dv[i] = static_cast<float>((static_cast<double>(vr[i]) - vl[i]) * step);
    }
    double z = zl;
    for (int x = l; x < r; ++x) {
        plotSmooth(row[x], z, v.data(), paint);
        z += dz;
        for (int i = 0; i < N; ++i) v[i] += dv[i];
    }
    if (n == 1) {
        plotSmooth(row[r], zr, vr, paint);
    } else {
        plotSmooth(row[r], static_cast<float>(z), v.data(), paint);
    }
}

// The fast path for a triangle inside the buffer: the flat filler's walk of
// the long edge T->B and the short edges T->M and M->B into the span table,
// then each row filled with the values stepped along the same edges (the
// short edge's values restart at M on row yMid when M->B has rows of its
// own). Rows before the band are stepped but not filled.
template <class Paint>
void fillSmoothFast(const RasterTarget& target, const Vec3f& t, const Vec3f& m, const Vec3f& b,
                    const CornerValues& values, int yTop, int yMid, int yBot, int xTop, int xMid, int xBot,
                    const Paint& paint) {
    constexpr int N = Paint::kValues;
    SpanEntry* const spans = target.spans->data();
    walkEdge<true>(spans, yTop, xTop, t[2], yBot, xBot, b[2]);
    walkEdge<false>(spans, yTop, xTop, t[2], yMid, xMid, m[2]);
    if (yBot != yMid) walkEdge<false>(spans, yMid, xMid, m[2], yBot, xBot, b[2]);
    ValueWalk<N> longValues;
    ValueWalk<N> shortValues;
    longValues.start(values[0], values[2], yTop, yBot);
    shortValues.start(values[0], values[1], yTop, yMid);
    const int last = std::min(yBot, target.rowEnd - 1);
    for (int y = yTop; y <= last; ++y) {
        if (y == yMid && yBot != yMid) shortValues.start(values[1], values[2], yMid, yBot);
        if (y >= target.rowBegin) {
            const SpanEntry e = spans[y];
            DepthCell* const row = target.cells + static_cast<std::ptrdiff_t>(y) * target.width;
            if (e.longX <= e.shortX) {
                fillRow(row, e.longX, e.shortX, e.longZ, e.shortZ, longValues.at(y), shortValues.at(y),
                        paint);
            } else {
                fillRow(row, e.shortX, e.longX, e.shortZ, e.longZ, shortValues.at(y), longValues.at(y),
                        paint);
            }
        }
        longValues.step();
        shortValues.step();
    }
}

}  // namespace

template <class Paint>
void fillSmoothTriangle(const RasterTarget& target, TriangleCorners& corners, CornerValues& values,
                        const Paint& paint) {
    // The flat filler's three compare-and-swaps on strict less-than, the
    // values following their corners; as selects, since the order of a
    // facet's corners is unpredictable.
    const auto swapIf = [&](int i, int j) {
        const bool swap = (*corners[j])[1] < (*corners[i])[1];
        const Vec3f* ci = corners[i];
        const Vec3f* cj = corners[j];
        const float* vi = values[i];
        const float* vj = values[j];
        corners[i] = swap ? cj : ci;
        corners[j] = swap ? ci : cj;
        values[i] = swap ? vj : vi;
        values[j] = swap ? vi : vj;
    };
    swapIf(0, 1);
    swapIf(0, 2);
    swapIf(1, 2);
    const Vec3f& t = *corners[0];
    const Vec3f& m = *corners[1];
    const Vec3f& b = *corners[2];
    if (target.cells == nullptr) return;

    // The flat filler's rejections, in its order.
    const int width = target.width;
    const int height = target.height;
    const int yTop = nearestClamped(t[1]);
    const int yBot = nearestClamped(b[1]);
    if (yBot == yTop || yTop >= target.rowEnd || yBot < target.rowBegin) return;
    const int xTop = nearestClamped(t[0]);
    const int xMid = nearestClamped(m[0]);
    const int xBot = nearestClamped(b[0]);
    const int xMin = std::min({xTop, xMid, xBot});
    const int xMax = std::max({xTop, xMid, xBot});
    if (xMax == xMin || xMin >= width || xMax < 0 || !allFinite(t, m, b)) return;
    const int yMid = nearestClamped(m[1]);

    if (yTop < 0 || yBot >= height || xMin < 0 || xMax >= width) {
        fillSmoothClipped(target, t, m, b, values, yTop, yMid, yBot, paint);
        return;
    }
    fillSmoothFast(target, t, m, b, values, yTop, yMid, yBot, xTop, xMid, xBot, paint);
}

template void fillSmoothTriangle<GouraudPaint>(const RasterTarget&, TriangleCorners&, CornerValues&,
                                               const GouraudPaint&);
template void fillSmoothTriangle<PhongPaint>(const RasterTarget&, TriangleCorners&, CornerValues&,
                                             const PhongPaint&);

}  // namespace prismet
