// The three axis arrows (x red, y green, z blue) built as the AuxSolids.
#pragma once

#include <array>
#include <vector>

#include "model/facet_record.h"

namespace prismet {

inline constexpr int kAxisSegments = 12;
inline constexpr int kAxisFacetCapacity = 100;

// The colour role arrow `axis` (0 x, 1 y, 2 z) is drawn in: colour slot `axis`.
inline int axisColourRole(int axis) { return kRoleAuxBase + axis; }

// The three arrows of one renderer, x, y and z.
struct AxisArrows {
    std::array<Solid, 3> solids;
    // Their vertices as the last pass turned them.
    std::array<std::vector<Vec3f>, 3> viewVertices;
    // Scratch records per arrow, kept between builds: a facet too thin for a
    // normal keeps the one its record held from the previous build.
    std::array<std::array<StlFacetRecord, kAxisFacetCapacity>, 3> records{};
};

// Sets the record's normal to the unit (p1 - p0) x (p2 - p1) and returns 0;
// returns 1 and leaves the normal alone when the cross product is shorter
// than 1e-7.
int axisFacetNormal(StlFacetRecord& record);

// Writes the quad a, b, c, d as two records at out[0] and out[1]: (a, b, c)
// and (a, c, d), or (a, c, b) and (a, d, c) when flipped. Returns 2.
int addQuad(const Vec3f& a, const Vec3f& b, const Vec3f& c, const Vec3f& d, StlFacetRecord* out, bool flip);

// Replaces the meshes of all three arrows with arrows of length `length` and
// shaft radius `radius`, each 60 facets from the origin along its axis.
void buildAxisSolids(AxisArrows& arrows, float length, float radius);

}  // namespace prismet
