// Load dispatch: picks the slot and the reader, then prepares and counts the Solid.
#include "readers/load_model.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "model/prepare_solid.h"
#include "model/solid_table.h"
#include "platform/translation.h"
#include "readers/ascii_stl.h"
#include "readers/stl_read.h"
#include "readers/three_mf_read.h"
#include "readers/vertex_face_text.h"
#include "readers/wavefront_obj.h"

namespace prismet {

namespace {

// Loads a model file into the slot whose number is the current count of Solids, with the reader
// chosen from the extension and, where that does not settle it, from the content. The reader and
// the main preparation work on the slot before the lock is taken; the view's totals, current Solid
// and count then change together under it. A 3MF package may also yield a support Solid, which
// follows the model into slot 1.
std::string upperExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // toupper is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext;
}

bool hasObjExtension(const std::string& path) { return upperExtension(path) == ".OBJ"; }

// Slot 0 and the support's slot 1 are filled and counted as two loads.
void includeSupport(ViewState& view, Solid& support, int slot) {
    prepareSolid(support, kPrepareModel);
    // Sets the count to 1 before the support is included, as it would stand after a separate load
    // of the model; the caller stores the final 2.
    storeSolidCount(view, slot);
    includeSolid(view, support);
}

}  // namespace

ModelFormat modelFormatOf(const std::string& path) {
    if (hasObjExtension(path)) return isWavefrontObj(path) ? ModelFormat::wavefront : ModelFormat::text;
    if (upperExtension(path) == ".3MF") return ModelFormat::threeMf;
    return isAsciiStl(path) != 0 ? ModelFormat::ascii : ModelFormat::binary;
}

LoadResult loadModel(SolidStore store, const std::string& path) {
    store.table.loadingFlag = 1;
    const int slot = loadSolidCount(store.view);
    if (slot >= kSolidSlots) {
        return refusedBecause(
            kErrOpen, 2, path,
            formatText(translate("LoadProblem", "the viewer already holds %1 models, the most it can"),
                       {countText(kSolidSlots)}));
    }
    Solid& solid = store.table.solids[static_cast<std::size_t>(slot)];
    // A slot at or past the count can still hold an earlier model, and the readers start from an
    // empty Solid.
    if (solid.facetCount != 0 || solid.hasArrays()) release(solid);

    LoadResult result;
    Solid support;
    switch (modelFormatOf(path)) {
        case ModelFormat::text:
            result = readVertexFaceText(path, &solid);
            break;
        case ModelFormat::wavefront:
            result = readWavefrontObj(path, &solid);
            break;
        case ModelFormat::ascii:
            result = readAsciiStl(path, &solid);
            break;
        case ModelFormat::binary:
            result = readBinaryStl(path, &solid);
            break;
        case ModelFormat::threeMf:
            // Any slot but 0 passes null, so a separate support comes only with the first model.
            result = readThreeMf(path, &solid, slot == 0 ? &support : nullptr);
            break;
    }
    Solid* supportSlot = nullptr;
    // Arrays here mean the reader split off a support, which implies slot is 0 and the target is
    // slot 1.
    if (support.hasArrays()) {
        supportSlot = &store.table.solids[static_cast<std::size_t>(slot) + 1];
        release(*supportSlot);
        *supportSlot = std::move(support);
    }

    prepareSolid(solid, kPrepareModel);
    {
        const std::lock_guard lock(store.lock);
        includeSolid(store.view, solid);
        if (supportSlot != nullptr) includeSupport(store.view, *supportSlot, slot + 1);
        store.view.currentSolid = slot;
        store.table.loadingFlag = 0;
        // One load advances the count by one or two: slot 0 with a support gives 2, slot 3 gives
        // 4.
        storeSolidCount(store.view, supportSlot != nullptr ? slot + 2 : slot + 1);
    }
    return result;
}

}  // namespace prismet
