// Turning a newly opened model to its first view.
#include "app/first_view.h"

#include <mutex>

#include "scene/framing.h"
#include "scene/standard_views.h"

namespace prismet {

namespace {
constexpr int kIzoCommand = 317;  // View > Standard > Izo
}  // namespace

ViewAngles showOpenedModel(Scene& scene, bool openInLastView, UpAxis up) {
    const std::lock_guard lock(scene.mutex);
    if (scene.framing.mode == Framing::centre && !openInLastView) {
        if (const StandardView* izo = standardViewByCommand(kIzoCommand))
            applyStandardView(*izo, scene.angles, up);
    }
    requestCentreFit(scene.framing, scene.view);
    return scene.angles;
}

}  // namespace prismet
