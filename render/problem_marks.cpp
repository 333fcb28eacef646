// Drawing a Solid's faulty edges and facets without area over its picture.
#include "render/problem_marks.h"

#include "render/line_drawer.h"

namespace prismet {

namespace {

constexpr float kCrossArm = 3.0f;  // pixels from the middle of a cross to its ends, per unit of width

}  // namespace

std::uint32_t edgeFaultColour(EdgeFault fault) {
    switch (fault) {
        case EdgeFault::open:
            return kOpenEdgeColour;
        case EdgeFault::nonmanifold:
            return kNonManifoldEdgeColour;
        case EdgeFault::misoriented:
            return kMisorientedEdgeColour;
    }
    // Reached only by a value outside the three enumerators.
    return kOpenEdgeColour;
}

// Edges are drawn first, then a cross for each facet without area, all through the depth-tested
// line drawer. `viewVertices` must hold solid.vertexCount screen-space positions, as the indices
// are checked against that count alone.
void drawProblemMarks(const RasterTarget& target, const Solid& solid, const MeshProblems& problems,
                      const Vec3f* viewVertices, int lineWidth, std::uint32_t cutRimFrom) {
    if (viewVertices == nullptr || target.cells == nullptr) return;
    const auto count = static_cast<std::uint32_t>(solid.vertexCount);
    for (const FaultyEdge& e : problems.edges) {
        if (e.lower >= count || e.upper >= count) continue;
        // An open edge is left out only when both ends are at or above `cutRimFrom`: with 100,
        // edge 100-105 is skipped and 99-100 drawn. Other faults are drawn wherever they lie.
        if (e.fault == EdgeFault::open && e.lower >= cutRimFrom && e.upper >= cutRimFrom) continue;
        drawWideLine(target, viewVertices[e.lower], viewVertices[e.upper], edgeFaultColour(e.fault),
                     lineWidth);
    }
    // The arm grows with the line width to keep the cross's proportions: width 2 gives 6 pixels
    // each way from the middle.
    const float arm = kCrossArm * static_cast<float>(lineWidth);
    for (const int k : problems.zeroAreaFacets) {
        if (k < 0 || k >= solid.facetCount) continue;
        const Facet& f = solid.facets[k];
        Vec3f mid{};
        bool inside = true;
        for (const std::uint32_t corner : f.corner) {
            const std::uint32_t v = vertexOf(corner);
            if (v >= count) {
                inside = false;
                break;
            }
            // Sums to the mean of the three corners, depth included.
            for (int axis = 0; axis < 3; ++axis) mid[axis] += viewVertices[v][axis] / 3.0f;
        }
        // One bad corner drops the whole facet, since `mid` then holds only part of the mean.
        if (!inside) continue;
        // All four ends share the middle's depth, so the cross lies flat to the screen whatever
        // the facet's tilt.
        const Vec3f a{mid[0] - arm, mid[1] - arm, mid[2]};
        const Vec3f b{mid[0] + arm, mid[1] + arm, mid[2]};
        const Vec3f c{mid[0] - arm, mid[1] + arm, mid[2]};
        const Vec3f d{mid[0] + arm, mid[1] - arm, mid[2]};
        drawWideLine(target, a, b, kZeroAreaColour, lineWidth);
        drawWideLine(target, c, d, kZeroAreaColour, lineWidth);
    }
}

}  // namespace prismet
