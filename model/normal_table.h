// NormalTable: the fixed set of quantized unit directions that facets refer to
// by index, with their opposite directions.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "model/solid.h"

namespace prismet {

inline constexpr int kMaxResolution = 128;
// The resolution both programs build: 5244 directions.
inline constexpr int kNormalResolution = 32;

// A table is built whole by makeNormalTable and never changed afterwards, so
// any thread may read it.
struct NormalTable {
    double step = 0.0;  // angular spacing: pi / (2 R)
    int resolution = 0;
    int directionCount = 0;
    std::unique_ptr<Vec3f[]> directions;
    // [0] = 0; [k] = start of northern ring k (k = 1..R); [R + 1] = [257] =
    // start of the southern block; [258 - m] = start of southern ring -m.
    std::array<int, 258> ringStart{};
    std::vector<int> ringSize;  // ringSize[k]: directions on ring +-k, k = 0..R
    std::unique_ptr<int[]> opposite;
};

// The table for 1 <= resolution <= 128; an empty one (no directions,
// resolution 0) for a resolution out of range.
NormalTable makeNormalTable(int resolution);

// The table of kNormalResolution that both programs use: made on the first
// call, from whichever thread makes it first, and shared by all.
const NormalTable& normalTable();

// Index of the direction of table nearest to the unit vector v. Vectors with
// a non-finite component, and every vector of an empty table, map to 0.
int normalIndexOf(const NormalTable& table, const Vec3f& v);
int normalIndexOf(const Vec3f& v);

// Of normalTable().
int directionCount();
int direction(int i, Vec3f& out);
int oppositeOf(int i);

}  // namespace prismet
