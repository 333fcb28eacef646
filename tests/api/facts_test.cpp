// The library's facts of every sample model are the ones prismet-render
// --info --json prints for it, to the last digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "prismet/prismet.h"
#include "tests/api/api_test_support.h"

namespace prismet {
namespace {

// Runs prismet-render once over a list of sample files, loads the same files through the library
// and compares the two accounts entry by entry. The list joins the regular files of the model
// directory, apart from .md files, with four named examples, and is sorted because directory order
// is unspecified. The JSON array is matched to the list by position. Files that fail to load are
// compared by their error message, the others by their measured facts, for the model and for its
// support where there is one.
std::vector<std::string> sampleModels() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(PRISMET_REAL_MODELS_DIR)) {
        if (entry.is_regular_file() && entry.path().extension() != ".md")
            paths.push_back(entry.path().string());
    }
    for (const char* name : {"cube.stl", "pyramid.obj", "torus.stl", "torus_support.stl"})
        paths.push_back(testing::sourcePath(std::string("examples/") + name));
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Starts the program through the shell and collects its standard output. The paths stand in single
// quotes, which keeps spaces intact but requires that no path holds a single quote. Standard error
// is dropped.
nlohmann::json infoOf(const std::vector<std::string>& paths) {
    std::string command = std::string("'") + PRISMET_RENDER_EXE + "' --info --json";
    for (const std::string& path : paths) command += " '" + path + "'";
    command += " 2>/dev/null";
    std::string out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    // A null JSON value has size 0, so the size check in the calling test then fails and stops it.
    if (pipe == nullptr) return {};
    std::array<char, 4096> buf{};
    while (const std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    ::pclose(pipe);
    // Text that is not JSON makes parse throw, which the test framework reports as a failure.
    return nlohmann::json::parse(out);
}

// Compares one JSON object with one set of facts, numbers exactly. Keys read with [] must be
// present, since the object is const; those that may be absent are read with value() and a
// default, so absent beams count as 0.
void expectFacts(const nlohmann::json& j, const ModelFacts& f, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(j["facets"], f.facets);
    EXPECT_EQ(j["vertices"], f.vertices);
    // Without vertices there is no box to compare, so min, max and size are left out.
    if (f.vertices > 0) {
        EXPECT_EQ(j["min"], nlohmann::json(f.min));
        EXPECT_EQ(j["max"], nlohmann::json(f.max));
        EXPECT_EQ(j["size"], nlohmann::json(f.size));
    }
    EXPECT_EQ(j["area"], f.area);
    EXPECT_EQ(j["volume"], f.volume);
    EXPECT_EQ(j["zero_area_facets"], f.zeroAreaFacets);
    // Stops this function when the edges were not counted, because the edge figures below would
    // then mean nothing. The caller carries on.
    ASSERT_TRUE(f.edgesCounted);
    EXPECT_EQ(j["closed"], f.closed);
    EXPECT_EQ(j["edges"], f.edges);
    EXPECT_EQ(j["open_edges"], f.openEdges);
    EXPECT_EQ(j["nonmanifold_edges"], f.nonmanifoldEdges);
    EXPECT_EQ(j["misoriented_edges"], f.misorientedEdges);
    EXPECT_EQ(j.value("beams", std::uint64_t{0}), f.beams);
    EXPECT_EQ(j.value("beam_facets", std::uint64_t{0}), f.beamFacets);
}

TEST(ApiFacts, everySampleModelAsInfoPrintsIt) {
    const std::vector<std::string> paths = sampleModels();
    const nlohmann::json info = infoOf(paths);
    // Also keeps info[i] inside the array in the loop.
    ASSERT_EQ(info.size(), paths.size());
    int loaded = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const nlohmann::json& j = info[i];
        const ModelFile file = loadModelFile(paths[i]);
        SCOPED_TRACE(paths[i]);
        EXPECT_EQ(j["path"], file.path);
        EXPECT_EQ(j["format"], formatWord(file.format));
        // A failed file has no facts: its message is compared and the loop goes on to the next
        // path.
        if (!file.loaded) {
            ASSERT_TRUE(file.problem);
            EXPECT_EQ(j["error"], file.problem->message);
            continue;
        }
        ++loaded;
        EXPECT_FALSE(j.contains("error"));
        expectFacts(j, measureModel(file.model), "model");
        EXPECT_EQ(j.contains("support"), file.support.has_value());
        if (file.support) expectFacts(j["support"], measureModel(*file.support), "support");
        if (file.format == FileFormat::threeMf) {
            EXPECT_EQ(j["unit"], file.model.unit());
        }
        // An absent list counts as an empty one, so a model without warnings matches either way.
        EXPECT_EQ(j.value("warnings", std::vector<std::string>{}), file.model.warnings());
    }
    // The samples hold failures too, but mostly models.
    EXPECT_GT(loaded, static_cast<int>(paths.size()) / 2);
}

// A model without facets has no open edge either, yet it must not be reported as closed.
TEST(ApiFacts, emptyModelHasNothing) {
    const ModelFacts facts = measureModel(Model{});
    EXPECT_EQ(facts.facets, 0);
    EXPECT_EQ(facts.vertices, 0);
    EXPECT_EQ(facts.area, 0);
    EXPECT_FALSE(facts.closed);
    EXPECT_EQ(facts.edges, 0);
}

}  // namespace
}  // namespace prismet
