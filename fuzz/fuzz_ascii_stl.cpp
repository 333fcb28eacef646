// Fuzzes ASCII STL: detection, conversion to a binary file, the straight
// load of the text against reading the converted file, and the whole load
// of the text as a .stl model through loadModel, twice to the same model.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "readers/ascii_stl.h"
#include "readers/ascii_stl_convert.h"
#include "readers/ascii_stl_weld.h"
#include "readers/load_model.h"
#include "readers/stl_read.h"
#include "scene/scene.h"

namespace {

// Sends one input through several readers and stops at nothing less than equal results between
// them. The text is written to a file first, and the converted file must exist before the direct
// loads can be compared with it. Those comparisons run only for text detected as ASCII, while the
// final load through loadModel runs for any input. The workspace outlives a single run, and each
// run uses the same file names in it.
prismet::fuzz::FuzzWorkspace workspace;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prismet;
    const std::string path = workspace.write("model.stl", data, size);
    const AsciiStlCheck detected = isAsciiStl(path);
    fuzz::check(detected != AsciiStlCheck::cannotOpen, "an existing file is ASCII or not");
    const LoadResult converted = convertAsciiStl(ModelSource(path), workspace.path("converted.stl"));
    fuzz::check(converted.status == LoadStatus::ok || converted.problem.has_value(),
                "a refused conversion says why");
    const std::string byWordsPath = workspace.path("by_words.stl");
    const LoadResult byWords = convertAsciiStlInto(
        ModelSource(path),
        [&] {
            return ConvertTarget{std::fopen(byWordsPath.c_str(), "wb"), byWordsPath};
        },
        FacetReading::wordByWord);
    // Status and problem must agree even for refused text; the output files are compared only
    // after a successful conversion.
    fuzz::check(byWords.status == converted.status && byWords.problem == converted.problem &&
                    (converted.status != LoadStatus::ok ||
                     fuzz::readFile(byWordsPath) == fuzz::readFile(workspace.path("converted.stl"))),
                "plain facets read straight convert as words read one by one do");
    if (detected == AsciiStlCheck::ascii) {
        Solid viaFile;
        LoadResult want = converted;
        // After a refused conversion `want` stays that refusal and viaFile stays as constructed,
        // so the direct load must refuse with the same problem and have the same counts.
        if (converted.status == LoadStatus::ok)
            want = after(converted.problem, readBinaryStl(workspace.path("converted.stl"), &viaFile));
        // As loaded, and split in two halves parsed side by side.
        for (const bool split : {false, true}) {
            Solid straight;
            const LoadResult read = split ? weldAsciiStl(path, straight, 1) : readAsciiStl(path, &straight);
            fuzz::check(read.status == want.status && read.problem == want.problem,
                        "the straight load says what converting and reading says");
            fuzz::check(
                straight.facetCount == viaFile.facetCount && straight.vertexCount == viaFile.vertexCount,
                "the straight load has the converted file's counts");
            // With no facets the arrays are not touched. Otherwise the counts compared just before
            // let one length serve both sides. Comparing bytes also tells -0.0 from 0.0 and
            // accepts identical NaNs, which comparing floats would not.
            const bool sameBits =
                straight.facetCount == 0 || (std::memcmp(straight.vertices.get(), viaFile.vertices.get(),
                                                         sizeof(Vec3f) * straight.vertexCount) == 0 &&
                                             std::memcmp(straight.facets.get(), viaFile.facets.get(),
                                                         sizeof(Facet) * straight.facetCount) == 0);
            fuzz::check(sameBits, "the straight load welds as the converted file does");
        }
    }
    Scene scene;
    const LoadResult loaded = loadModel(scene.store(), path);
    fuzz::check(loaded.status == LoadStatus::ok || loaded.problem.has_value(), "a refused file says why");
    // Holding the shared pointer keeps the Solid alive for the reference below.
    const std::shared_ptr<const Solid> loadedSolid = scene.solidAt(0);
    const Solid& solid = *loadedSolid;
    // The division rounds down: 600 bytes allow at most 100 facets, and fewer than 6 bytes allow
    // none.
    fuzz::check(solid.facetCount <= static_cast<int>(size / 6), "no more facets than the text holds");
    fuzz::checkCornersInRange(solid);
    fuzz::checkSameLoad(scene, loaded, [&](Scene& again) { return loadModel(again.store(), path); });
    workspace.clearMessages();
    return 0;
}
