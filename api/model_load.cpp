// Reading a model file into public Models, its problem put in words.
#include "api/model_access.h"
#include "api/scene_bridge.h"
#include "prismet/model.h"
#include "session/load_message.h"

namespace prismet {

namespace {

FileFormat publicFormat(ModelFormat format) {
    switch (format) {
        case ModelFormat::binary:
            return FileFormat::binaryStl;
        case ModelFormat::ascii:
            return FileFormat::asciiStl;
        case ModelFormat::text:
            return FileFormat::vertexList;
        case ModelFormat::wavefront:
            return FileFormat::wavefront;
        case ModelFormat::threeMf:
            return FileFormat::threeMf;
    }
    return FileFormat::binaryStl;
}

// The problem as the one box of the load would show it: the reader's own,
// or for a failure without one the file that could not be read.
std::optional<FileProblem> problemOf(const LoadResult& result, const std::string& path) {
    const LoadProblem* problem = result.problem ? &*result.problem : nullptr;
    if (problem == nullptr && result.status == LoadStatus::ok) return std::nullopt;
    FileProblem shown;
    shown.message = loadMessageWords(problem, result.status, path, FileNaming::asGiven);
    shown.path = problem != nullptr && !problem->file.empty() ? problem->file : path;
    if (problem != nullptr) shown.cause = !problem->cause.empty() ? problem->cause : problem->text;
    return shown;
}

}  // namespace

ModelFile loadModelFile(const std::string& path, const LoadOptions& options) {
    LoadedSolids loaded = loadSolids(path, options.separateSupport);
    ModelFile file;
    file.path = path;
    file.format = publicFormat(loaded.format);
    file.loaded = loaded.result.status == LoadStatus::ok;
    file.model = ModelAccess::wrap(std::move(loaded.model));
    if (loaded.support) file.support = ModelAccess::wrap(std::move(loaded.support));
    file.problem = problemOf(loaded.result, path);
    return file;
}

}  // namespace prismet
