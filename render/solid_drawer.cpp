// Drawing one Solid: vertex transform, per-facet shade lookup, fill, edges.
#include "render/solid_drawer.h"

#include <cmath>

#include "display/colour_slots.h"
#include "model/normal_table.h"
#include "render/line_drawer.h"
#include "render/triangle_filler.h"

namespace prismet {

namespace {

constexpr int kEdgeCeiling = 230;  // a shaded edge level stays below it
constexpr int kConstantEdgeLevel = 230;
constexpr std::uint32_t kWireColour = 0x00E6E6E6u;
constexpr int kEdgeBaseLevel = 14;  // ambient floor 2 + back-side range 12
constexpr int kBackSlope = 12;
constexpr int kModelSlot = 3;
constexpr int kGiveUpVertexBit = 512;
constexpr int kPrefetchFacets = 16;             // the corners of the facet this far ahead are fetched early
constexpr float kBackFaceSink = 2.0f;           // back faces lie this many depth tolerances deeper
constexpr float kBackFaceRelativeSink = 1e-6f;  // and this share of their depth, some eight roundings

// Screen positions of every vertex, or of the band's share of them (equal
// index ranges in band order). With `canGiveUp`, stops (returning false) at a
// vertex whose index has bit 9 set once a redraw waits and the budget is
// spent: the test is a bit test on the index before anything else.
bool transformVertices(const DrawContext& context, const Solid& solid, Vec3f* out, bool canGiveUp,
                       int budget) {
    const ScreenTransform t = context.screen;
    const std::atomic<int>& redraws = context.redraws;
    const Vec3f* in = solid.vertices.get();
    const long long count = solid.vertexCount;
    const int bands = context.group != nullptr ? context.group->bands() : 1;
    const auto begin = static_cast<int>(count * context.band / bands);
    const auto end = static_cast<int>(count * (context.band + 1) / bands);
    for (int i = begin; i < end; ++i) {
        out[i] = applyTransform(t, in[i]);
        if (canGiveUp && (i & kGiveUpVertexBit) != 0 && budget < 1 &&
            redraws.load(std::memory_order_relaxed) != 0) {
            return false;
        }
    }
    return true;
}

TriangleCorners cornersOf(const Vec3f* v, const Facet& f) {
    return {&v[vertexOf(f.corner[0])], &v[vertexOf(f.corner[1])], &v[vertexOf(f.corner[2])]};
}

int edgeSlotOf(int colourRole) {
    return (colourRole & 0x100) != 0 ? (colourRole & 0xFF) : (colourRole & 0xFF) + 3;
}

// The shaded edge colour: the facet's direction turned into view space and
// lit by the lamp, in single precision.
std::uint32_t shadedEdgeColour(const DrawContext& context, const Facet& f, int colourRole) {
    const int lampBrightness = context.options.lampBrightness;
    const Vec3f& light = context.light;
    Vec3f n;
    direction(f.normalIndex, n);
    const Vec3f r = rotateNormal(context.rotation, n).n;
    const float d = r[0] * light[0] + r[1] * light[1] + r[2] * light[2];
    int level = 0;
    if (d < 0) {
        level = kEdgeBaseLevel + static_cast<int>(static_cast<float>(kBackSlope) * d);
        if (level < 0) level = 0;
    } else {
        level = kEdgeBaseLevel + static_cast<int>(static_cast<float>(lampBrightness) * d);
    }
    if (level >= kEdgeCeiling) level = kEdgeCeiling - 1;
    return rampColour(level, edgeSlotOf(colourRole));
}

void outline(const RasterTarget& target, TriangleCorners& c, std::uint32_t colour) {
    drawLine(target, *c[0], *c[1], colour);
    drawLine(target, *c[1], *c[2], colour);
    drawLine(target, *c[2], *c[0], colour);
}

// Surfaces filled, optional edges, giving up after a facet once a redraw
// waits and the budget is spent. The hot loop of a frame.
int drawShaded(const DrawContext& context, const Solid& solid, int colourRole, const Vec3f* const v,
               int budget, const int* shades) {
    const RasterTarget& target = context.target;
    const RenderOptions& options = context.options;
    const bool edges = options.drawEdges;
    const bool shadedEdges = options.shadedEdges;
    const std::uint32_t constantEdge = rampColour(kConstantEdgeLevel, kModelSlot);
    const int ahead = solid.facetCount - kPrefetchFacets;
    for (int k = 0; k < solid.facetCount; ++k) {
        const Facet& f = solid.facets[k];
        if (k < ahead) {
            const Facet& next = solid.facets[k + kPrefetchFacets];
            __builtin_prefetch(&v[vertexOf(next.corner[0])]);
            __builtin_prefetch(&v[vertexOf(next.corner[1])]);
            __builtin_prefetch(&v[vertexOf(next.corner[2])]);
        }
        const int s = shades[f.normalIndex];
        if (s < 0) continue;
        TriangleCorners c = cornersOf(v, f);
        fillTriangle(target, c, static_cast<std::uint32_t>(s));
        if (edges) {
            outline(target, c, shadedEdges ? shadedEdgeColour(context, f, colourRole) : constantEdge);
        }
        if (budget < k && context.redraws.load(std::memory_order_relaxed) != 0) return k + 2;
    }
    return 0;
}

}  // namespace

std::uint32_t backFaceColour(const SolidLook& look, int shade) {
    if (look.backFaces == BackFaces::flat) return look.backColour & 0x00FFFFFFu;
    // The support fills a front face with the complement of its shade, so the
    // facet turned round shows the complement of the complement.
    const auto turned = static_cast<std::uint32_t>(look.renderVariant == kSupportVariant ? shade : ~shade);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t c = (turned >> shift) & 0xFFu;
        const std::uint32_t t = (kBackFaceTint >> shift) & 0xFFu;
        out |= (c * t / 255u) << shift;
    }
    return out;
}

