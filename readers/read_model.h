// readModel: the format of a model file, decided from its name and first
// bytes, and the reader for it, all on one open file.
#pragma once

#include <string>

#include "model/load_problem.h"
#include "model/model_format.h"
#include "model/solid.h"
#include "readers/model_source.h"

namespace prismet {

// The reader the load dispatch picks for a file: for .OBJ (any case) the
// content decides between the 0-based text list and Wavefront, .3MF (any
// case) is a 3MF package, otherwise the content decides between ASCII and
// binary STL.
ModelFormat modelFormatOf(const std::string& path);
ModelFormat modelFormatOf(const ModelSource& source);

// Reads the source with the reader its format calls for into an empty Solid;
// a 3MF package's support objects go to `support` when it is not null. The
// reader's status and problem. The Solids record the format, even when the
// read failed; shows nothing itself.
LoadResult readModel(const ModelSource& source, Solid* solid, Solid* support);

}  // namespace prismet
