// The straight load of ASCII STL text into a Solid.
#pragma once

#include <cstdint>
#include <string>

#include "model/load_problem.h"
#include "model/solid.h"
#include "readers/model_source.h"

namespace prismet {

// Texts of this size and more are parsed in two halves side by side.
inline constexpr std::uintmax_t kSplitTextBytes = std::uintmax_t{8} << 20;

// Reads the ASCII STL text at src into an empty Solid, parsing while another
// core welds (and a text of splitFrom bytes or more in two halves side by
// side): the Solid, statuses and messages of converting it and reading the
// result as binary STL, with no file in between. A syntax error after more
// than 10 facets keeps those facets, with a note.
LoadResult weldAsciiStl(const std::string& src, Solid& solid, std::uintmax_t splitFrom = kSplitTextBytes);
// The same from a source already open; both halves read that one open file.
LoadResult weldAsciiStl(const ModelSource& input, Solid& solid, std::uintmax_t splitFrom = kSplitTextBytes);

}  // namespace prismet
