// loadModel: the single entry point that reads a model file into the next
// slot of the SolidTable.
#pragma once

#include <string>

#include "model/load_problem.h"
#include "model/solid_table.h"

namespace prismet {

enum class ModelFormat { binary, ascii, text, wavefront, threeMf };

// The reader the load dispatch picks for a file: for .OBJ (any case) the
// content decides between the 0-based text list and Wavefront, .3MF (any
// case) is a 3MF package, otherwise the content decides between ASCII and
// binary STL.
ModelFormat modelFormatOf(const std::string& path);

// Status 0 on success, 2 when the table is full, otherwise the reader's status and problem; a
// success may bring a note about a partial model. Shows nothing itself.
// Runs on the LoadThread, one load at a time. A 3MF package loaded into the
// empty table whose build places support objects beside others fills two
// slots, the model and then its support, as Open Support would; loaded
// anywhere else it is one Solid.
LoadResult loadModel(SolidStore store, const std::string& path);

}  // namespace prismet
