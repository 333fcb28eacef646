// The three axis arrows (x red, y green, z blue) built as the AuxSolids.
#pragma once

#include <array>

#include "STLCOMMO/stl_read.h"

namespace prismet {

inline constexpr int kAxisSegments = 12;
inline constexpr int kAxisFacetCapacity = 100;

// Scratch records per arrow, kept for the whole run: a facet too thin for a
// normal keeps the one its record held from the previous build. Written only
// by buildAxisSolids on the DrawThread.
extern std::array<std::array<StlFacetRecord, kAxisFacetCapacity>, 3> axisFacetBuffer;

// Sets the record's normal to the unit (p1 - p0) x (p2 - p1) and returns 0;
// returns 1 and leaves the normal alone when the cross product is shorter
// than 1e-7.
int axisFacetNormal(StlFacetRecord& record);

// Writes the quad a, b, c, d as two records at out[0] and out[1]: (a, b, c)
// and (a, c, d), or (a, c, b) and (a, d, c) when flipped. Returns 2.
int addQuad(const Vec3f& a, const Vec3f& b, const Vec3f& c, const Vec3f& d, StlFacetRecord* out, bool flip);

// Replaces the meshes of all three auxSolids with arrows of length `length`
// and shaft radius `radius`, each 60 facets from the origin along its axis.
void buildAxisSolids(float length, float radius);

}  // namespace prismet
