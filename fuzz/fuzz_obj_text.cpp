// Fuzzes the .OBJ vertex/facet list through loadModel: whatever the lines
// say, every stored corner must address one of the Solid's vertices, and a
// second load gives the same model.
#include "fuzz/fuzz_support.h"
#include "readers/load_model.h"
#include "scene/scene.h"

namespace {

prismet::fuzz::FuzzWorkspace workspace;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prismet;
    const std::string path = workspace.write("model.obj", data, size);
    Scene scene;
    const LoadResult result = loadModel(scene.store(), path);
    const std::shared_ptr<const Solid> loaded = scene.solidAt(0);
    const Solid& solid = *loaded;
    fuzz::check(result.status == LoadStatus::ok || solid.facetCount == 0,
                "a refused file leaves the Solid empty");
    fuzz::check(result.status == LoadStatus::ok || result.problem.has_value(), "a refused file says why");
    fuzz::checkCornersInRange(solid);
    fuzz::checkSameLoad(scene, result, [&](Scene& again) { return loadModel(again.store(), path); });
    workspace.clearMessages();
    return 0;
}
