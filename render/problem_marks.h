// Problem marks: a Solid's faulty edges and facets without area drawn over
// its picture as depth-tested lines in their own colours.
#pragma once

#include <cstdint>

#include "model/mesh_problems.h"
#include "model/solid.h"
#include "render/raster_target.h"

namespace prismet {

inline constexpr std::uint32_t kOpenEdgeColour = 0x00FF2020u;         // red
inline constexpr std::uint32_t kNonManifoldEdgeColour = 0x00FFD000u;  // yellow
inline constexpr std::uint32_t kMisorientedEdgeColour = 0x0000C8FFu;  // cyan
inline constexpr std::uint32_t kZeroAreaColour = 0x0020E040u;         // green

// The colour an edge with `fault` is marked in.
std::uint32_t edgeFaultColour(EdgeFault fault);

// Draws every edge of `problems` from the Solid's vertices as the pass turned
// them (`viewVertices`, room for solid.vertexCount), `lineWidth` pixels wide
// (the line and its neighbours across its run), and a cross at the middle of
// every facet without area, through drawLine's depth test: a mark on the
// visible surface shows, one behind the model does not. Indices outside the
// Solid are skipped. Only the target's rows are written, so the bands of a
// pass may each draw their own.
//
// For the kept part of a section, `cutRimFrom` is its first vertex on the
// plane (KeptPart::firstCrossing, model/section.h): an open edge between two
// such vertices is the rim the cut opened, not a fault, and is left out.
inline constexpr std::uint32_t kNoCutRim = 0xFFFFFFFFu;
void drawProblemMarks(const RasterTarget& target, const Solid& solid, const MeshProblems& problems,
                      const Vec3f* viewVertices, int lineWidth, std::uint32_t cutRimFrom = kNoCutRim);

}  // namespace prismet
