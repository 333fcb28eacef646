// Gathering and printing model facts for `prismet-render --info`.
#include "cli/model_info.h"

#include <cinttypes>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "cli/mesh_facts_output.h"
#include "model/mesh_facts.h"
#include "model/solid_table.h"
#include "platform/message_service.h"
#include "readers/load_model.h"
#include "session/load_sequence.h"

namespace prismet {

namespace {

// Counts and bounds of one loaded Solid.
struct SolidFacts {
    int facets = 0;
    int vertices = 0;
    Vec3f min{};
    Vec3f max{};
    MeshFacts mesh;
    std::uint64_t beams = 0;  // a 3MF lattice's, among the facets
    std::uint64_t beamFacets = 0;
};

SolidFacts factsOf(const Solid& solid) {
    return {solid.facetCount,   solid.vertexCount, solid.boundsMin,     solid.boundsMax,
            measureMesh(solid), solid.beamCount,   solid.beamFacetCount};
}

struct ModelFacts {
    std::string path;
    ModelFormat format = ModelFormat::binary;
    bool loaded = false;
    SolidFacts model;
    std::optional<SolidFacts> support;  // a 3MF's support objects, loaded beside the model
    std::string unit;                   // 3MF only
    std::vector<std::string> warnings;  // what the model may lack
    std::string error;
};

std::string_view formatName(ModelFormat format) {
    switch (format) {
        case ModelFormat::binary:
            return "binary";
        case ModelFormat::ascii:
            return "ascii";
        case ModelFormat::text:
            return "text";
        case ModelFormat::wavefront:
            return "wavefront";
        case ModelFormat::threeMf:
            return "3mf";
    }
    return "binary";
}

std::string joinTexts(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& t : texts) {
        if (!joined.empty()) joined += '\n';
        joined += t;
    }
    return joined;
}

// Loads one file into a fresh table; the messages it shows are recorded and
// echoed to stderr as the headless message boxes.
ModelFacts gatherFacts(const std::string& path) {
    ModelFacts facts;
    facts.path = path;
    Scene scene;
    RecordingMessageService recorder;
    LoadStatus result = LoadStatus::ok;
    {
        const ScopedMessageService scope(recorder);
        result = performLoad(scene, path);
    }
    for (const auto& message : recorder.messages()) messageService().showMessage(message);
    // A fresh scene: the load put a Solid in slot 0 even when the read failed.
    const std::shared_ptr<const Solid> loaded = scene.solidAt(0);
    const Solid& solid = *loaded;
    facts.format = solid.format;  // recorded by the reader, even when the read failed
    facts.loaded = result == LoadStatus::ok;
    if (facts.loaded) {
        facts.model = factsOf(solid);
        if (scene.solidCount() == 2) facts.support = factsOf(*scene.solidAt(1));
        if (facts.format == ModelFormat::threeMf) facts.unit = solid.unit;
        facts.warnings = solid.warnings;
    } else {
        facts.error = joinTexts(recorder.texts());
    }
    return facts;
}

void putSolid(nlohmann::json& j, const SolidFacts& f) {
    j["facets"] = f.facets;
    j["vertices"] = f.vertices;
    if (f.vertices > 0) {
        j["min"] = {f.min[0], f.min[1], f.min[2]};
        j["max"] = {f.max[0], f.max[1], f.max[2]};
    }
    putMeshFacts(j, f.mesh, f.vertices > 0);
    if (f.beams > 0) {
        j["beams"] = f.beams;
        j["beam_facets"] = f.beamFacets;
    }
}

nlohmann::json toJson(const ModelFacts& f) {
    nlohmann::json j;
    j["path"] = f.path;
    j["format"] = formatName(f.format);
    if (!f.loaded) {
        j["error"] = f.error;
        return j;
    }
    putSolid(j, f.model);
    if (f.format == ModelFormat::threeMf) j["unit"] = f.unit;
    if (f.support) putSolid(j["support"], *f.support);
    if (!f.warnings.empty()) j["warnings"] = f.warnings;
    return j;
}

void printFactsLine(const char* name, const SolidFacts& f, const std::string& unit, std::FILE* out) {
    std::fprintf(out, "  %s: %s\n", name, meshFactsText(f.mesh, unit).c_str());
}

void printSolid(const SolidFacts& f, std::FILE* out) {
    std::fprintf(out, ", %d facets, %d vertices", f.facets, f.vertices);
    if (f.vertices > 0) {
        std::fprintf(out, ", min (%.9g, %.9g, %.9g), max (%.9g, %.9g, %.9g)", f.min[0], f.min[1], f.min[2],
                     f.max[0], f.max[1], f.max[2]);
    }
    if (f.beams > 0) {
        std::fprintf(out, ", %" PRIu64 " beams drawn as %" PRIu64 " facets", f.beams, f.beamFacets);
    }
}

void printText(const ModelFacts& f, std::FILE* out) {
    if (!f.loaded) {
        std::fprintf(out, "%s: error: %s\n", f.path.c_str(), f.error.c_str());
        return;
    }
    std::fprintf(out, "%s: %s", f.path.c_str(), std::string(formatName(f.format)).c_str());
    printSolid(f.model, out);
    if (!f.unit.empty()) std::fprintf(out, ", unit %s", f.unit.c_str());
    if (f.support) {
        std::fprintf(out, "; support");
        printSolid(*f.support, out);
    }
    std::fprintf(out, "\n");
    printFactsLine("model", f.model, f.unit, out);
    if (f.support) printFactsLine("support", *f.support, f.unit, out);
    for (const std::string& warning : f.warnings) std::fprintf(out, "  warning: %s\n", warning.c_str());
}

}  // namespace

int printModelInfo(const std::vector<std::string>& paths, bool json, std::FILE* out) {
    nlohmann::json all = nlohmann::json::array();
    bool allLoaded = true;
    for (const auto& path : paths) {
        const ModelFacts facts = gatherFacts(path);
        allLoaded = allLoaded && facts.loaded;
        if (json) {
            all.push_back(toJson(facts));
        } else {
            printText(facts, out);
        }
    }
    if (json) std::fprintf(out, "%s\n", all.dump(1).c_str());
    return allLoaded ? 0 : 1;
}

}  // namespace prismet
