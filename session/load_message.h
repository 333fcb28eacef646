// What a load's message box says: the file it is about and the cause in
// words, with the classic numbered text kept for its detail line.
#pragma once

#include <string>
#include <string_view>

#include "model/load_problem.h"

namespace prismet {

// How a message names its file: as the program was given it (prismet-render
// names what was typed) or by its name alone (the viewer, whose title does the
// same; the detail line keeps the whole path).
enum class FileNaming { asGiven, byName };

// "Cannot read NAME: CAUSE" for a load that failed (status not ok), "Only part
// of NAME could be read: CAUSE" for one that kept a partial model. NAME is the
// problem's file, or `path` when the reader named none; without a cause the
// failure is "Cannot read NAME".
std::string loadMessageWords(const LoadProblem* problem, LoadStatus status, std::string_view path,
                             FileNaming naming);

// Shows the one box a load of `path` has to show, if any: the reader's
// problem, or on a failure without one the open error with the path.
void reportLoadResult(const LoadResult& result, std::string_view path, FileNaming naming);

}  // namespace prismet
