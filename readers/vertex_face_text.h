// The .OBJ text list: vertex lines "v x y z" and facet lines "f i0 i1 i2"
// with 0-based indices, read into a Solid without welding.
#pragma once

#include <string>

#include "model/load_problem.h"
#include "model/solid.h"
#include "readers/model_source.h"

namespace prismet {

// Status ok on success, cannotOpen, cannotRead when it is no regular file,
// refused (a line the format cannot read, or an index outside the vertices),
// noMemory; the Solid stays empty on every failure.
LoadResult readVertexFaceText(const std::string& path, Solid* solid);
// The same from a source already open: both passes read that one open file.
LoadResult readVertexFaceText(const ModelSource& source, Solid* solid);

}  // namespace prismet
