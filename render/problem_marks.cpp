// Drawing a Solid's faulty edges and facets without area over its picture.
#include "render/problem_marks.h"

#include <cmath>

#include "render/line_drawer.h"

namespace prismet {

namespace {

constexpr float kCrossArm = 3.0f;  // pixels from the middle of a cross to its ends, per unit of width

// A line `width` pixels wide: copies shifted across the line's run, one pixel
// apart, starting at the line itself.
void wideLine(const RasterTarget& target, Vec3f p, Vec3f q, std::uint32_t colour, int width) {
    const bool steep = std::fabs(q[1] - p[1]) > std::fabs(q[0] - p[0]);
    const int across = steep ? 0 : 1;
    for (int i = 0; i < width; ++i) {
        drawLine(target, p, q, colour);
        p[across] += 1.0f;
        q[across] += 1.0f;
    }
}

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
    return kOpenEdgeColour;
}

void drawProblemMarks(const RasterTarget& target, const Solid& solid, const MeshProblems& problems,
                      const Vec3f* viewVertices, int lineWidth) {
    if (viewVertices == nullptr || target.cells == nullptr) return;
    const auto count = static_cast<std::uint32_t>(solid.vertexCount);
    for (const FaultyEdge& e : problems.edges) {
        if (e.lower >= count || e.upper >= count) continue;
        wideLine(target, viewVertices[e.lower], viewVertices[e.upper], edgeFaultColour(e.fault), lineWidth);
    }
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
            for (int axis = 0; axis < 3; ++axis) mid[axis] += viewVertices[v][axis] / 3.0f;
        }
        if (!inside) continue;
        const Vec3f a{mid[0] - arm, mid[1] - arm, mid[2]};
        const Vec3f b{mid[0] + arm, mid[1] + arm, mid[2]};
        const Vec3f c{mid[0] - arm, mid[1] + arm, mid[2]};
        const Vec3f d{mid[0] + arm, mid[1] - arm, mid[2]};
        wideLine(target, a, b, kZeroAreaColour, lineWidth);
        wideLine(target, c, d, kZeroAreaColour, lineWidth);
    }
}

}  // namespace prismet
