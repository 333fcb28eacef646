// The solid drawer: one Solid into the DepthBuffer with culling, shade
// colours, optional edges, and the early give-up of a pass.
#pragma once

#include <cstdint>

#include "STLCOMMO/solid.h"
#include "app/settings.h"
#include "render/raster_target.h"

namespace prismet {

inline constexpr int kSupportVariant = 2;  // renderVariant of the support model

// Draws `solid` with the painting options of `options` (surfacePainting,
// edgePainting, drawMode, lampBrightness) into `target`, using
// the screenTransform and shade rows of the current pass and the light
// direction they were shaded with (shaded edges use it).
// `budget` is the number of facets the solid may process before it honours
// pending redraw requests. Returns 0 when it drew everything (or had nothing
// to draw), 1 when it gave up while transforming its vertices, and k + 2 when
// it gave up right after facet k. DrawThread only.
int drawSolid(const RasterTarget& target, Solid& solid, int budget, const Settings& options,
              const Vec3f& light);

// The colour word an edge level maps to through the ramp of colour slot
// `slot`: first + level * count / 256 within 0..255, or the level itself for
// a slot without a ramp.
std::uint32_t rampColour(int level, int slot);

}  // namespace prismet
