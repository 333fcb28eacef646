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

// Built once at start-up on the main thread, before any other thread runs;
// afterwards every thread only reads it.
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

extern NormalTable normalTable;

// Builds the table for 1 <= resolution <= 128; returns 0, or 1 for a
// resolution out of range.
int buildNormalTable(int resolution);
void freeNormalTable();

// Index of the table direction nearest to the unit vector v. Vectors with a
// non-finite component map to 0.
int normalIndexOf(const Vec3f& v);

int directionCount();
int direction(int i, Vec3f& out);
int oppositeOf(int i);

}  // namespace prismet
