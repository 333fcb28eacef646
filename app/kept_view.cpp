// Keeping the zoom and pan across a reload.
#include "app/kept_view.h"

#include <mutex>

namespace prismet {

// Copies the zoom, the shown box and the pan out of the scene by value, and later writes the same
// five values back unchanged. Each direction holds scene.mutex throughout, so another holder of it
// never meets a half-restored view.
KeptView keepView(Scene& scene) {
    const std::lock_guard lock(scene.mutex);
    const SceneBounds& b = scene.view.sceneBounds;
    return {scene.view.zoomFactor, b.viewLo, b.viewHi, b.panStep, b.panOffset};
}

void restoreView(Scene& scene, const KeptView& kept) {
    const std::lock_guard lock(scene.mutex);
    SceneBounds& b = scene.view.sceneBounds;
    scene.view.zoomFactor = kept.zoomFactor;
    b.viewLo = kept.viewLo;
    b.viewHi = kept.viewHi;
    b.panStep = kept.panStep;
    b.panOffset = kept.panOffset;
}

}  // namespace prismet
