// Preparing and freeing the shared data of a viewer run.
#include "app/viewer_lifecycle.h"

#include <mutex>

#include "STLCOMMO/normal_table.h"
#include "STLCOMMO/solid_table.h"
#include "scene/frame_driver.h"
#include "scene/light.h"

namespace prismet {

inline constexpr int kNormalResolution = 32;

SettingsLoad prepareSharedData(const std::string& settingsPath) {
    SettingsLoad load = loadSettings(settingsPath);
    {
        const std::lock_guard lock(viewStateMutex);
        setLightDirection(kLightUpperRight);
    }
    buildNormalTable(kNormalResolution);
    return load;
}

void releaseSharedData() {
    frameBuffers().release();
    freeNormalTable();
    releaseAllSolids();
}

}  // namespace prismet
