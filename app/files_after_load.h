// What a finished load changes in the viewer's files: the recent list, the
// files watched for reload, the title and the file note. The front end
// gathers the facts of the load and carries out the answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/recent_models.h"

namespace prismet {

struct Solid;

struct FinishedLoad {
    bool support = false;      // the load filled the support slot
    bool failed = false;       // the file did not read without error
    int solidCount = 0;        // the Solids in the scene after the load
    bool modelEmpty = false;   // there is no model, or it has no facet
    bool browsed = false;      // the model was passed to by PageDown or PageUp
    bool reloading = false;    // the load reads the watched files again
    bool reloadAsked = false;  // File › Reload asked for it, not a change on disk
    std::string model{};       // the model's absolute path
    std::string loaded{};      // the absolute path of the file this load read
    std::string notes{};       // readerNoteText of the Solid the load filled
};

enum class FileNote {
    unchanged,      // the note stays as it was
    readerNotes,    // FinishedLoad::notes (empty clears the note)
    readAgain,      // the model was read again on File › Reload
    changedOnDisk,  // the model changed on disk and was read again
};

struct FilesAfterLoad {
    // The models the title named are gone and the new one did not load.
    bool titleWithoutModel = false;
    std::optional<RecentModel> recent;              // put first on the recent list
    std::optional<std::vector<std::string>> watch;  // the files to watch from now on
    // A support was added: the model counts as opened by the user from now on.
    bool browsingEnds = false;
    FileNote note = FileNote::unchanged;
};

FilesAfterLoad filesAfterLoad(const FinishedLoad& load);

// What the reader noted about a Solid (an extension it does not read), after
// its file's name: "a.3mf: note; note". Empty when it noted nothing.
std::string readerNoteText(const Solid& solid);

}  // namespace prismet
