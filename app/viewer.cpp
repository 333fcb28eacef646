// Handing the settings block's drawing options to the scene.
#include "app/viewer.h"

#include <mutex>

namespace prismet {

void publishOptions(Viewer& viewer) {
    RenderOptions options = renderOptionsFrom(viewer.settings);
    options.markProblems = viewer.markProblems;
    const std::lock_guard lock(viewer.scene.mutex);
    viewer.scene.options = options;
}

}  // namespace prismet
