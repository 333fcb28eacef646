// Preparing and freeing the shared data of a viewer run.
#include "app/viewer_lifecycle.h"

#include "STLCOMMO/normal_table.h"
#include "STLCOMMO/solid_table.h"
#include "app/viewer.h"

namespace prismet {

inline constexpr int kNormalResolution = 32;

SettingsLoad prepareSharedData(Viewer& viewer, const std::string& settingsPath) {
    Scene& scene = viewer.scene;
    SettingsLoad load = loadSettings(settingsPath, viewer.settings, scene.view, scene.angles);
    publishOptions(viewer);
    buildNormalTable(kNormalResolution);
    return load;
}

void releaseSharedData(Viewer& viewer) {
    freeNormalTable();
    releaseAllSolids(viewer.scene.table, viewer.scene.view);
}

}  // namespace prismet
