// Smooth shading of one Solid: its shading vertices lit or turned for the
// view of the pass, then its facets filled by the smooth filler.
#pragma once

#include <vector>

#include "model/solid.h"

namespace prismet {

struct DrawContext;
struct ShadingMesh;
struct SolidLook;

// The values of a pass's shading vertices (a level each for Gouraud, a
// view-space normal for Phong), one solid at a time. Owned by whoever owns
// the pass's buffers; sized by prepareSmoothShading before the bands start,
// and then written by the bands, each its own share, between their meetings.
struct SmoothScratch {
    std::vector<float> values;
};

// The Solid's shading vertices, made now if it has none yet (once: they are
// kept with it, for every renderer that draws it), with room for their
// values in `scratch`. Null for a Solid with no facets, or when there is no
// memory for them or their values: it is drawn flat. Between passes, on the
// thread that draws them.
const ShadingMesh* prepareSmoothShading(const Solid& solid, SmoothScratch& scratch);

// True when `context` draws `solid` smoothly: a smooth shading chosen,
// surfaces filled, not the arrow style, and `look` carries its shading
// vertices.
bool drawsSmoothly(const DrawContext& context, const Solid& solid, const SolidLook& look);

// The band's share of the shading vertices (equal index ranges in band
// order) lit or turned into the scratch.
void shadeVertices(const DrawContext& context, const ShadingMesh& mesh);

// The facets as the flat drawer's loops take them (the same culling, order,
// edges and give-up), filled smoothly; a support model in complementary
// colours without edges and without giving up after facets.
// `viewVertices` are the Solid's vertices as the pass turned them. Facets seen
// from behind are then filled flat as the look says (fillBackFaces).
int drawSmoothFacets(const DrawContext& context, const Solid& solid, const SolidLook& look,
                     const Vec3f* viewVertices, int budget, const int* shades);

}  // namespace prismet
