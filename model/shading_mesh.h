// ShadingMesh: a Solid's corners as smooth-shading vertices, each a vertex
// with one normal, so that smooth shading interpolates across facets.
#pragma once

#include <cstdint>
#include <vector>

#include "model/solid.h"

namespace prismet {

// Facets around a vertex whose normals differ by more than this stay apart:
// each corner averages only the facets within it of its own facet. Box edges
// (90 degrees), hexagonal prisms (60) and 45-degree chamfers and octagons stay
// sharp; neighbouring facets of scans and of curved surfaces tessellated with
// ten or more segments (36 degrees and less) blend.
inline constexpr double kCreaseDegrees = 40.0;
inline constexpr double kCreaseCosine = 0.76604444311897803520;  // cos 40 degrees, fixed here

// Derived from a Solid's vertices and facets alone and never changed once
// built, so any thread that may read the Solid may read it.
struct ShadingMesh {
    std::vector<std::uint32_t> vertex;  // per shading vertex: the Solid's vertex it sits on
    std::vector<Vec3f> normal;          // per shading vertex: a unit normal in model space
    std::vector<std::uint32_t> corner;  // per facet, three: the shading vertex of each corner

    int size() const { return static_cast<int>(vertex.size()); }
};

// The normal of a corner is the sum of the facet normals around its vertex,
// each weighted by the facet's area, over the facets within kCreaseDegrees
// of the corner's own facet; vertices at the same position (-0 as +0) count
// as one, so meshes stored with split vertices blend too. A corner of a
// degenerate facet, or whose sum vanishes, keeps its facet's table
// direction. Corners of one vertex with equal normals share a shading
// vertex, numbered position by position in the order of each position's
// lowest vertex, and within it in the order of first corners. Around a vertex of
// more than kExactValence facets (a cone's tip, a fan's centre) the facets
// are grouped instead with the first earlier facet within the crease of
// theirs, so the cost stays linear.
//
// Everything is summed in double, in facet order, and rounded once to float:
// the result is the same on every machine. Needs the normal table. Throws
// std::bad_alloc.
inline constexpr int kExactValence = 256;
ShadingMesh buildShadingMesh(const Solid& solid);

}  // namespace prismet
