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
};

// What a facet seen from behind becomes: culled (the drawing as always),
// tinted (the lit colour of the facet turned round, times kBackFaceTint) or
// flat (SolidLook::backColour). Back faces are filled after the front ones,
// only by a filled drawing (not the arrow style, not the wireframe).
enum class BackFaces : std::uint8_t { culled, tinted, flat };

// The violet that tinted back faces are multiplied by, channel by channel: it
// keeps blue and cuts green most, so that a yellow model turns plum.
inline constexpr std::uint32_t kBackFaceTint = 0x00994CFFu;

// How a view draws one Solid, beside the Solid itself (which it only reads):
// the colour role (kRoleCurrent for the view's current solid, an aux role
// for an arrow), the render variant (kSupportVariant for the support model)
// and, for smooth shading, the Solid's shading vertices (prepareSmoothShading
// gave them; null: drawn flat).
struct SolidLook {
    int colourRole = kRoleModel;
    int renderVariant = 0;
    const ShadingMesh* shading = nullptr;
    BackFaces backFaces = BackFaces::culled;
    std::uint32_t backColour = 0;  // 0x00RRGGBB, for BackFaces::flat
};

// Draws `solid` as `look` says through `context`, its vertices turned into `viewVertices`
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
int drawSolid(const DrawContext& context, const Solid& solid, const SolidLook& look, Vec3f* viewVertices,
              int budget);

// The colour `look` fills a facet seen from behind with, from its (negative)
// shade entry `shade`: the complement of the entry is the lit colour of the
// facet turned round (in the support's complementary colours for the support).
std::uint32_t backFaceColour(const SolidLook& look, int shade);

// Fills every facet of `solid` seen from behind in its back-face colour, in
// facet order, without giving up; nothing for BackFaces::culled.
void fillBackFaces(const DrawContext& context, const Solid& solid, const SolidLook& look,
                   const Vec3f* viewVertices, const int* shades);

// The colour word an edge level maps to through the ramp of colour slot
// `slot`: first + level * count / 256 within 0..255, or the level itself for
// a slot without a ramp.
std::uint32_t rampColour(int level, int slot);

// The colour of facet f's outline on a filled solid of `colourRole`: its
// shade through the lamp for shaded edges, else the constant edge colour.
std::uint32_t facetEdgeColour(const DrawContext& context, const Facet& f, int colourRole);

}  // namespace prismet
