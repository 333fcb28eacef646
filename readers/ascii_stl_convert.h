// The ASCII STL converter behind convertAsciiStl, with the destination opened
// by the caller's choice, and the straight load of the text into a Solid.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "model/load_problem.h"
#include "model/solid.h"

namespace prismet {

// Characters of the first line read at once; the rest of a longer first line
// belongs to the model's name.
inline constexpr std::size_t kFirstLineLimit = 89;

struct ConvertTarget {
    std::FILE* file = nullptr;  // open for binary writing; nullptr when it cannot be created
    std::string name;           // used in messages
};

// Called once the source has shown its "solid" line; the converter owns and
// closes the returned stream.
using TargetOpener = std::function<ConvertTarget()>;

// How facets are read: plain ones straight from the buffer where they can
// be, or every one word by word (slower; the reference the plain reading must
// equal, for tests).
enum class FacetReading { plainFirst, wordByWord };

// Same results and messages as convertAsciiStl.
LoadResult convertAsciiStlInto(const std::string& src, const TargetOpener& openTarget,
                               FacetReading reading = FacetReading::plainFirst);

// Reads the ASCII STL text at src into an empty Solid, parsing on one core
// while the other welds: the Solid, statuses and messages of converting it
// and reading the result as binary STL, with no file in between. A syntax
// error after more than 10 facets keeps those facets, with a note.
LoadResult weldAsciiStl(const std::string& src, Solid& solid);

}  // namespace prismet
