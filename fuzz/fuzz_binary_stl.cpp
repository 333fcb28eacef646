// Fuzzes the binary STL reader: any bytes as a .stl file, read into a Solid
// whose every corner must address one of its vertices, and read again into
// the same Solid.
#include "fuzz/fuzz_support.h"
#include "model/solid.h"
#include "readers/stl_read.h"

namespace {

prismet::fuzz::FuzzWorkspace workspace;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prismet;
    const std::string path = workspace.write("model.stl", data, size);
    Solid solid;
    const LoadResult result = readBinaryStl(path, &solid);
    fuzz::check(result.status == LoadStatus::ok || !solid.hasArrays(),
                "a failed read leaves the Solid empty");
    fuzz::check(result.status == LoadStatus::ok || result.problem.has_value(), "a failed read says why");
    const std::size_t records = size < kStlPrefixSize ? 0 : (size - kStlPrefixSize) / sizeof(StlFacetRecord);
    fuzz::check(static_cast<std::size_t>(solid.facetCount) <= records, "no more facets than records");
    fuzz::check(solid.vertexCount <= 3 * solid.facetCount, "no more vertices than corners");
    fuzz::checkCornersInRange(solid);
    fuzz::checkSameLoad(solid, result, [&](Solid& again) { return readBinaryStl(path, &again); });
    workspace.clearMessages();
    return 0;
}
