// Solids out of a load and into a Scene. The table holds its Solids by value,
// filled in place, so a load runs in a table of its own and hands its Solids
// out whole, and every scene drawn gets its own copy of each Solid: memory
// and time for one copy of every mesh per Renderer::setScene.
#include "api/scene_bridge.h"

#include <algorithm>
#include <mutex>

#include "model/solid_table.h"
#include "readers/load_model.h"

namespace prismet {

namespace {

template <typename T>
std::unique_ptr<T[]> copyArray(const std::unique_ptr<T[]>& from, int count) {
    if (from == nullptr) return nullptr;
    // The arrays have one spare element beyond their count.
    const auto size = static_cast<std::size_t>(count) + 1;
    auto to = std::make_unique_for_overwrite<T[]>(size);
    std::copy_n(from.get(), size, to.get());
    return to;
}

Solid copySolid(const Solid& from) {
    Solid to;
    to.vertexCount = from.vertexCount;
    to.vertices = copyArray(from.vertices, from.vertexCount);
    to.facetCount = from.facetCount;
    to.facets = copyArray(from.facets, from.facetCount);
    to.sourcePath = from.sourcePath;
    to.header = from.header;
    to.format = from.format;
    to.unit = from.unit;
    to.warnings = from.warnings;
    to.beamCount = from.beamCount;
    to.beamFacetCount = from.beamFacetCount;
    to.colourRole = from.colourRole;
    to.renderVariant = from.renderVariant;
    to.boundsMin = from.boundsMin;
    to.boundsMax = from.boundsMax;
    to.shading = from.shading;
    return to;
}

std::shared_ptr<const Solid> takeSolid(Solid& slot) { return std::make_shared<const Solid>(std::move(slot)); }

}  // namespace

LoadedSolids loadSolids(const std::string& path, bool separateSupport) {
    auto scene = std::make_unique<Scene>();
    // A table that already counts one model loads into its second slot.
    if (!separateSupport) storeSolidCount(scene->view, 1);
    const int slot = scene->solidCount();
    LoadedSolids loaded;
    loaded.result = loadModel(scene->store(), path);
    Solid& model = scene->solid(slot);
    loaded.format = model.format;
    loaded.model = takeSolid(model);
    if (scene->solidCount() == slot + 2) loaded.support = takeSolid(scene->solid(slot + 1));
    return loaded;
}

void placeSolids(Scene& scene, const std::vector<std::shared_ptr<const Solid>>& solids) {
    const int count = static_cast<int>(std::min(solids.size(), static_cast<std::size_t>(kSolidSlots)));
    for (int i = 0; i < count; ++i) {
        const Solid* from = solids[static_cast<std::size_t>(i)].get();
        Solid& slot = scene.solid(i);
        slot = from != nullptr ? copySolid(*from) : Solid{};
        const std::lock_guard lock(scene.mutex);
        includeSolid(scene.view, slot);
        storeSolidCount(scene.view, i + 1);
    }
    const std::lock_guard lock(scene.mutex);
    scene.view.currentSolid = 0;
    if (count >= 2) scene.solid(1).renderVariant = kSupportVariant;
}

long long sceneFacetCount(Scene& scene) {
    long long total = 0;
    for (int i = 0; i < scene.solidCount(); ++i) total += scene.solid(i).facetCount;
    return total;
}

}  // namespace prismet
