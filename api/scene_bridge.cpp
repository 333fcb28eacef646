// Solids out of a load and into a Scene. The table holds shared, unchanging
// Solids, so a load hands out the ones it made and a scene shows a Model's
// own mesh, without a copy.
#include "api/scene_bridge.h"

#include <algorithm>
#include <mutex>

#include "model/solid_table.h"
#include "readers/load_model.h"

namespace prismet {

LoadedSolids loadSolids(const std::string& path, bool separateSupport) {
    auto scene = std::make_unique<Scene>();
    // A table that already counts one model loads into its second slot.
    if (!separateSupport) storeSolidCount(scene->view, 1);
    const int slot = scene->solidCount();
    LoadedSolids loaded;
    loaded.result = loadModel(scene->store(), path);
    loaded.model = scene->solidAt(slot);
    if (!loaded.model) loaded.model = std::make_shared<const Solid>();
    loaded.format = loaded.model->format;
    if (scene->solidCount() == slot + 2) loaded.support = scene->solidAt(slot + 1);
    return loaded;
}

void placeSolids(Scene& scene, const std::vector<std::shared_ptr<const Solid>>& solids) {
    const std::size_t count = std::min(solids.size(), static_cast<std::size_t>(kSolidSlots));
    std::vector<std::shared_ptr<const Solid>> shown(solids.begin(),
                                                    solids.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::shared_ptr<const Solid>& solid : shown) {
        if (!solid) solid = std::make_shared<const Solid>();
    }
    const std::lock_guard lock(scene.mutex);
    handOverSolids(scene.table, scene.view, 0, shown);
    scene.view.currentSolid = 0;
    if (count >= 2) scene.table.entries[1].renderVariant = kSupportVariant;
}

long long sceneFacetCount(Scene& scene) {
    long long total = 0;
    for (const SolidEntry& entry : scene.solids()) total += entry.solid ? entry.solid->facetCount : 0;
    return total;
}

}  // namespace prismet
