// loadModel: the single entry point that reads a model file into the next
// slot of the SolidTable.
#pragma once

#include <string>

#include "model/load_problem.h"
#include "model/solid_table.h"
#include "readers/read_model.h"

namespace prismet {

// Status ok on success, tableFull when every slot is taken, otherwise the reader's status and problem; a
// success may bring a note about a partial model. Shows nothing itself. The
// file is opened once: the format is decided and the model read from there.
// Runs on the LoadThread, one load at a time. A 3MF package loaded into the
// empty table whose build places support objects beside others fills two
// slots, the model and then its support, as Open Support would; loaded
// anywhere else it is one Solid.
LoadResult loadModel(SolidStore store, const std::string& path);

}  // namespace prismet
