// The straight load of ASCII STL text into a Solid.
#pragma once

#include <string>

#include "model/load_problem.h"
#include "model/solid.h"

namespace prismet {

// Reads the ASCII STL text at src into an empty Solid, parsing on one core
// while the other welds: the Solid, statuses and messages of converting it
// and reading the result as binary STL, with no file in between. A syntax
// error after more than 10 facets keeps those facets, with a note.
LoadResult weldAsciiStl(const std::string& src, Solid& solid);

}  // namespace prismet
