// A faster way to the NormalTable index of a facet normal, for loaders that
// quantize millions of normals: same answer as normalIndexOf, fewer cycles.
#pragma once

#include <array>
#include <cstdint>

#include "model/normal_table.h"

namespace prismet {

inline constexpr int kRingBuckets = 1024;

// Derived from one NormalTable, which must outlive it. Small enough to live
// on the stack of one load.
struct NormalLookup {
    const NormalTable* table = nullptr;
    int resolution = 0;
    // ringBound[m]: the |z| at which ring m ends and ring m + 1 begins;
    // ringBound[resolution] lies beyond 1.
    std::array<double, kMaxResolution + 1> ringBound{};
    // ringBelow[b]: the ring of |z| = b / kRingBuckets.
    std::array<std::uint8_t, kRingBuckets + 1> ringBelow{};
    std::array<double, kMaxResolution + 1> sectorsPerRadian{};
    // The angle within an octant, 0 to pi / 4, in four pieces: their inner
    // bounds as tangents, their middles and the tangents of those.
    std::array<double, 3> pieceBound{};
    std::array<double, 4> pieceMiddle{};
    std::array<double, 4> pieceTan{};
    // The azimuth is offset[q] + sign[q] * (angle within the octant q).
    std::array<double, 8> octantOffset{};
    std::array<double, 8> octantSign{};
};

// A lookup made from an empty table gives 0 for every vector.
NormalLookup makeNormalLookup(const NormalTable& table = normalTable());

// Equal to normalIndexOf(table, v), for the lookup's table, for every v. Rings and azimuth sectors come from
// comparisons and a short series; a vector that lies too near a ring or sector
// boundary for them to decide is passed to normalIndexOf.
int lookupNormalIndex(const NormalLookup& lookup, const Vec3f& v);

}  // namespace prismet
