// The solid drawer: one Solid into the DepthBuffer with culling, shade
// colours, optional edges, and the early give-up of a pass.
#pragma once

#include <atomic>
#include <cstdint>

#include "model/solid.h"
#include "render/draw_bands.h"
#include "render/raster_target.h"
#include "render/render_options.h"
#include "render/screen_transform.h"
#include "render/shade_table.h"
#include "render/smooth_drawer.h"

namespace prismet {

// What a pass draws with: where, through which transform and shades, with
// which painting options and light, and the redraw count it gives up for.
struct DrawContext {
    RasterTarget target;  // a few pointers and sizes, copied
    const ScreenTransform& screen;
    const ViewRotation& rotation;  // turns normals for shaded edges
    const ShadeTable& shades;
    const RenderOptions& options;
    const Vec3f& light;  // the light the shades were built for
    const std::atomic<int>& redraws;
    // Drawing in bands: every band of `group` calls drawSolid for the same
    // solids with a target limited to its own rows; band `band` transforms
    // its share of the vertices. Null: one thread draws everything.
    BandGroup* group = nullptr;
    int band = 0;
    // Where the values of smooth shading's vertices go (prepareSmoothShading
    // sized it for every solid drawn). Null: everything is drawn flat.
    SmoothScratch* smooth = nullptr;
    // The solid this view shows as the current one, in the current colours;
    // the highlight belongs to the view, so the Solid is never marked.
    const Solid* current = nullptr;
};

// The colour role `solid` is drawn in: the current role for the context's
// current solid, else the Solid's own.
inline int drawnRole(const DrawContext& context, const Solid& solid) {
    return &solid == context.current ? kRoleCurrent : solid.colourRole;
}

// Draws `solid` through `context`, its vertices turned into `viewVertices`
// (room for solid.vertexCount + 1: the view owns them, the Solid is only
// read; in bands each band writes its share). `budget` is the number of facets the
// solid may process before it honours the redraw requests counted in
// context.redraws. Returns 0 when it drew everything (or had nothing to
// draw), 1 when it gave up while transforming its vertices, and k + 2 when it
// gave up right after facet k.
//
// In bands each band tests the same condition after the same facets (and
// vertices, for its share); the bands then agree: the solid gave up while
// transforming when any band did (no band draws a facet then), else after the
// lowest facet any band gave up after, and every band returns that code.
// Redraws that wait from the start stop all bands after the same facet; a
// redraw arriving mid-solid may stop a band a few facets after another, so
// its rows hold those facets too, and the code names the earliest stop.
int drawSolid(const DrawContext& context, const Solid& solid, Vec3f* viewVertices, int budget);

// The colour word an edge level maps to through the ramp of colour slot
// `slot`: first + level * count / 256 within 0..255, or the level itself for
// a slot without a ramp.
std::uint32_t rampColour(int level, int slot);

// The colour of facet f's outline on a filled solid of `colourRole`: its
// shade through the lamp for shaded edges, else the constant edge colour.
std::uint32_t facetEdgeColour(const DrawContext& context, const Facet& f, int colourRole);

}  // namespace prismet
