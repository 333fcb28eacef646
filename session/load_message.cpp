// Writing a load's problem for people.
#include "session/load_message.h"

#include <filesystem>

#include "platform/translation.h"
#include "session/error_report.h"

namespace prismet {

namespace {

std::string shownName(std::string_view file, FileNaming naming) {
    if (naming == FileNaming::asGiven) return std::string(file);
    const std::string name = std::filesystem::path(file).filename().string();
    return name.empty() ? std::string(file) : name;
}

}  // namespace

std::string loadMessageWords(const LoadProblem* problem, LoadStatus status, std::string_view path,
                             FileNaming naming) {
    const std::string_view file = problem != nullptr && !problem->file.empty() ? problem->file : path;
    const std::string name = shownName(file, naming);
    // A reader that gave no cause in words still said something: its text.
    std::string cause;
    if (problem != nullptr) cause = !problem->cause.empty() ? problem->cause : problem->text;
    if (status == LoadStatus::ok) {
        return formatText(translate("Messages", "Only part of %1 could be read: %2"), {name, cause});
    }
    if (cause.empty()) return formatText(translate("Messages", "Cannot read %1"), {name});
    return formatText(translate("Messages", "Cannot read %1: %2"), {name, cause});
}

void reportLoadResult(const LoadResult& result, std::string_view path, FileNaming naming) {
    // The box hands its result back unchanged and nobody reads it here; it
    // gets 0 for ok and a small positive number for the rest, as every
    // operation's result is.
    const int number = static_cast<int>(result.status);
    if (result.problem) {
        reportErrorInWords(result.problem->code, number,
                           loadMessageWords(&*result.problem, result.status, path, naming),
                           result.problem->text);
    } else if (result.status != LoadStatus::ok) {
        reportErrorInWords(kErrOpen, number, loadMessageWords(nullptr, result.status, path, naming), path);
    }
}

}  // namespace prismet
