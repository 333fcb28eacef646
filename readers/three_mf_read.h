// The 3MF reader: every triangle the package's build places, with the
// transforms of build items and components applied.
#pragma once

#include <string>

#include "model/load_problem.h"
#include "model/solid.h"
#include "readers/model_source.h"

namespace prismet {

// Components may nest this deep below a build item.
inline constexpr int kMaxComponentDepth = 64;
// The most triangles a build may place into one Solid (16 bytes each).
inline constexpr unsigned long long kMaxPlacedTriangles = 1ull << 26;

// Reads the package at `path`. Triangles of objects of type "support" or
// "solidsupport" (or placed by one) go into `support` when it is given and
// the build also places other triangles; otherwise everything goes into
// `model`. Vertices are each placed mesh's own, once per placement; the
// model's unit goes into Solid::unit. Status ok, or else cannotOpen,
// cannotRead, refused or noMemory with the problem, which names the path; on failure both
// Solids stay empty.
LoadResult readThreeMf(const std::string& path, Solid* model, Solid* support = nullptr);
LoadResult readThreeMf(const ModelSource& source, Solid* model, Solid* support = nullptr);

}  // namespace prismet
