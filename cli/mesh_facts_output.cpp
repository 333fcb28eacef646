// Surface figures as JSON keys and as one line of text.
#include "cli/mesh_facts_output.h"

#include <cinttypes>
#include <cstdio>

namespace prismet {

namespace {

// Enough digits for a double that was summed from floats; no exponent for
// everyday sizes.
std::string number(double value) {
    // Ten significant digits with sign, point and exponent take at most 17 characters, so nothing
    // is cut off. 8000 prints as "8000"; an exponent appears from 1e10 up.
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string count(std::int64_t value, const char* what) {
    // A 64-bit number takes up to 20 characters, which leaves 43 for the space and the word;
    // anything longer would be cut.
    char text[64];
    std::snprintf(text, sizeof text, "%" PRId64 " %s", value, what);
    return text;
}

// The power belongs to the unit: "2400", "millimeter" and "^2" give "2400 millimeter^2". Without a
// unit both are dropped and the bare figure remains.
std::string withUnit(const std::string& figure, const std::string& unit, const char* power) {
    return unit.empty() ? figure : figure + ' ' + unit + power;
}

}  // namespace

void putMeshFacts(nlohmann::json& j, const ModelFacts& facts, bool hasVertices) {
    if (hasVertices) j["size"] = {facts.size[0], facts.size[1], facts.size[2]};
    j["area"] = facts.area;
    j["volume"] = facts.volume;
    j["zero_area_facets"] = facts.zeroAreaFacets;
    // Uncounted edges leave their keys out altogether, so a reader can tell "unknown" from a true
    // zero.
    if (!facts.edgesCounted) return;
    j["closed"] = facts.closed;
    j["edges"] = facts.edges;
    j["open_edges"] = facts.openEdges;
    j["nonmanifold_edges"] = facts.nonmanifoldEdges;
    j["misoriented_edges"] = facts.misorientedEdges;
}

std::string meshFactsText(const ModelFacts& facts, const std::string& unit) {
    std::string text = withUnit(
        "size " + number(facts.size[0]) + " x " + number(facts.size[1]) + " x " + number(facts.size[2]), unit,
        "");
    text += ", area " + withUnit(number(facts.area), unit, "^2");
    text += ", volume " + withUnit(number(facts.volume), unit, "^3");
    if (facts.edgesCounted) {
        text += facts.closed ? ", closed" : ", not closed";
        text += ", " + count(facts.edges, "edges");
        text += ", " + count(facts.openEdges, "open");
        text += ", " + count(facts.nonmanifoldEdges, "non-manifold");
        text += ", " + count(facts.misorientedEdges, "misoriented");
    } else {
        // Says so in words where the JSON form leaves the keys out; the zero-area count follows in
        // either case.
        text += ", edges not counted (out of memory)";
    }
    text += ", " + count(facts.zeroAreaFacets, "zero-area facets");
    return text;
}

}  // namespace prismet
