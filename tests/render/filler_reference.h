// The triangle filler's fast path written out plainly, case by case, as the
// reference that any quicker arrangement of the filler must match bit for bit.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "render/raster_math.h"
#include "render/raster_tables.h"
#include "render/raster_target.h"

namespace prismet::reference {

// fillInside sorts the corners by y, and walk records in one SpanPair per row where the long edge
// and the short edges cross it. Each row is then drawn from left to right, directly or through
// run, and plot decides every cell by depth. Results depend on the exact mix of float and double
// and on the order of additions, so even an algebraically equal rewrite can change bits.
struct SpanPair {
    int longX = 0, shortX = 0;
    float longZ = 0, shortZ = 0;
};

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
inline int nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

inline void plot(const RasterTarget& target, int x, int y, double z, std::uint32_t colour) {
    DepthCell& cell = target.cells[y * target.width + x];
    // Larger depth wins. The comparison is made in double, before z is narrowed for storage.
    if (z > cell.depth) {
        cell.depth = static_cast<float>(z);
        cell.colour = colour;
    } else if (z == cell.depth && cell.colour != colour) {
        cell.colour = blendColour(cell.colour, colour);
    }
}

// Needs ya <= yb and writes every row from ya to yb. On a flat edge only the end point b is kept.
inline void walk(std::vector<SpanPair>& rows, bool isLong, int ya, int xa, float za, int yb, int xb,
                 float zb) {
    auto put = [&](int y, int x, float z) {
        if (isLong) {
            rows[y].longX = x;
            rows[y].longZ = z;
        } else {
            rows[y].shortX = x;
            rows[y].shortZ = z;
        }
    };
    const int n = yb - ya;
    if (n == 0) {
        put(yb, xb, zb);
    } else if (n == 1) {
        put(ya, xa, za);
        put(yb, xb, zb);
    } else {
        const float dx = static_cast<float>((static_cast<double>(xb) - xa) * reciprocalOf(n));
        const float dz = static_cast<float>((static_cast<double>(zb) - za) * reciprocalOf(n));
        double x = xa;
        double z = za;
        for (int y = ya; y < yb; ++y) {
            put(y, nearest(x), static_cast<float>(z));
            x += dx;
            z += dz;
        }
        // The last row takes the accumulated values, not xb and zb, so rounding drift stays in the
        // result.
        put(yb, nearest(x), static_cast<float>(z));
    }
}

inline void run(const RasterTarget& target, int y, int from, int to, float zFrom, float zTo,
                std::uint32_t colour) {
    const float dz = static_cast<float>((static_cast<double>(zTo) - zFrom) * reciprocalOf(to - from));
    double z = zFrom;
    for (int x = from; x < to; ++x) {
        plot(target, x, y, z, colour);
        z += dz;
    }
    // Only the last cell's depth is narrowed to float before the test, which can decide a tie.
    plot(target, to, y, static_cast<float>(z), colour);
}

// Fills a triangle whose corners all round to cells inside the buffer.
inline void fillInside(const RasterTarget& target, Vec3f a, Vec3f b, Vec3f c, std::uint32_t colour) {
    if (b[1] < a[1]) std::swap(a, b);
    if (c[1] < a[1]) std::swap(a, c);
    if (c[1] < b[1]) std::swap(b, c);
    const int yTop = nearest(a[1]), yMid = nearest(b[1]), yBot = nearest(c[1]);
    const int xTop = nearest(a[0]), xMid = nearest(b[0]), xBot = nearest(c[0]);
    if (std::max({xTop, xMid, xBot}) == std::min({xTop, xMid, xBot}) || yBot == yTop) return;
    std::vector<SpanPair> rows(static_cast<std::size_t>(target.height));
    walk(rows, true, yTop, xTop, a[2], yBot, xBot, c[2]);
    walk(rows, false, yTop, xTop, a[2], yMid, xMid, b[2]);
    // Row yMid is rewritten with the exact middle corner. With a flat bottom this walk must be
    // skipped, or the bottom corner would replace the middle one and shrink the last row to a
    // single cell.
    if (yBot != yMid) walk(rows, false, yMid, xMid, b[2], yBot, xBot, c[2]);
    for (int y = yTop; y <= yBot; ++y) {
        const SpanPair& s = rows[y];
        if (s.longX == s.shortX) {
            plot(target, s.longX, y, s.longZ, colour);
        } else if (s.shortX == s.longX + 1) {
            // Neighbouring cells take the edge depths as they are, so run is only called for gaps
            // of two or more.
            plot(target, s.longX, y, s.longZ, colour);
            plot(target, s.shortX, y, s.shortZ, colour);
        } else if (s.longX == s.shortX + 1) {
            plot(target, s.shortX, y, s.shortZ, colour);
            plot(target, s.longX, y, s.longZ, colour);
        } else if (s.shortX > s.longX) {
            run(target, y, s.longX, s.shortX, s.longZ, s.shortZ, colour);
        } else {
            run(target, y, s.shortX, s.longX, s.shortZ, s.longZ, colour);
        }
    }
}

}  // namespace prismet::reference
