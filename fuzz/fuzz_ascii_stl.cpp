// Fuzzes ASCII STL: detection, conversion to a binary file, and the whole
// load of the text as a .stl model through loadModel.
#include "fuzz/fuzz_support.h"
#include "readers/ascii_stl.h"
#include "readers/load_model.h"
#include "scene/scene.h"

namespace {

prismet::fuzz::FuzzWorkspace workspace;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prismet;
    const std::string path = workspace.write("model.stl", data, size);
    const int detected = isAsciiStl(path);
    fuzz::check(detected == 0 || detected == 1, "an existing file is ASCII or not");
    const LoadResult converted = convertAsciiStl(path, workspace.path("converted.stl"));
    fuzz::check(converted.status == 0 || converted.problem.has_value(), "a refused conversion says why");
    Scene scene;
    const LoadResult loaded = loadModel(scene.store(), path);
    fuzz::check(loaded.status == 0 || loaded.problem.has_value(), "a refused file says why");
    const Solid& solid = scene.table.solids[0];
    fuzz::check(solid.facetCount <= static_cast<int>(size / 6), "no more facets than the text holds");
    fuzz::checkCornersInRange(solid);
    workspace.clearMessages();
    return 0;
}
