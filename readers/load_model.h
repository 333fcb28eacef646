// loadModel: the single entry point that reads a model file for the next slot
// of the SolidTable and hands the finished Solids to it whole.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/load_problem.h"
#include "model/solid_table.h"
#include "readers/read_model.h"

namespace prismet {

// What one load read and prepared, not yet in the table: the Solids for slots
// `slot`, `slot` + 1 (the model, and the support a 3MF package placed beside
// it). A failed read still brings its empty Solid, which takes its slot; a
// full table brings none.
struct ReadForSlot {
    LoadResult result;
    int slot = 0;
    std::vector<std::shared_ptr<const Solid>> solids;
};

// Reads `path` for the next slot of `store` into Solids of its own and
// prepares them, touching the table only under store.lock to take the slot
// (and to drop the Solids of the slots it and the support will reuse).
// Status ok on success, tableFull when every slot is taken, otherwise the
// reader's status and problem; a success may bring a note about a partial
// model. Shows nothing itself. The file is opened once: the format is decided
// and the model read from there. One load at a time per table. A 3MF package
// read for the empty table whose build places support objects beside others
// brings two Solids, the model and then its support, as Open Support would;
// read for any other slot it is one Solid.
ReadForSlot readForNextSlot(SolidStore store, const std::string& path);

// readForNextSlot, then its Solids handed to the table under store.lock
// (handOverSolids): currentSolid becomes the slot and solidCount covers them.
LoadResult loadModel(SolidStore store, const std::string& path);

}  // namespace prismet
