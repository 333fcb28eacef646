// Fuzzes the start-up load of the settings file. The first byte picks the
// file: even, the rest of the input as it stands; odd, the rest laid over a
// default block after its version, so the values themselves get fuzzed.
#include <algorithm>
#include <cstring>

#include "app/viewer.h"
#include "fuzz/fuzz_support.h"

namespace {

prismet::fuzz::FuzzWorkspace workspace;

std::vector<std::uint8_t> blockOf(const std::uint8_t* data, std::size_t size) {
    using namespace prismet;
    if (size == 0) return {};
    if ((data[0] & 1) == 0) return {data + 1, data + size};
    std::vector<std::uint8_t> block(kSettingsSize);
    std::memcpy(block.data(), &kDefaultSettings, kSettingsSize);
    std::copy_n(data + 1, std::min(size - 1, kSettingsSize - kVersionSize), block.begin() + kVersionSize);
    return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prismet;
    const std::vector<std::uint8_t> block = blockOf(data, size);
    const std::string path = workspace.write("prismet.CFG", block.data(), block.size());
    Viewer viewer;
    Scene& scene = viewer.scene;
    const SettingsLoad load = loadSettings(path, viewer.settings, scene.view, scene.angles);
    settingsLoadMessage(path, load);
    fuzz::check(viewer.settings.boxFlag == 0, "boxFlag is cleared on every start");
    fuzz::check(scene.view.solidCount == 0 && scene.view.currentSolid == 0, "no Solid comes from the file");
    if (load.result == 0) {
        // A loaded block survives a second check unchanged: corrections are final.
        const std::string again = workspace.path("again.CFG");
        saveSettings(again, viewer.settings, scene.view, scene.angles);
        Viewer fresh;
        const SettingsLoad second = loadSettings(again, fresh.settings, fresh.scene.view, fresh.scene.angles);
        fuzz::check(second.result == 0 && second.correctedFields.empty(), "corrected values stay in range");
    }
    return 0;
}
