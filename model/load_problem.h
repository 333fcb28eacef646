// What a read or a load has to tell the user: its status and at most one
// message, which the caller shows. The model store shows nothing itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// Every load message names its cause the same way: the text it has always
// had (usually the path), a colon and the cause in words, e.g.
// "/m/a.stl: the facet count in the header is negative".
std::string withCause(std::string_view text, std::string_view cause);

// refused() with the text withCause(path, cause).
LoadResult refusedBecause(int code, int status, std::string_view path, std::string_view cause);

// A cause found on one line of a text file: "line 31: " and the cause.
std::string atLine(long long line, std::string_view cause);

// Out of memory (code 0x40), with the path and the cause.
LoadResult refusedNoMemory(std::string_view path, int status);

// A count as people read it, with thousands separators: 3000 -> "3,000".
// Positions (line numbers, indices, offsets) stay plain digits, as editors
// show them.
std::string countText(std::uint64_t count);

// `later` happened after `earlier` was noted: later's status, both problems.
LoadResult after(const std::optional<LoadProblem>& earlier, LoadResult later);

}  // namespace prismet
