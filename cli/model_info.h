// `prismet-render --info`: the facts of each model file, as text or JSON.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace prismet {

// Loads each file on its own, as the viewer would, and prints its format,
// facet and vertex counts and bounds (or the error) to `out`. Messages the
// load shows go to stderr. Returns 0 when every file loaded, 1 otherwise.
int printModelInfo(const std::vector<std::string>& paths, bool json, std::FILE* out);

}  // namespace prismet
