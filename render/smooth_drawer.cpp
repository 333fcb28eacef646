// Smooth shading of one Solid: shading vertices per pass, then the facet loop.
#include "render/smooth_drawer.h"

#include <algorithm>
#include <memory>
#include <new>

#include "model/shading_mesh.h"
#include "render/level_colours.h"
#include "render/light_level.h"
#include "render/line_drawer.h"
#include "render/smooth_filler.h"
#include "render/solid_drawer.h"

namespace prismet {

namespace {

// Phong's stride sizes the scratch for both shadings, so switching between them needs no other
// buffer size.
constexpr int kMostValues = PhongPaint::kValues;
constexpr int kPrefetchFacets = 16;  // the corners of the facet this far ahead are fetched early

void outline(const RasterTarget& target, TriangleCorners& c, std::uint32_t colour) {
    drawLine(target, *c[0], *c[1], colour);
    drawLine(target, *c[1], *c[2], colour);
    drawLine(target, *c[2], *c[0], colour);
}

// Fills every facet facing the viewer with the corner values of its shading
// vertices; a model gets its edges and may give up after a facet, as the flat
// loop does, the support model neither.
template <class Paint>
int fillFacets(const DrawContext& context, const Solid& solid, const SolidLook& look, const Vec3f* const v,
               int budget, const int* shades, const Paint& paint) {
    constexpr int N = Paint::kValues;
    const RasterTarget& target = context.target;
    // The support model is drawn without edges and always to its end, whatever the budget.
    const bool support = look.renderVariant == kSupportVariant;
    const bool edges = context.options.drawEdges && !support;
    const bool canGiveUp = !support;
    const std::uint32_t* const corner = look.shading->corner.data();
    const float* const values = context.smooth->values.data();
    // Stops the look-ahead before the facet array ends: with 100 facets the last prefetch is at k
    // = 83, for facet 99. With 16 facets or fewer it is zero or negative and nothing is
    // prefetched.
    const int ahead = solid.facetCount - kPrefetchFacets;
    for (int k = 0; k < solid.facetCount; ++k) {
        const Facet& f = solid.facets[k];
        if (k < ahead) {
            const Facet& next = solid.facets[k + kPrefetchFacets];
            const std::uint32_t* nextCorner = corner + static_cast<std::ptrdiff_t>(k + kPrefetchFacets) * 3;
            for (int i = 0; i < 3; ++i) {
                __builtin_prefetch(&v[vertexOf(next.corner[i])]);
                __builtin_prefetch(values + static_cast<std::ptrdiff_t>(nextCorner[i]) * N);
            }
        }
        // A negative shade means the facet's direction faces away; drawSmoothFacets leaves those
        // facets to fillBackFaces.
        const int s = shades[f.normalIndex];
        if (s < 0) continue;
        TriangleCorners c{&v[vertexOf(f.corner[0])], &v[vertexOf(f.corner[1])], &v[vertexOf(f.corner[2])]};
        // Shading vertices are indexed apart from the Solid's own vertices, three entries per
        // facet in facet order: facet 5 reads entries 15 to 17. Each entry times N is where that
        // corner's values start.
        const std::uint32_t* const own = corner + static_cast<std::ptrdiff_t>(k) * 3;
        CornerValues cv{values + static_cast<std::ptrdiff_t>(own[0]) * N,
                        values + static_cast<std::ptrdiff_t>(own[1]) * N,
                        values + static_cast<std::ptrdiff_t>(own[2]) * N};
        fillSmoothTriangle(target, c, cv, paint);
        if (edges) outline(target, c, facetEdgeColour(context, f, look.colourRole));
        // The budget is compared first, so the shared counter is read only once k has passed it:
        // with a budget of 100, facet 101 is the earliest that can stop the loop, returning 103.
        // Facets skipped above never reach this test. Relaxed order is enough, as the counter only
        // prompts an early stop and no other data is read on the strength of it.
        if (canGiveUp && budget < k && context.redraws.load(std::memory_order_relaxed) != 0) return k + 2;
    }
    return 0;
}

}  // namespace

// Returns null when there is no mesh or no memory for its values, and the Solid is then drawn
// flat. Growing the scratch can move its storage, so this has to be finished before shadeVertices
// or fillFacets takes a pointer into it.
const ShadingMesh* prepareSmoothShading(const Solid& solid, SmoothScratch& scratch) {
    const ShadingMesh* mesh = solid.shading.get(solid);
    if (mesh == nullptr) return nullptr;
    try {
        const std::size_t needed = static_cast<std::size_t>(mesh->size()) * kMostValues;
        // The scratch only grows, so a smaller Solid reuses the room a larger one needed.
        if (scratch.values.size() < needed) scratch.values.resize(needed);
    } catch (const std::bad_alloc&) {
        return nullptr;  // drawn flat
    }
    return mesh;
}

bool drawsSmoothly(const DrawContext& context, const Solid& solid, const SolidLook& look) {
    const RenderOptions& o = context.options;
    if (o.shading == SurfaceShading::flat || !o.fillSurfaces || o.arrowStyle || context.smooth == nullptr) {
        return false;
    }
    const ShadingMesh* mesh = look.shading;
    // These two sizes are what fillFacets and shadeVertices rely on without checking: three corner
    // entries for each facet, and room for the widest values of each shading vertex.
    return mesh != nullptr && mesh->corner.size() == static_cast<std::size_t>(solid.facetCount) * 3 &&
           context.smooth->values.size() >= static_cast<std::size_t>(mesh->size()) * kMostValues;
}

// Each band lights its own run of vertices, and a run begins where the previous one ends, so no
// two bands write the same value. Ten vertices over three bands split into 0..2, 3..5 and 6..9. A
// facet may use vertices from any run, so all bands must be done before one of them starts
// filling.
void shadeVertices(const DrawContext& context, const ShadingMesh& mesh) {
    // Held as long long so that the products with the band number cannot overflow an int.
    const long long count = mesh.size();
    const int bands = context.group != nullptr ? context.group->bands() : 1;
    const auto begin = static_cast<int>(count * context.band / bands);
    const auto end = static_cast<int>(count * (context.band + 1) / bands);
    float* const out = context.smooth->values.data();
    const ViewRotation& rotation = context.rotation;
    // Gouraud stores one brightness per vertex, packed without gaps, while Phong below stores the
    // turned normal at its own stride. The values are therefore valid only for the shading they
    // were made with.
    if (context.options.shading == SurfaceShading::gouraud) {
        // Each corner lit exactly as a table direction is for the flat shade rows.
        const int lamp = context.options.lampBrightness;
        for (int i = begin; i < end; ++i) {
            const Vec3f n = rotateNormal(rotation, mesh.normal[static_cast<std::size_t>(i)]).n;
            out[i] = static_cast<float>(lightLevel(n, lamp, false, context.light));
        }
        return;
    }
    for (int i = begin; i < end; ++i) {
        const Vec3f n = rotateNormal(rotation, mesh.normal[static_cast<std::size_t>(i)]).n;
        std::copy(n.begin(), n.end(), out + static_cast<std::ptrdiff_t>(i) * PhongPaint::kValues);
    }
}

// Expects shadeVertices to have filled the scratch for this view and mesh. Returns 0 when the
// Solid was drawn to its end, otherwise the index of the facet it gave up after plus 2.
int drawSmoothFacets(const DrawContext& context, const Solid& solid, const SolidLook& look,
                     const Vec3f* viewVertices, int budget, const int* shades) {
    const bool support = look.renderVariant == kSupportVariant;
    const std::uint32_t* colours = levelColours(colourSlotOf(look.colourRole), support);
    // The paint is chosen once here, so the facet loop is compiled separately for each shading and
    // does not test the option per facet.
    const int code =
        context.options.shading == SurfaceShading::gouraud
            ? fillFacets(context, solid, look, viewVertices, budget, shades, GouraudPaint{colours})
            : fillFacets(context, solid, look, viewVertices, budget, shades,
                         PhongPaint{colours, context.light, context.options.lampBrightness});
    // Facets seen from behind are filled flat, as the flat drawer fills them.
    if (code == 0) fillBackFaces(context, solid, look, viewVertices, shades);
    return code;
}

}  // namespace prismet
