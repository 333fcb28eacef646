// The solid drawer: one Solid into the DepthBuffer with culling, shade
// colours, optional edges, and the early give-up of a pass.
#pragma once

#include <atomic>
#include <cstdint>

#include "STLCOMMO/solid.h"
#include "render/raster_target.h"
#include "render/render_options.h"

namespace prismet {

// Draws `solid` with the painting options of `options` into `target`, using
// the screenTransform and shade rows of the current pass and the light
// direction they were shaded with (shaded edges use it).
// `budget` is the number of facets the solid may process before it honours
// the redraw requests counted in `redraws`. Returns 0 when it drew everything (or had nothing
// to draw), 1 when it gave up while transforming its vertices, and k + 2 when
// it gave up right after facet k. DrawThread only.
int drawSolid(const RasterTarget& target, Solid& solid, int budget, const RenderOptions& options,
              const Vec3f& light, const std::atomic<int>& redraws);

// The colour word an edge level maps to through the ramp of colour slot
// `slot`: first + level * count / 256 within 0..255, or the level itself for
// a slot without a ramp.
std::uint32_t rampColour(int level, int slot);

}  // namespace prismet
