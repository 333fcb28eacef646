// The body of a load, shared by the viewer's load thread and prismet-render.
#include "session/load_sequence.h"

#include "model/solid_table.h"
#include "readers/load_model.h"
#include "scene/scene.h"

namespace prismet {

LoadStatus performLoad(Scene& scene, const std::string& path, FileNaming naming) {
    scene.table.loadingFlag = 1;
    // One box per load: the reader's own problem, or the path when the
    // reader had nothing to say (a full table).
    const LoadResult result = loadModel(scene.store(), path);
    reportLoadResult(result, path, naming);
    {
        // loadModel has cleared loadingFlag, so a pass may already draw the
        // new Solids: change the support's style between passes only.
        const std::lock_guard pass(scene.passMutex);
        const std::lock_guard lock(scene.mutex);
        scene.view.currentSolid = 0;
        if (scene.solidCount() == 2) scene.table.solids[1].renderVariant = kSupportVariant;
    }
    scene.table.loadingFlag = 0;
    return result.status;
}

}  // namespace prismet
