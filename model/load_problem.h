// What a read or a load has to tell the user: its status and at most one
// message, which the caller shows. The model store shows nothing itself.
#pragma once

#include <optional>
#include <string>

#include "platform/message_codes.h"

namespace prismet {

// One message box: its code (platform/message_codes.h) and the text after
// the code's own text.
struct LoadProblem {
    int code = kErrNoText;
    std::string text;
    bool operator==(const LoadProblem&) const = default;
};

// status is 0 on success, otherwise the reader's error number. A failure
// usually carries its problem; a success may carry one too, as a note about
// a partial model (the facets that could be read are kept).
struct LoadResult {
    int status = 0;
    std::optional<LoadProblem> problem;

    // Adds a problem. A second one becomes a further line of the first,
    // under the first's code, so that one load never shows two boxes.
    void add(int code, const std::string& text);
};

// A result with that status and one problem: the readers' way to refuse (or
// to note) in one statement.
LoadResult refused(int code, int status, const std::string& text = {});

// `later` happened after `earlier` was noted: later's status, both problems.
LoadResult after(const std::optional<LoadProblem>& earlier, LoadResult later);

}  // namespace prismet
