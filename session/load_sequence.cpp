// The body of a load, shared by the viewer's load thread and prismet-render.
#include "session/load_sequence.h"

#include <mutex>

#include "model/solid_table.h"
#include "readers/load_model.h"
#include "scene/scene.h"

namespace prismet {

LoadStatus performLoad(Scene& scene, const std::string& path, FileNaming naming) {
    ReadForSlot read = readForNextSlot(scene.store(), path);
    {
        // The Solids, the count, the current slot and the support's style
        // change in one hold of the lock, so every frame sees all or none.
        const std::lock_guard lock(scene.mutex);
        if (!read.solids.empty()) handOverSolids(scene.table, scene.view, read.slot, read.solids);
        scene.view.currentSolid = 0;
        if (scene.view.solidCount == 2) scene.table.entries[1].renderVariant = kSupportVariant;
    }
    // One box per load: the reader's own problem, or the path when the
    // reader had nothing to say (a full table).
    reportLoadResult(read.result, path, naming);
    return read.result.status;
}

}  // namespace prismet
