// Per-direction shading: the brightness of a view-space direction under the
// light, and the shade rows of colour slots 0..7 for the current view.
#pragma once

#include "model/solid.h"
#include "render/light_level.h"
#include "render/screen_transform.h"
#include "render/shade_table.h"

namespace prismet {

inline constexpr int kShadedSlotCount = 8;  // slots with a base colour

// Brightness level of the view-space direction n under `light`: 0 and
// up, 255 full colour, larger values saturate (capped where every colour is
// saturated anyway). Light from behind fades from 14 to 2; light from the
// front adds lampBrightness * d, and with `enhanced` (Lambert Enhanced) a
// highlight 0.6 Rz^4 from the reflected light. The lamp's arithmetic
// (render/light_level.h), as smooth shading uses it too.
int shadeIntensity(const Vec3f& n, int lampBrightness, bool enhanced, const Vec3f& light);

// Fills slots 0..7 of `shades` for every table direction from the rotation's
// cosines: a facing direction gets its base colour scaled by its level; one
// facing away gets the complement of its opposite direction's value (negative
// when that one faces the viewer). Runs with the view transform.
void buildShadeRows(ShadeTable& shades, const ViewRotation& rotation, int lampBrightness, bool enhanced,
                    const Vec3f& light);

}  // namespace prismet
