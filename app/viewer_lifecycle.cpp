// Preparing and freeing the shared data of a viewer run.
#include "app/viewer_lifecycle.h"

#include "app/viewer.h"
#include "model/solid_table.h"

namespace prismet {

SettingsLoad prepareSharedData(Viewer& viewer, const std::string& settingsPath) {
    Scene& scene = viewer.scene;
    SettingsLoad load = loadSettings(settingsPath, viewer.settings, scene.view, scene.angles);
    publishOptions(viewer);
    return load;
}

void releaseSharedData(Viewer& viewer) { releaseAllSolids(viewer.scene.table, viewer.scene.view); }

}  // namespace prismet