void fillBackFaces(const DrawContext& context, const Solid& solid, const SolidLook& look,
                   const Vec3f* const viewVertices, const int* shades) {
    if (look.backFaces == BackFaces::culled) return;
    // Sunk below the blend window and a few roundings of the depth, so that
    // where a back face meets a front face at the same depth (the outline of
    // every closed model) the front face keeps its colour.
    const float sink = kBackFaceSink * context.target.depthTolerance;
    for (int k = 0; k < solid.facetCount; ++k) {
        const Facet& f = solid.facets[k];
        const int s = shades[f.normalIndex];
        if (s >= 0) continue;
        Vec3f corner[3];
        for (int i = 0; i < 3; ++i) {
            corner[i] = viewVertices[vertexOf(f.corner[i])];
            corner[i][2] -= sink + std::fabs(corner[i][2]) * kBackFaceRelativeSink;
        }
        TriangleCorners c{&corner[0], &corner[1], &corner[2]};
        fillTriangle(context.target, c, backFaceColour(look, s));
    }
}

std::uint32_t facetEdgeColour(const DrawContext& context, const Facet& f, int colourRole) {
    return context.options.shadedEdges ? shadedEdgeColour(context, f, colourRole)
                                       : rampColour(kConstantEdgeLevel, kModelSlot);
}

std::uint32_t rampColour(int level, int slot) {
    if (slot < 0 || slot >= kRampSlotCount || PaletteRamps[static_cast<std::size_t>(slot)].count == 0) {
        return static_cast<std::uint32_t>(level);
    }
    const PaletteRamp& ramp = PaletteRamps[static_cast<std::size_t>(slot)];
    int mapped = ramp.first + (level * ramp.count) / 256;
    if (mapped < 0) mapped = 0;
    if (mapped > 255) mapped = 255;
    return static_cast<std::uint32_t>(mapped);
}

namespace {

// Transform, then facets: arrows fill without giving up, the support model
// fills in complementary colours, a model fills (with optional edges) or
// shows its wireframe.
int drawTransformed(const DrawContext& context, const Solid& solid, const SolidLook& look, Vec3f* v,
                    int budget, const int* shades) {
    const RasterTarget& target = context.target;
    const RenderOptions& options = context.options;
    const bool arrows = options.arrowStyle;
    bool transformed = transformVertices(context, solid, v, !arrows, budget);
    const bool smooth = drawsSmoothly(context, solid, look);
    if (transformed && smooth) shadeVertices(context, *look.shading);
    // Every band reads the vertices (and shading vertices) the others transformed.
    if (context.group != nullptr) transformed = context.group->allTransformed(context.band, transformed);
    if (!transformed) return 1;

    if (arrows) {
        for (int k = 0; k < solid.facetCount; ++k) {
            const Facet& f = solid.facets[k];
            const int s = shades[f.normalIndex];
            if (s < 0) continue;
            TriangleCorners c = cornersOf(v, f);
            fillTriangle(target, c, static_cast<std::uint32_t>(s));
        }
        return 0;
    }
    if (smooth) return drawSmoothFacets(context, solid, look, v, budget, shades);
    const bool fill = options.fillSurfaces;
    if (fill && look.renderVariant == kSupportVariant) {
        // The support model in complementary colours, without edges.
        for (int k = 0; k < solid.facetCount; ++k) {
            const Facet& f = solid.facets[k];
            const int s = shades[f.normalIndex];
            if (s < 0) continue;
            TriangleCorners c = cornersOf(v, f);
            fillTriangle(target, c, ~static_cast<std::uint32_t>(s));
        }
        fillBackFaces(context, solid, look, v, shades);
        return 0;
    }
    if (fill) {
        const int code = drawShaded(context, solid, look.colourRole, v, budget, shades);
        if (code == 0) fillBackFaces(context, solid, look, v, shades);
        return code;
    }

    // Wireframe: every facet, front or back, in its stored corner order.
    const bool shadedEdges = options.shadedEdges;
    for (int k = 0; k < solid.facetCount; ++k) {
        const Facet& f = solid.facets[k];
        const int s = shades[f.normalIndex];
        const std::uint32_t e = shadedEdges ? static_cast<std::uint32_t>(s < 0 ? 0 : s) : kWireColour;
        TriangleCorners c = cornersOf(v, f);
        outline(target, c, e);
    }
    return 0;
}

}  // namespace

int drawSolid(const DrawContext& context, const Solid& solid, const SolidLook& look, Vec3f* viewVertices,
              int budget) {
    const RenderOptions& options = context.options;
    if (solid.vertexCount == 0 || !solid.vertices || viewVertices == nullptr) return 0;
    const int slot = colourSlotOf(look.colourRole);
    if (slot < 0 || slot >= kShadeRowCount) return 0;
    if (!options.arrowStyle && !options.fillSurfaces && !options.drawEdges) return 0;
    const int code = drawTransformed(context, solid, look, viewVertices, budget, context.shades.row(slot));
    // The next solid, or the next pass, rewrites vertices other bands may
    // still be reading.
    return context.group != nullptr ? context.group->outcome(context.band, code) : code;
}

}  // namespace prismet
