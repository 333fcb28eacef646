// The triangle filler's set-up and its fast path for triangles inside the
// buffer: the three edges are walked into the span table, then each row is
// filled from it.
#include "render/triangle_filler.h"

#include <algorithm>
#include <bit>

#include "render/raster_math.h"
#include "render/raster_tables.h"
#include "render/triangle_clipped.h"

namespace prismet {

namespace {

// All ones when `condition` holds, else 0: the selects below are done with
// masks because the compiler turns float selects back into branches.
inline std::uint32_t maskOf(bool condition) { return 0u - static_cast<std::uint32_t>(condition); }

inline std::uint32_t select(std::uint32_t mask, std::uint32_t a, std::uint32_t b) {
    return (a & mask) | (b & ~mask);
}

inline float selectFloat(bool condition, float a, float b) {
    return std::bit_cast<float>(
        select(maskOf(condition), std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b)));
}

// The fast path's pixel rule: nearer wins; an exact tie with another colour
// blends the colours and keeps the depth. Two forms with the same result.
// Along a long span the outcome runs in stretches, so branches predict well:
inline void plotFast(DepthCell& cell, double z, std::uint32_t colour) {
    const double d = cell.depth;
    if (z > d) {
        cell.depth = static_cast<float>(z);
        cell.colour = colour;
    } else if (z == d && cell.colour != colour) {
        cell.colour = blendColour(cell.colour, colour);
    }
}

// On the few pixels of a short span, where facets sharing an edge make the
// test go either way, masks beat mispredicted branches: both fields are always
// stored, with their old values when nothing changes.
inline void plotFastMasked(DepthCell& cell, double z, std::uint32_t colour) {
    const double d = cell.depth;
    const std::uint32_t old = cell.colour;
    const std::uint32_t nearer = maskOf(z > d);
    const std::uint32_t tie = maskOf((z == d) & (old != colour));
    cell.colour = select(nearer, colour, select(tie, blendColour(old, colour), old));
    cell.depth = std::bit_cast<float>(select(nearer, std::bit_cast<std::uint32_t>(static_cast<float>(z)),
                                             std::bit_cast<std::uint32_t>(cell.depth)));
}

// Spans of more columns than this take the branching pixel rule.
constexpr int kShortSpan = 8;

template <bool kLong>
inline void putSpan(SpanEntry* spans, int row, int x, float z) {
    SpanEntry& e = spans[row];
    if constexpr (kLong) {
        e.longX = x;
        e.longZ = z;
    } else {
        e.shortX = x;
        e.shortZ = z;
    }
}

// Walks the edge from row ya (column xa, depth za) to row yb >= ya into the
// long or the short pair. Rows before yb get the running values; yb gets the
// values reached after the last step, except that an edge of one row or none
// ends exactly at its corner. Selects instead of branches on the row count:
// most facets are a few pixels tall and the count is unpredictable.
template <bool kLong>
inline void walkEdge(SpanEntry* spans, int ya, int xa, float za, int yb, int xb, float zb) {
    const int n = yb - ya;
    const double r = reciprocalOf(n);  // 0 for n = 0
    const double dx = static_cast<float>((static_cast<double>(xb) - xa) * r);
    const double dz = static_cast<float>((static_cast<double>(zb) - za) * r);
    double x = xa;
    double z = za;
    for (int y = ya; y < yb; ++y) {
        putSpan<kLong>(spans, y, nearestInRange(x), static_cast<float>(z));
        x += dx;
        z += dz;
    }
    const bool atCorner = n <= 1;
    putSpan<kLong>(spans, yb, atCorner ? xb : nearestInRange(x),
                   selectFloat(atCorner, zb, static_cast<float>(z)));
}

// Hot loop of the renderer, run for every visible facet: each row runs from
// its left end to its right end (the long pair on the left when they meet),
// the depth stepping from the left end's; the right end takes the depth
// reached, rounded to a float, or its own depth when the row is two pixels
// wide. One loop with selects covers the one-, two- and few-pixel rows without
// unpredictable branches; long rows switch to the branching pixel rule. All of
// it stays in one function so the buffer and colour live in registers.
void fillRowsFast(DepthCell* const cells, const int width, const SpanEntry* const spans, int yTop, int yBot,
                  std::uint32_t colour) {
    for (int y = yTop; y <= yBot; ++y) {
        const SpanEntry e = spans[y];
        DepthCell* const row = cells + static_cast<std::ptrdiff_t>(y) * width;
        const bool longLeft = e.longX <= e.shortX;
        const int l = longLeft ? e.longX : e.shortX;
        const int r = longLeft ? e.shortX : e.longX;
        const float zl = selectFloat(longLeft, e.longZ, e.shortZ);
        const float zr = selectFloat(longLeft, e.shortZ, e.longZ);
        const int n = r - l;
        const double dz = static_cast<float>((static_cast<double>(zr) - zl) * reciprocalOf(n));
        double z = zl;
        if (n > kShortSpan) {
            for (int x = l; x < r; ++x) {
                plotFast(row[x], z, colour);
                z += dz;
            }
        } else {
            for (int x = l; x < r; ++x) {
                plotFastMasked(row[x], z, colour);
                z += dz;
            }
        }
        plotFastMasked(row[r], selectFloat(n == 1, zr, static_cast<float>(z)), colour);
    }
}

}  // namespace

