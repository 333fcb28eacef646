// Ring by comparing |z| with the ring boundaries, sector by a series for the
// azimuth; normalIndexOf decides whatever lies too near a boundary.
#include "model/normal_lookup.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace prismet {

namespace {

constexpr double kPi = std::numbers::pi;

// The exact index comes from asin and atan2, each within an ulp or two, so a
// boundary computed here lies within about 1e-15 of the one they imply. These
// margins are far wider than that and wider than the error of atanNear0; a
// vector inside them goes to normalIndexOf.
constexpr double kZMargin = 1e-9;       // in |z|, at least as wide in elevation
constexpr double kSectorMargin = 1e-4;  // in sectors, >= 1.2e-6 radians

// atan(q) for |q| <= tan(pi / 32): the alternating series up to q^7, whose
// error is below the next term, 0.0985^9 / 9 < 1e-10.
double atanNear0(double q) {
    const double s = q * q;
    return q * (1.0 + s * (-1.0 / 3 + s * (1.0 / 5 + s * (-1.0 / 7))));
}

// atan2(y, x) moved into [0, 2 pi] (2 pi counts as 0 once rounded to a
// sector), for (x, y) not both zero: the angle within the octant is split
// into four pieces of pi / 16 and taken from the middle of its piece. Free of
// data-dependent branches, since normals come in no useful order.
double azimuthOf(const NormalLookup& lookup, double x, double y) {
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const double lo = std::min(ax, ay);
    const double hi = std::max(ax, ay);
    const int piece = static_cast<int>(lo > hi * lookup.pieceBound[0]) +
                      static_cast<int>(lo > hi * lookup.pieceBound[1]) +
                      static_cast<int>(lo > hi * lookup.pieceBound[2]);
    // tan(a - c) = (tan a - tan c) / (1 + tan a tan c), with tan a = lo / hi.
    const double t = lookup.pieceTan[piece];
    const double inOctant = lookup.pieceMiddle[piece] + atanNear0((lo - t * hi) / (hi + t * lo));
    const int octant =
        static_cast<int>(ay > ax) | static_cast<int>(x < 0) << 1 | static_cast<int>(y < 0) << 2;
    return lookup.octantOffset[octant] + lookup.octantSign[octant] * inOctant;
}

bool nearWhole(double u, int whole) {
    const double fraction = u - whole;
    return fraction < kSectorMargin || fraction > 1.0 - kSectorMargin;
}

}  // namespace

NormalLookup makeNormalLookup(const NormalTable& table) {
    NormalLookup lookup;
    lookup.table = &table;
    // An empty table has no index but 0.
    if (table.directionCount == 0 || table.ringSize.size() <= static_cast<std::size_t>(table.resolution)) {
        return lookup;
    }
    const int r = table.resolution;
    lookup.resolution = r;
    for (int m = 0; m < r; ++m) lookup.ringBound[m] = std::sin((m + 0.5) * table.step);
    lookup.ringBound[r] = 2.0;
    int ring = 0;
    for (int b = 0; b <= kRingBuckets; ++b) {
        while (ring < r && lookup.ringBound[ring] <= static_cast<double>(b) / kRingBuckets) ++ring;
        lookup.ringBelow[b] = static_cast<std::uint8_t>(ring);
    }
    for (int m = 0; m <= r; ++m) lookup.sectorsPerRadian[m] = table.ringSize[m] / (2 * kPi);
    for (int k = 0; k < 4; ++k) {
        if (k > 0) lookup.pieceBound[k - 1] = std::tan(k * kPi / 16);
        lookup.pieceMiddle[k] = (2 * k + 1) * kPi / 32;
        lookup.pieceTan[k] = std::tan(lookup.pieceMiddle[k]);
    }
    for (int octant = 0; octant < 8; ++octant) {
        double offset = 0.0;
        double sign = 1.0;
        // Each step maps the angle a so far to c - a: mirror at |y| = |x|,
        // mirror at x = 0, then the lower half plane taken from 2 pi.
        for (const auto& [bit, c] : {std::pair{1, kPi / 2}, std::pair{2, kPi}, std::pair{4, 2 * kPi}}) {
            if ((octant & bit) == 0) continue;
            offset = c - offset;
            sign = -sign;
        }
        lookup.octantOffset[octant] = offset;
        lookup.octantSign[octant] = sign;
    }
    return lookup;
}

int lookupNormalIndex(const NormalLookup& lookup, const Vec3f& v) {
    if (lookup.resolution == 0) return 0;
    if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) return 0;
    const double x = v[0];
    const double y = v[1];
    const double z = std::min(1.0, std::fabs(static_cast<double>(v[2])));
    int m = lookup.ringBelow[static_cast<int>(z * kRingBuckets)];
    while (lookup.ringBound[m] <= z) ++m;
    if (lookup.ringBound[m] - z < kZMargin || (m > 0 && z - lookup.ringBound[m - 1] < kZMargin)) {
        return normalIndexOf(*lookup.table, v);
    }
    const NormalTable& table = *lookup.table;
    const int n = table.ringSize[m];
    int j = 0;
    if (n > 1) {
        // atan2 of two zeros depends on their signs; leave that to normalIndexOf.
        if (x == 0 && y == 0) return normalIndexOf(*lookup.table, v);
        const double u = azimuthOf(lookup, x, y) * lookup.sectorsPerRadian[m] + 0.5;
        j = static_cast<int>(u);
        if (nearWhole(u, j)) return normalIndexOf(*lookup.table, v);
        if (j >= n) j -= n;
    }
    if (m == 0) return j;
    return v[2] > 0 ? table.ringStart[m] + j : table.ringStart[258 - m] + j;
}

}  // namespace prismet
