// Fuzzes the Wavefront .obj reader directly, whatever the choice between it
// and the 0-based list would say: a refused file leaves the Solid empty, and a
// loaded one has only corners that address its vertices and no more facets
// than its corner tokens allow; either way a second read gives the same.
#include "fuzz/fuzz_support.h"
#include "readers/wavefront_obj.h"

namespace {

prismet::fuzz::FuzzWorkspace workspace;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prismet;
    const std::string path = workspace.write("model.obj", data, size);
    (void)isWavefrontText({reinterpret_cast<const char*>(data), size});
    Solid solid;
    const LoadResult result = readWavefrontObj(path, &solid);
    if (result.status != LoadStatus::ok) {
        fuzz::check(result.problem.has_value(), "a refused file says why");
        fuzz::check(!solid.hasArrays() && solid.facetCount == 0 && solid.vertexCount == 0,
                    "a refused file leaves the Solid empty");
    } else {
        fuzz::check(solid.hasArrays(), "a loaded file has its arrays");
        // Every facet beyond a face's first needs a corner token and a blank.
        fuzz::check(static_cast<std::size_t>(solid.facetCount) <= size / 2, "facets bounded by the text");
        fuzz::checkCornersInRange(solid);
    }
    fuzz::checkSameLoad(solid, result, [&](Solid& again) { return readWavefrontObj(path, &again); });
    workspace.clearMessages();
    return 0;
}
