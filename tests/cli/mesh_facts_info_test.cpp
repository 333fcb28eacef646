// prismet-render --info --json: the surface figures of real models beside the
// keys it always printed, for the model and for a 3MF's support, and the
// figures of a section.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/cli/run_info.h"
#include "tests/readers/three_mf_fixture.h"
#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

using testing::runInfo;

std::string model(const char* file) { return std::string(PRISMET_REAL_MODELS_DIR) + "/" + file; }

struct Expected {
    const char* file;
    double area;  // worked out from the shape
    double volume;
    bool closed;
    int openEdges;
    int nonmanifoldEdges;
    int zeroAreaFacets;
};

// numpy-stl's cube has side 2; shared.STL is two unit cubes meeting at one
// edge; sphereWithHole's hole has 9 edges and Spider has 56 zero-area facets
// (SOURCES.md). kAny: no figure worked out.
constexpr double kAny = -1;
constexpr Expected kModels[] = {
    {"numpystl__binary_Cube.stl", 24, 8, true, 0, 0, 0},
    {"trimesh__shared.STL", 12, 2, false, 0, 1, 0},
    {"assimp__sphereWithHole.stl", kAny, kAny, false, 9, 0, 0},
    {"assimp__Spider_binary.stl", kAny, kAny, false, 72, 0, 56},
};

TEST(MeshFactsInfo, jsonGivesTheSurfaceFiguresBesideTheOldKeys) {
    std::string arguments = "--json";
    for (const Expected& e : kModels) arguments += " '" + model(e.file) + "'";
    const auto info = nlohmann::json::parse(runInfo(arguments));
    ASSERT_EQ(info.size(), std::size(kModels));
    for (std::size_t i = 0; i < info.size(); ++i) {
        const Expected& e = kModels[i];
        const nlohmann::json& j = info[i];
        SCOPED_TRACE(e.file);
        for (const char* key : {"path", "format", "facets", "vertices", "min", "max"}) {
            EXPECT_TRUE(j.contains(key)) << key;
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(j["size"][k].get<float>(), j["max"][k].get<float>() - j["min"][k].get<float>());
        }
        if (e.area != kAny) {
            EXPECT_NEAR(j["area"].get<double>(), e.area, 1e-9);
        }
        if (e.volume != kAny) {
            EXPECT_NEAR(j["volume"].get<double>(), e.volume, 1e-9);
        }
        EXPECT_EQ(j["closed"], e.closed);
        EXPECT_EQ(j["open_edges"], e.openEdges);
        EXPECT_EQ(j["nonmanifold_edges"], e.nonmanifoldEdges);
        EXPECT_EQ(j["zero_area_facets"], e.zeroAreaFacets);
        EXPECT_TRUE(j.contains("misoriented_edges"));
        EXPECT_TRUE(j.contains("edges"));
    }
}

// A 3MF whose build places a support: the support object carries its own
// figures; an empty file has figures of nothing.
TEST(MeshFactsInfo, supportAndEmptyModelsHaveTheirOwnFigures) {
    using namespace testing;
    const ScratchDir scratch;
    // A 3 x 4 rectangle of two facets as the support, the unit tetrahedron as the model.
    const std::string sheet = meshXml({"0 0 0", "3 0 0", "3 4 0", "0 4 0"}, {"0 1 2", "0 2 3"});
    const std::string both = scratch.write(
        "both.3mf",
        packageBytes(modelXml(meshObject(1) + meshObject(2, "support", sheet), item(1) + item(2))));
    const auto info =
        nlohmann::json::parse(runInfo("--json '" + both + "' '" + model("trimesh__stl_empty_bin.stl") + "'"));
    ASSERT_EQ(info.size(), 2u);
    EXPECT_NEAR(info[0]["volume"].get<double>(), 1.0 / 6, 1e-12);
    EXPECT_EQ(info[0]["closed"], true);
    const nlohmann::json& support = info[0]["support"];
    EXPECT_EQ(support["size"], nlohmann::json::parse("[3, 4, 0]"));
    EXPECT_DOUBLE_EQ(support["area"].get<double>(), 12);
    EXPECT_EQ(support["closed"], false);
    EXPECT_EQ(support["open_edges"], 4);
    EXPECT_EQ(support["edges"], 5);

    const nlohmann::json& empty = info[1];
    EXPECT_FALSE(empty.contains("size"));
    EXPECT_EQ(empty["area"], 0);
    EXPECT_EQ(empty["closed"], false);
    EXPECT_EQ(empty["edges"], 0);
}

}  // namespace
}  // namespace prismet

namespace prismet {
namespace {

// --info --section: the cut's figures beside the model's, an open cut
// without an area, and a plane named wrongly refused.
TEST(SectionInfo, jsonGivesTheCutsFigures) {
    const nlohmann::json cube =
        nlohmann::json::parse(runInfo("--json --section z=1 '" + model("numpystl__binary_Cube.stl") + "'"));
    const nlohmann::json& cut = cube.at(0).at("section");
    EXPECT_EQ(cut.at("axis"), "z");
    EXPECT_EQ(cut.at("at"), 1.0);
    EXPECT_EQ(cut.at("closed"), true);
    EXPECT_DOUBLE_EQ(cut.at("area").get<double>(), 4.0);  // a side of 2
    EXPECT_DOUBLE_EQ(cut.at("perimeter").get<double>(), 8.0);
    EXPECT_EQ(cut.at("loops"), 1);

    // sphereWithHole's hole lies near its bottom.
    const nlohmann::json holed = nlohmann::json::parse(
        runInfo("--json --section z=0.1 '" + model("assimp__sphereWithHole.stl") + "'"));
    EXPECT_EQ(holed.at(0).at("section").at("closed"), false);
    EXPECT_TRUE(holed.at(0).at("section").at("area").is_null());
    EXPECT_GT(holed.at(0).at("section").at("perimeter").get<double>(), 0);
}

TEST(SectionInfo, aPlaneThatIsNoPlaneIsRefused) {
    for (const char* bad : {"z", "z=", "w=1", "view=0"}) {
        const std::string command = std::string(PRISMET_RENDER_EXE) + " --info --section " + bad + " '" +
                                    model("numpystl__binary_Cube.stl") + "' >/dev/null 2>&1";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2) << bad;
    }
}

}  // namespace
}  // namespace prismet
