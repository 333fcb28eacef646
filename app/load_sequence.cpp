// The body of a load, shared by the viewer's load thread and prismet-render.
#include "app/load_sequence.h"

#include "STLCOMMO/load_model.h"
#include "STLCOMMO/solid_table.h"
#include "app/error_report.h"
#include "scene/frame_driver.h"

namespace prismet {

inline constexpr int kSupportRenderVariant = 2;

int performLoad(const std::string& path) {
    solidTable.loadingFlag = 1;
    // One box per load: the reader's own problem, or the path when the
    // reader had nothing to say (a full table).
    const LoadResult result = loadModel(path);
    if (result.problem) {
        reportError(result.problem->code, result.status, result.problem->text);
    } else if (result.status != 0) {
        reportError(kErrOpen, result.status, path);
    }
    {
        // loadModel has cleared loadingFlag, so a pass may already draw the
        // new Solids: change the support's style between passes only.
        const std::lock_guard pass(drawPassMutex);
        const std::lock_guard lock(viewStateMutex);
        viewState.currentSolid = 0;
        if (loadSolidCount() == 2) solidTable.solids[1].renderVariant = kSupportRenderVariant;
    }
    solidTable.loadingFlag = 0;
    return result.status;
}

}  // namespace prismet
