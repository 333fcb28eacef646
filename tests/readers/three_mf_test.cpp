// The 3MF reader through loadModel: what the build places, where support
// objects go, the unit, and the load dispatch's slots for a package.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/normal_table.h"
#include "model/solid_table.h"
#include "platform/message_service.h"
#include "readers/load_model.h"
#include "scene/scene.h"
#include "session/load_sequence.h"
#include "tests/readers/load_problem_print.h"
#include "tests/readers/three_mf_fixture.h"
#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

using namespace testing;

const std::string kTranslate = "1 0 0 0 1 0 0 0 1 10 20 30";
const std::string kTurnZ = "0 1 0 -1 0 0 0 0 1 0 0 0";  // (x, y, z) -> (-y, x, z)
const std::string kTurnX = "1 0 0 0 0 1 0 -1 0 0 0 0";  // (x, y, z) -> (x, -z, y)
const std::string kDouble = "2 0 0 0 2 0 0 0 2 0 0 0";
const std::string kShiftX5 = "1 0 0 0 1 0 0 0 1 5 0 0";

const std::string kTriangleMesh = meshXml({"0 0 0", "4 0 0", "0 4 0"}, {"0 1 2"});

struct PlacedSolid {
    int facets;
    int vertices;
    Vec3f min;
    Vec3f max;
};

// One package and what loading it into the empty table gives.
struct PackageRow {
    const char* name;
    std::function<std::string()> bytes;
    PlacedSolid model;
    std::optional<PlacedSolid> support = std::nullopt;  // slot 1, when the load fills it
    std::string unit = "millimeter";
    Vec3f firstNormal = {0, 0, -1};  // of the first facet placed
};

void PrintTo(const PackageRow& row, std::ostream* out) { *out << row.name; }

const PlacedSolid kTetra = {4, 4, {0, 0, 0}, {1, 1, 1}};

