// What a read or a load has to tell the user: its status and at most one
// message, which the caller shows. The model store shows nothing itself.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/message_codes.h"

namespace prismet {

// One message box: its code (platform/message_codes.h) and the text after
// the code's own text, the classic message; and the same facts for people:
// the model file it is about and what went wrong, in words without codes or
// the classic prefixes, from which the shell writes what the box says.
struct LoadProblem {
    LoadProblem() = default;
    LoadProblem(int messageCode, std::string classicText, std::string aboutFile = {},
                std::string inWords = {})
        : code(messageCode),
          text(std::move(classicText)),
          file(std::move(aboutFile)),
          cause(std::move(inWords)) {}
    LoadProblem(PlainMessage kind, std::string classicText, std::string aboutFile = {},
                std::string inWords = {})
        : LoadProblem(messageCode(kind), std::move(classicText), std::move(aboutFile), std::move(inWords)) {}

    int code = messageCode(PlainMessage::withAlarm);
    std::string text;
    std::string file;   // empty when the reader named none
    std::string cause;  // "line 4: a vertex needs three numbers"; several joined by "; "
    // The same message: file and cause are written from the facts of the text.
    bool operator==(const LoadProblem& other) const { return code == other.code && text == other.text; }
};

// A problem whose classic text is the path, a colon and the cause.
LoadProblem problemAbout(int code, std::string_view path, std::string_view cause);

// How a read or a load ended. Only ok means a model was read; the others
// say why not, whatever reader or step gave up.
enum class LoadStatus {
    ok,               // read, perhaps only in part (then with a note)
    noSolid,          // the caller gave no Solid to read into
    cannotOpen,       // the file could not be opened
    cannotRead,       // opened but not read: not a regular file, too short, a read failed
    negativeCount,    // a binary STL header whose facet count is negative
    noMemory,         // an allocation failed
    tooManyVertices,  // more distinct vertices than a corner index addresses
    refused,          // the content is not a model the reader takes
    notSolidText,     // a text STL whose first line does not start with "solid"
    noTemporary,      // the text converter could not open its temporary file
    cannotWrite,      // the text converter could not write its temporary file
    tableFull,        // every slot of the SolidTable holds a model
};

// The enumerator's name, "tableFull", for test failures and traces.
std::string_view loadStatusName(LoadStatus status);
std::ostream& operator<<(std::ostream& out, LoadStatus status);

// A failure usually carries its problem; a success may carry one too, as a
// note about a partial model (the facets that could be read are kept).
struct LoadResult {
    LoadStatus status = LoadStatus::ok;
    std::optional<LoadProblem> problem;

    // Adds a problem. A second one becomes a further line of the first,
    // under the first's code, so that one load never shows two boxes; its
    // cause joins the first's.
    void add(const LoadProblem& next);
    void add(int code, const std::string& text) { add(LoadProblem{code, text}); }
};

// A result with that status and one problem: the readers' way to refuse (or
// to note) in one statement.
LoadResult refused(int code, LoadStatus status, const std::string& text = {});
LoadResult refused(LoadStatus status, const LoadProblem& problem);

// Every load message names its cause the same way: the text it has always
// had (usually the path), a colon and the cause in words, e.g.
// "/m/a.stl: the facet count in the header is negative".
std::string withCause(std::string_view text, std::string_view cause);

// refused() with the text withCause(path, cause).
LoadResult refusedBecause(int code, LoadStatus status, std::string_view path, std::string_view cause);

// A cause found on one line of a text file: "line 31: " and the cause.
std::string atLine(long long line, std::string_view cause);

// Out of memory (code 0x40, LoadStatus::noMemory), with the path and the cause.
LoadResult refusedNoMemory(std::string_view path);

// A count as people read it, with thousands separators: 3000 -> "3,000".
// Positions (line numbers, indices, offsets) stay plain digits, as editors
// show them.
std::string countText(std::uint64_t count);

// `later` happened after `earlier` was noted: later's status, both problems.
LoadResult after(const std::optional<LoadProblem>& earlier, LoadResult later);

}  // namespace prismet
