// The surface figures of `prismet-render --info`: JSON keys and the text line.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "prismet/facts.h"

namespace prismet {

// Adds "size" (when the model has vertices), "area", "volume" (signed),
// "zero_area_facets" and, when the edges were counted, "closed", "edges",
// "open_edges", "nonmanifold_edges" and "misoriented_edges" to `j`.
void putMeshFacts(nlohmann::json& j, const ModelFacts& facts, bool hasVertices);

// "size 20 x 20 x 20 millimeter, area 2400 millimeter^2, volume 8000
// millimeter^3, closed, 0 open edges, ..."; `unit` may be empty.
std::string meshFactsText(const ModelFacts& facts, const std::string& unit);

}  // namespace prismet