const std::vector<PackageRow> kPackageRows = {
    {"oneMeshOneItem", [] { return packageBytes(modelXml(meshObject(1), item(1))); }, kTetra},
    {"unitAttribute", [] { return packageBytes(modelXml(meshObject(1), item(1), "unit=\"inch\"")); }, kTetra,
     std::nullopt, "inch"},
    {"itemTranslation",
     [] { return packageBytes(modelXml(meshObject(1), item(1, kTranslate))); },
     {4, 4, {10, 20, 30}, {11, 21, 31}}},
    {"itemTurnsRowVectors",
     [] { return packageBytes(modelXml(meshObject(1), item(1, kTurnZ))); },
     {4, 4, {-1, 0, 0}, {0, 1, 1}}},
    // The first triangle's corners (0,0,0) (0,1,0) (1,0,0) face -z; turned
    // about x they face +y: the normal comes from the placed corners.
    {"normalsFollowThePlacement",
     [] { return packageBytes(modelXml(meshObject(1), item(1, kTurnX))); },
     {4, 4, {0, -1, 0}, {1, 0, 1}},
     std::nullopt,
     "millimeter",
     {0, 1, 0}},
    // The component's shift applies first, then the item's doubling: x in
    // 10..12, not 5..7.
    {"componentThenItemTransform",
     [] {
         return packageBytes(
             modelXml(meshObject(1) + componentsObject(2, {{1, kShiftX5}}), item(2, kDouble)));
     },
     {4, 4, {10, 0, 0}, {12, 2, 2}}},
    {"samePlacementTwiceIsNotWelded",
     [] { return packageBytes(modelXml(meshObject(1), item(1) + item(1))); },
     {8, 8, {0, 0, 0}, {1, 1, 1}}},
    {"sharedComponentsOncePerPlacement",
     [] {
         return packageBytes(modelXml(meshObject(1) + componentsObject(2, {{1, ""}, {1, kShiftX5}}),
                                      item(2) + item(2, kTranslate)));
     },
     {16, 16, {0, 0, 0}, {16, 21, 31}}},
    {"objectOutsideTheBuildIsLeftOut",
     [] { return packageBytes(modelXml(meshObject(1) + meshObject(2, "model", kTriangleMesh), item(2))); },
     {1, 3, {0, 0, 0}, {4, 4, 0}},
     std::nullopt,
     "millimeter",
     {0, 0, 1}},
    {"emptyBuild", [] { return packageBytes(modelXml(meshObject(1), "")); }, {0, 0, {0, 0, 0}, {0, 0, 0}}},
    // Vertices without triangles are placed all the same: the bounds take
    // them in, and nothing is left unwritten.
    {"meshWithAnEmptyTrianglesElement",
     [] {
         return packageBytes(modelXml(meshObject(1) + meshObject(2, "model", meshXml({"5 5 5", "6 5 5"}, {})),
                                      item(1) + item(2)));
     },
     {4, 6, {0, 0, 0}, {6, 5, 5}}},
    {"meshWithoutTriangles",
     [] {
         const std::string points = "<mesh><vertices><vertex x=\"-3\" y=\"0\" z=\"0\"/></vertices></mesh>";
         return packageBytes(modelXml(meshObject(1, "model", points) + meshObject(2), item(1) + item(2)));
     },
     {4, 5, {-3, 0, 0}, {1, 1, 1}}},
    // Object 1 of the other part is the triangle; the start part's own
    // object 1 is the tetrahedron.
    {"componentInAnotherModelPart",
     [] {
         const std::string other = modelXml(meshObject(1, "model", kTriangleMesh), "");
         return packageBytes(
             modelXml(meshObject(1) + componentsObject(2, {{1, kTranslate}}, " p:path=\"/3D/other.model\""),
                      item(2)),
             {{"3D/other.model", other}});
     },
     {1, 3, {10, 20, 30}, {14, 24, 30}},
     std::nullopt,
     "millimeter",
     {0, 0, 1}},
    // The start part as _rels/.rels names it, relative and in other case.
    {"startPartNamedRelativeInOtherCase",
     [] {
         return zipBytes({{"_rels/.rels", relsXml("3D/Main.MODEL")},
                          {"3d/main.model", modelXml(meshObject(1), item(1))}});
     },
     kTetra},
    {"storedEntriesWithPlusSignsAndBlanks",
     [] {
         const std::string mesh =
             "<mesh><vertices><vertex x=\" +1 \" y=\"0\" z=\"0\"/><vertex x=\"0\" y=\"1e0\" "
             "z=\"0\"/><vertex x=\"0\" y=\"0\" z=\"0\"/></vertices><triangles><triangle "
             "v1=\" 2\" v2=\"0 \" v3=\"1\"/></triangles></mesh>";
         return zipBytes({{"_rels/.rels", relsXml(), false},
                          {"3D/3dmodel.model", modelXml(meshObject(1, "model", mesh), item(1)), false}});
     },
     {1, 3, {0, 0, 0}, {1, 1, 0}},
     std::nullopt,
     "millimeter",
     {0, 0, 1}},
    // Elements of other extensions (a slice stack's 2D vertices, materials,
    // metadata) add nothing.
    {"otherNamespacesPassedOver",
     [] {
         const std::string slices =
             "<s:slicestack xmlns:s=\"http://schemas.microsoft.com/3dmanufacturing/slice/2015/07\" id=\"9\">"
             "<s:slice ztop=\"1\"><s:vertices><s:vertex x=\"50\" "
             "y=\"50\"/></s:vertices></s:slice></s:slicestack>\n"
             "<m:basematerials xmlns:m=\"http://schemas.microsoft.com/3dmanufacturing/material/2015/02\" "
             "id=\"8\">"
             "<m:base name=\"red\" displaycolor=\"#FF0000\"/></m:basematerials>\n";
         return packageBytes(
             modelXml(slices + meshObject(1), item(1), "><metadata name=\"Title\">t</metadata"));
     },
     kTetra},
    // A coordinate far out, moved back by the item: composed in double the
    // result is 0.1, through floats it would be 0.125.
    {"placementInDouble",
     [] {
         const std::string mesh = meshXml({"1000000.1 0 0", "1000001 0 0", "1000000.1 1 0"}, {"0 1 2"});
         return packageBytes(
             modelXml(meshObject(1, "model", mesh), item(1, "1 0 0 0 1 0 0 0 1 -1000000 0 0")));
     },
     {1, 3, {0.1f, 0, 0}, {1, 1, 0}},
     std::nullopt,
     "millimeter",
     {0, 0, 1}},
    // Support objects fill the next slot, as Read Support would.
    {"supportObjectsIntoTheNextSlot",
     [] {
         return packageBytes(modelXml(meshObject(1) + meshObject(2, "support", kTriangleMesh) +
                                          meshObject(3, "solidsupport", kTriangleMesh),
                                      item(1) + item(2, kTranslate) + item(3)));
     },
     kTetra, PlacedSolid{2, 6, {0, 0, 0}, {14, 24, 30}}},
    // A support object's components are support whatever their own type.
    {"supportThroughComponents",
     [] {
         const std::string supportObject =
             "<object id=\"3\" type=\"support\"><components><component objectid=\"2\" "
             "transform=\"" +
             kTranslate + "\"/></components></object>\n";
         return packageBytes(modelXml(meshObject(1) + meshObject(2, "model", kTriangleMesh) + supportObject,
                                      item(1) + item(3)));
     },
     kTetra, PlacedSolid{1, 3, {10, 20, 30}, {14, 24, 30}}},
    // With nothing but support there is nothing to split: one Solid.
    {"onlySupportIsOneSolid", [] { return packageBytes(modelXml(meshObject(1, "support"), item(1))); },
     kTetra},
};

