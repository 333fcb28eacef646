// The recent list, the watched files and the note after a load.
#include "app/files_after_load.h"

#include <filesystem>

#include "model/solid.h"

namespace prismet {

FilesAfterLoad filesAfterLoad(const FinishedLoad& load) {
    FilesAfterLoad files;
    if (!load.support) {
        // The models the title named were discarded for this one, which did
        // not load: the empty view belongs to no file.
        files.titleWithoutModel = load.failed && load.modelEmpty;
        if (load.solidCount == 0) {
            files.watch.emplace();
            return files;
        }
        // A file that did not read (its slot may still count) stays off the
        // list, and so does one only browsed past.
        if (!load.browsed && !load.failed) files.recent = RecentModel{load.model, {}};
        files.watch = std::vector<std::string>{load.model};
        if (!load.reloading) {
            files.note = FileNote::readerNotes;
        } else {
            files.note = load.reloadAsked ? FileNote::readAgain : FileNote::changedOnDisk;
        }
        return files;
    }
    // A support that did not arrive leaves the model's files as they were.
    if (load.solidCount < 2) return files;
    if (!load.notes.empty()) files.note = FileNote::readerNotes;
    if (!load.failed) {
        files.browsingEnds = true;
        files.recent = RecentModel{load.model, load.loaded};
    }
    files.watch = std::vector<std::string>{load.model, load.loaded};
    return files;
}

std::string readerNoteText(const Solid& solid) {
    if (solid.warnings.empty()) return {};
    std::string text = std::filesystem::path(solid.sourcePath).filename().string() + ": ";
    for (std::size_t i = 0; i < solid.warnings.size(); ++i) {
        if (i > 0) text += "; ";
        text += solid.warnings[i];
    }
    return text;
}

}  // namespace prismet
