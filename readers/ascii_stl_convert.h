// The ASCII STL converter behind convertAsciiStl, with the destination opened
// by the caller's choice.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "model/load_problem.h"
#include "readers/ascii_stl_parse.h"
#include "readers/model_source.h"

namespace prismet {

struct ConvertTarget {
    std::FILE* file = nullptr;  // open for binary writing; nullptr when it cannot be created
    std::string name;           // used in messages
};

// Called once the source has shown its "solid" line; the converter owns and
// closes the returned stream.
using TargetOpener = std::function<ConvertTarget()>;

// Same results and messages as convertAsciiStl.
LoadResult convertAsciiStlInto(const ModelSource& src, const TargetOpener& openTarget,
                               FacetReading reading = FacetReading::plainFirst);

}  // namespace prismet