class ThreeMfPackageTest : public ::testing::TestWithParam<PackageRow> {
protected:
    ScratchDir scratch_;
    Scene scene;
    RecordingMessageService messages_;
    ScopedMessageService scoped_{messages_};
};

void expectPlaced(const Solid& solid, const PlacedSolid& want, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(solid.facetCount, want.facets);
    EXPECT_EQ(solid.vertexCount, want.vertices);
    if (want.vertices == 0) return;
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(solid.boundsMin[a], want.min[a]) << "axis " << a;
        EXPECT_EQ(solid.boundsMax[a], want.max[a]) << "axis " << a;
    }
    for (int i = 0; i < solid.facetCount; ++i) {
        for (const std::uint32_t corner : solid.facets[i].corner) {
            EXPECT_LT(vertexOf(corner), static_cast<std::uint32_t>(solid.vertexCount)) << "facet " << i;
        }
    }
}

TEST_P(ThreeMfPackageTest, placesEveryTriangleOfTheBuild) {
    const PackageRow& row = GetParam();
    const std::string path = scratch_.write("part.3mf", row.bytes());
    const LoadResult result = loadModel(scene.store(), path);
    ASSERT_EQ(result.status, LoadStatus::ok) << ::testing::PrintToString(result.problem);
    EXPECT_EQ(result.problem, std::nullopt);

    ASSERT_EQ(scene.solidCount(), row.support ? 2 : 1);
    const Solid& model = *scene.solidAt(0);
    expectPlaced(model, row.model, "model");
    EXPECT_EQ(model.unit, row.unit);
    EXPECT_EQ(model.sourcePath, path);
    if (model.facetCount > 0) {
        EXPECT_EQ(model.facets[0].normalIndex, normalIndexOf(row.firstNormal));
    }
    if (row.support) {
        expectPlaced(*scene.solidAt(1), *row.support, "support");
        // The scene box spans both.
        for (int a = 0; a < 3; ++a) {
            EXPECT_EQ(scene.view.sceneBounds.max[a], std::max(row.model.max[a], row.support->max[a]));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Packages, ThreeMfPackageTest, ::testing::ValuesIn(kPackageRows),
                         [](const auto& row) { return std::string(row.param.name); });

class ThreeMfLoadTest : public ThreeMfPackageTest {};

std::string modelWithSupport() {
    return packageBytes(modelXml(meshObject(1) + meshObject(2, "support", kTriangleMesh), item(1) + item(2)));
}

// Read STL of such a package leads to two Solids, the second drawn as the
// support; reading it as the support keeps everything in that one slot.
TEST_F(ThreeMfLoadTest, supportSlotFollowsTheLoad) {
    const std::string path = scratch_.write("both.3mf", modelWithSupport());
    ASSERT_EQ(performLoad(scene, path), LoadStatus::ok);
    EXPECT_EQ(scene.solidCount(), 2);
    EXPECT_EQ(scene.solidAt(0)->facetCount, 4);
    EXPECT_EQ(scene.solidAt(1)->facetCount, 1);
    EXPECT_EQ(scene.table.entries[1].renderVariant, 2);
    EXPECT_EQ(scene.view.currentSolid, 0);

    // Read Support: the count drops to 1, the package goes whole into slot 1.
    storeSolidCount(scene.view, 1);
    ASSERT_EQ(performLoad(scene, path), LoadStatus::ok);
    EXPECT_EQ(scene.solidCount(), 2);
    EXPECT_EQ(scene.solidAt(1)->facetCount, 5);
    EXPECT_EQ(scene.solidAt(1)->vertexCount, 7);
    EXPECT_EQ(scene.table.entries[1].renderVariant, 2);

    // Read STL again replaces both.
    storeSolidCount(scene.view, 0);
    ASSERT_EQ(performLoad(scene, path), LoadStatus::ok);
    EXPECT_EQ(scene.solidCount(), 2);
    EXPECT_EQ(scene.solidAt(1)->facetCount, 1);
}

TEST_F(ThreeMfLoadTest, extensionInAnyCaseChoosesThePackageReader) {
    for (const char* name : {"a.3mf", "b.3MF", "c.3Mf"}) {
        const std::string path = scratch_.write(name, packageBytes(modelXml(meshObject(1), item(1))));
        EXPECT_EQ(modelFormatOf(path), ModelFormat::threeMf) << name;
        releaseAllSolids(scene.table, scene.view);
        EXPECT_EQ(loadModel(scene.store(), path).status, LoadStatus::ok) << name;
        EXPECT_EQ(scene.solidAt(0)->facetCount, 4) << name;
    }
    // The package's bytes under another name are no STL.
    const std::string renamed = scratch_.write("package.stl", packageBytes(modelXml(meshObject(1), item(1))));
    EXPECT_NE(modelFormatOf(renamed), ModelFormat::threeMf);
}

// A refused package takes its slot empty and leaves the next one alone.
TEST_F(ThreeMfLoadTest, refusedPackageLoadsNothingHalf) {
    const std::string good = scratch_.write("good.3mf", modelWithSupport());
    ASSERT_EQ(loadModel(scene.store(), good).status, LoadStatus::ok);
    storeSolidCount(scene.view, 0);
    const std::string bad = scratch_.write(
        "bad.3mf",
        packageBytes(modelXml(meshObject(1) + meshObject(2, "support", kTriangleMesh), item(1) + item(7))));
    const LoadResult result = loadModel(scene.store(), bad);
    EXPECT_EQ(result.status, LoadStatus::refused);
    EXPECT_EQ(scene.solidCount(), 1);
    EXPECT_EQ(scene.solidAt(0)->facetCount, 0);
    EXPECT_FALSE(scene.solidAt(0)->hasArrays());
    EXPECT_EQ(
        result.problem,
        (LoadProblem{kErrFormat,
                     bad + ": build item 2 names object 7, which part /3D/3dmodel.model does not define"}));
    EXPECT_TRUE(messages_.texts().empty());
}

}  // namespace
}  // namespace prismet
