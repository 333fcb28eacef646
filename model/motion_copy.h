// A coarse copy of a large Solid, drawn whole while the view moves.
#pragma once

#include <cstdint>
#include <memory>

#include "model/solid.h"

namespace prismet {

// Frames drawn while the user turns a model take no longer than this many
// facets at the machine's measured rate.
inline constexpr double kMotionFrameSeconds = 1.0 / 60.0;
// The share of a frame's facets at the exact model's rate that its copy
// gets: the copy's facets are larger, so each costs more to fill, and a
// frame also clears, transfers and turns the copy's vertices.
inline constexpr double kMotionCopyShare = 0.4;
// Below this many facets a model is drawn exact even in motion: a copy
// would be no faster to draw than the frame's fixed costs.
inline constexpr std::uint32_t kMinMotionCopyFacets = 20000;

// The facet count a copy needs so that one frame of it takes at most
// kMotionFrameSeconds: kMotionCopyShare of what `facetsPerSecond` (the
// drawing rate of the exact frames) draws in that time; 0 when the model
// already draws that fast and needs no copy.
std::uint32_t motionCopyFacets(std::uint64_t modelFacets, double facetsPerSecond);

// How a copy is made. Clustering the vertices on a grid (meshoptimizer's
// sloppy simplifier) takes 0.3 s for 5M facets but folds some facets over,
// which shows as specks and hairlines; collapsing edges one by one while the
// surface stays whole (its simplifier) is clean but about ten times slower.
enum class CopyMethod { clustered, collapsed };

// A Solid of at most about `targetFacets` facets that keeps the model's
// shape, made by `method`. Each facet's normal is the mean of the model's
// own normals at its corners (a facet without area is left out), and the
// bounds are the model's, so that framing does not move between the copy
// and the exact picture. The header, unit, format and warnings are the
// model's. Null when the model has no more facets than asked for (it is its
// own motion copy), or no memory is left for the copy (a copy is only ever
// an aid: the exact picture still draws).
std::unique_ptr<Solid> makeMotionCopy(const Solid& model, std::uint32_t targetFacets,
                                      CopyMethod method = CopyMethod::collapsed);

}  // namespace prismet
