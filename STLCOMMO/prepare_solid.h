// Per-Solid preparation after a load: facet flags and bounding boxes.
#pragma once

#include "STLCOMMO/solid.h"

namespace prismet {

inline constexpr int kPrepareViewExtents = 1;  // bit 0: view-space extents
inline constexpr int kPrepareFlagsOnly = 2;    // bit 1: facet flags
inline constexpr int kPrepareModel = 0;        // flags and model-space bounds

// Returns 1 when the Solid has no vertices (nothing done), else 0. View mode
// rebuilds the view transform without the window mapping and puts the box of
// the turned vertices into extentMin/extentMax, leaving boundsMin/boundsMax;
// it runs on the main thread and must not overlap a drawing pass (see
// scene/view_transform.h).
int prepareSolid(Solid& solid, int mode);

}  // namespace prismet
