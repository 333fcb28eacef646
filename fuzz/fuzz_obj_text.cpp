// Fuzzes the .OBJ vertex/facet list through loadModel: whatever the lines
// say, every stored corner must address one of the Solid's vertices.
#include "STLCOMMO/load_model.h"
#include "STLCOMMO/solid_table.h"
#include "fuzz/fuzz_support.h"

namespace {

prismet::fuzz::FuzzWorkspace workspace;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prismet;
    const std::string path = workspace.write("model.obj", data, size);
    releaseAllSolids();
    const LoadResult result = loadModel(path);
    const Solid& solid = solidTable.solids[0];
    fuzz::check(result.status == 0 || solid.facetCount == 0, "a refused file leaves the Solid empty");
    fuzz::check(result.status == 0 || result.problem.has_value(), "a refused file says why");
    fuzz::checkCornersInRange(solid);
    releaseAllSolids();
    workspace.clearMessages();
    return 0;
}