void fillTriangle(const RasterTarget& target, TriangleCorners& corners, std::uint32_t colour) {
    // Three compare-and-swaps on strict less-than (callers rely on the order),
    // as selects: the order of a facet's corners is unpredictable.
    const Vec3f* p0 = corners[0];
    const Vec3f* p1 = corners[1];
    const Vec3f* p2 = corners[2];
    const bool swap01 = (*p1)[1] < (*p0)[1];
    const Vec3f* q0 = swap01 ? p1 : p0;
    const Vec3f* q1 = swap01 ? p0 : p1;
    const bool swap02 = (*p2)[1] < (*q0)[1];
    const Vec3f* r0 = swap02 ? p2 : q0;
    const Vec3f* r2 = swap02 ? q0 : p2;
    const bool swap12 = (*r2)[1] < (*q1)[1];
    corners = {r0, swap12 ? r2 : q1, swap12 ? q1 : r2};
    const Vec3f& t = *corners[0];
    const Vec3f& m = *corners[1];
    const Vec3f& b = *corners[2];
    DepthCell* const cells = target.cells;
    if (cells == nullptr) return;

    // The rejections come first and in the cheapest order: most facets of a
    // dense model round to a single row or column. Conversions saturate, so a
    // non-finite coordinate is harmless until the test before drawing.
    const int width = target.width;
    const int height = target.height;
    const int yTop = nearestClamped(t[1]);
    const int yBot = nearestClamped(b[1]);
    // A triangle wholly outside the target's band writes nothing on either
    // path; with the band at 0..height this is the test of the whole buffer.
    if (yBot == yTop || yTop >= target.rowEnd || yBot < target.rowBegin) return;
    const int xTop = nearestClamped(t[0]);
    const int xMid = nearestClamped(m[0]);
    const int xBot = nearestClamped(b[0]);
    const int xMin = std::min({xTop, xMid, xBot});
    const int xMax = std::max({xTop, xMid, xBot});
    if (xMax == xMin || xMin >= width || xMax < 0 || !allFinite(t, m, b)) return;
    const int yMid = nearestClamped(m[1]);

    if (yTop < 0 || yBot >= height || xMin < 0 || xMax >= width) {
        fillTriangleClipped(target, t, m, b, yTop, yMid, yBot, colour);
        return;
    }
    SpanEntry* const spans = target.spans->data();
    walkEdge<true>(spans, yTop, xTop, t[2], yBot, xBot, b[2]);
    walkEdge<false>(spans, yTop, xTop, t[2], yMid, xMid, m[2]);
    if (yBot != yMid) walkEdge<false>(spans, yMid, xMid, m[2], yBot, xBot, b[2]);
    fillRowsFast(cells, width, spans, std::max(yTop, target.rowBegin), std::min(yBot, target.rowEnd - 1),
                 colour);
}

}  // namespace prismet
