// `prismet-render --info`: the facts of each model file, as text or JSON.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "prismet/model.h"
#include "prismet/section.h"

namespace prismet {

// Loads each file on its own, as the viewer would, and prints its format,
// facet and vertex counts and bounds (or the error) to `out`, and the figures
// of `section` (across x, y or z) when given. Messages the load shows go to
// stderr. Returns 0 when every file loaded, 1 otherwise.
int printModelInfo(const std::vector<std::string>& paths, bool json, std::FILE* out,
                   const std::optional<SectionOptions>& section = std::nullopt);

// The JSON object `--info --json` prints for a file that was loaded (or
// failed to load) as `file`; measures the model, prints nothing.
nlohmann::json modelFileJson(const ModelFile& file);

}  // namespace prismet
