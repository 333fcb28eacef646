// Gathering and printing model facts for `prismet-render --info`.
#include "cli/model_info.h"

#include <cinttypes>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "cli/mesh_facts_output.h"
#include "prismet/facts.h"
#include "prismet/model.h"

namespace prismet {

namespace {

// What is known of one file, filled by measureFile and read by both the JSON and the text output.
// If the load failed, only `file` has content, so `loaded` must be checked before the other fields
// are used.
struct FileFacts {
    ModelFile file;
    ModelFacts model;
    std::optional<ModelFacts> support;  // a 3MF's support objects, loaded beside the model
    std::string unit;                   // 3MF only
    std::optional<SectionFacts> section;
};

// Takes the file by value: gatherFacts moves its model in, while modelFileJson passes a reference
// to const and so pays for a copy. From the move on, only facts.file may be read, as `loaded` has
// been emptied.
FileFacts measureFile(ModelFile loaded, const std::optional<SectionOptions>& section = std::nullopt) {
    FileFacts facts;
    facts.file = std::move(loaded);
    const ModelFile& file = facts.file;
    if (file.loaded) {
        facts.model = measureModel(file.model);
        if (file.support) facts.support = measureModel(*file.support);
        if (file.format == FileFormat::threeMf) facts.unit = file.model.unit();
        if (section) facts.section = measureSection(file.model, *section);
    }
    return facts;
}

// Loads one file on its own; the load's message goes to stderr, as the
// headless message box would show it.
FileFacts gatherFacts(const std::string& path, const std::optional<SectionOptions>& section) {
    ModelFile file = loadModelFile(path);
    // A problem is reported whether or not the file loaded, and stderr keeps it out of the JSON or
    // text written to `out`.
    if (file.problem) {
        std::fprintf(stderr, "%s\n", file.problem->message.c_str());
        std::fflush(stderr);
    }
    return measureFile(std::move(file), section);
}

// Writes one solid's keys into `j`: the model's go at the top level of the file's object, the
// support's into a nested one. Without vertices there are no bounds, so "min", "max" and "size"
// are left out.
void putSolid(nlohmann::json& j, const ModelFacts& f) {
    j["facets"] = f.facets;
    j["vertices"] = f.vertices;
    if (f.vertices > 0) {
        j["min"] = {f.min[0], f.min[1], f.min[2]};
        j["max"] = {f.max[0], f.max[1], f.max[2]};
    }
    putMeshFacts(j, f, f.vertices > 0);
    if (f.beams > 0) {
        j["beams"] = f.beams;
        j["beam_facets"] = f.beamFacets;
    }
}

nlohmann::json toJson(const FileFacts& f) {
    nlohmann::json j;
    j["path"] = f.file.path;
    j["format"] = formatWord(f.file.format);
    if (!f.file.loaded) {
        // The key is present for every failed load, even with an empty message, so its presence
        // alone marks the failure.
        j["error"] = f.file.problem ? f.file.problem->message : std::string();
        return j;
    }
    putSolid(j, f.model);
    if (f.file.format == FileFormat::threeMf) j["unit"] = f.unit;
    // j["support"] starts as null and turns into an object when putSolid sets its first key.
    if (f.support) putSolid(j["support"], *f.support);
    const std::vector<std::string>& warnings = f.file.model.warnings();
    if (!warnings.empty()) j["warnings"] = warnings;
    if (f.section) {
        const SectionFacts& s = *f.section;
        nlohmann::json& cut = j["section"];
        cut["axis"] = s.axis;
        cut["at"] = s.at;
        cut["closed"] = s.closed;
        // An empty json value prints as null, so "area" is present for an open cut too but holds
        // no number.
        cut["area"] = s.closed ? nlohmann::json(s.area) : nlohmann::json();  // an open cut has no inside
        cut["perimeter"] = s.perimeter;
        cut["loops"] = s.loops;
    }
    return j;
}

void printFactsLine(const char* name, const ModelFacts& f, const std::string& unit, std::FILE* out) {
    std::fprintf(out, "  %s: %s\n", name, meshFactsText(f, unit).c_str());
}

// Continues a line that printText has begun, hence the leading comma and no line break. After ";
// support" it gives, for example, "; support, 12 facets, 8 vertices".
void printSolid(const ModelFacts& f, std::FILE* out) {
    std::fprintf(out, ", %d facets, %d vertices", f.facets, f.vertices);
    if (f.vertices > 0) {
        std::fprintf(out, ", min (%.9g, %.9g, %.9g), max (%.9g, %.9g, %.9g)", f.min[0], f.min[1], f.min[2],
                     f.max[0], f.max[1], f.max[2]);
    }
    if (f.beams > 0) {
        std::fprintf(out, ", %" PRIu64 " beams drawn as %" PRIu64 " facets", f.beams, f.beamFacets);
    }
}

void printText(const FileFacts& f, std::FILE* out) {
    const ModelFile& file = f.file;
    if (!file.loaded) {
        std::fprintf(out, "%s: error: %s\n", file.path.c_str(),
                     file.problem ? file.problem->message.c_str() : "");
        return;
    }
    // The std::string gives %s a terminated text and lives until the call has returned.
    std::fprintf(out, "%s: %s", file.path.c_str(), std::string(formatWord(file.format)).c_str());
    printSolid(f.model, out);
    if (!f.unit.empty()) std::fprintf(out, ", unit %s", f.unit.c_str());
    if (f.support) {
        std::fprintf(out, "; support");
        printSolid(*f.support, out);
    }
    std::fprintf(out, "\n");
    printFactsLine("model", f.model, f.unit, out);
    if (f.support) printFactsLine("support", *f.support, f.unit, out);
    // The indented lines from here on belong to the file named on the first line.
    for (const std::string& warning : file.model.warnings())
        std::fprintf(out, "  warning: %s\n", warning.c_str());
    if (f.section) {
        const SectionFacts& s = *f.section;
        std::fprintf(out, "  section %s=%.9g: ", s.axis.c_str(), s.at);
        if (s.closed) {
            std::fprintf(out, "area %.9g, ", s.area);
        } else {
            std::fprintf(out, "open outline, ");
        }
        std::fprintf(out, "perimeter %.9g, %d loop%s\n", s.perimeter, s.loops, s.loops == 1 ? "" : "s");
    }
}

}  // namespace

// For a file the caller has already loaded: no section is measured and nothing goes to stderr; a
// failed load shows only as "error" in the result.
nlohmann::json modelFileJson(const ModelFile& file) { return toJson(measureFile(file)); }

// Text is printed file by file, but JSON is gathered and printed once after the loop, so that
// `out` receives a single array, "[]" for no paths. A file that fails to load does not stop the
// others; it only turns the result into 1.
int printModelInfo(const std::vector<std::string>& paths, bool json, std::FILE* out,
                   const std::optional<SectionOptions>& section) {
    nlohmann::json all = nlohmann::json::array();
    bool allLoaded = true;
    for (const auto& path : paths) {
        const FileFacts facts = gatherFacts(path, section);
        allLoaded = allLoaded && facts.file.loaded;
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
