// Fuzzes the 3MF reader through loadModel. The first byte picks the input's
// shape: odd, the rest is the whole archive (zip and inflate paths); even,
// the rest is the start part's XML, with an optional second model part after
// a line "====", packed as stored entries with true CRCs so that mutations
// reach the XML and the placement instead of failing the zip's checks. A
// second load of each package must give the same model.
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "readers/load_model.h"
#include "scene/scene.h"
#include "tests/readers/three_mf_fixture.h"

namespace {

prismet::fuzz::FuzzWorkspace workspace;

std::string packageOf(std::string_view text) {
    using prismet::testing::ZipEntry;
    constexpr std::string_view kSeparator = "\n====\n";
    const std::size_t at = text.find(kSeparator);
    std::vector<ZipEntry> entries = {{"_rels/.rels", prismet::testing::relsXml(), false},
                                     {"3D/3dmodel.model", std::string(text.substr(0, at)), false}};
    if (at != std::string_view::npos) {
        entries.push_back({"3D/other.model", std::string(text.substr(at + kSeparator.size())), false});
    }
    return prismet::testing::zipBytes(entries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prismet;
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string bytes = (data[0] & 1) != 0 ? std::string(rest) : packageOf(rest);
    const std::string path =
        workspace.write("model.3mf", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    Scene scene;
    const LoadResult loaded = loadModel(scene.store(), path);
    const bool read = loaded.status == LoadStatus::ok;
    fuzz::check(read || loaded.problem.has_value(), "a refused package says why");
    const int count = scene.solidCount();
    fuzz::check(count == 1 || (count == 2 && read), "a package fills one slot, or two when it loads");
    for (int slot = 0; slot < count; ++slot) {
        const std::shared_ptr<const Solid> loadedSolid = scene.solidAt(slot);
        const Solid& solid = *loadedSolid;
        fuzz::check(read || solid.facetCount == 0, "a refused package leaves the Solid empty");
        fuzz::check(count == 1 || solid.facetCount > 0, "a split package has triangles on both sides");
        fuzz::checkCornersInRange(solid);
    }
    fuzz::checkSameLoad(scene, loaded, [&](Scene& again) { return loadModel(again.store(), path); });
    workspace.clearMessages();
    return 0;
}
