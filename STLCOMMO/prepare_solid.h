// Per-Solid preparation after a load: facet flags and bounding boxes.
#pragma once

#include "STLCOMMO/solid.h"

namespace prismet {

inline constexpr int kPrepareViewExtents = 1;  // bit 0: view-space extents
inline constexpr int kPrepareFlagsOnly = 2;    // bit 1: facet flags
inline constexpr int kPrepareModel = 0;        // flags and model-space bounds

// Returns 1 when the Solid has no vertices (nothing done), else 0.
int prepareSolid(Solid& solid, int mode);

}  // namespace prismet
