// Load dispatch: reader choice by extension and content, slots, and the scene.
#include "readers/load_model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "model/solid_table.h"
#include "scene/scene.h"
#include "tests/readers/load_problem_print.h"

namespace prismet {
namespace {

namespace fs = std::filesystem;

// Runs loads end to end: small model files are written to a scratch directory, loaded into a
// Scene, and the status, slots and view state are checked afterwards. Tests that need a reused
// slot lower the solid count by hand between two loads, so the order of those calls is what sets
// up the case. Failure is covered by a path that does not exist and by a table with no slot left.
// GoogleTest builds a new fixture for each test, so the slot numbers expected here count from an
// empty scene.
class LoadModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory, which matters because TearDown deletes it whole.
        dir_ = fs::temp_directory_path() / ("prismet_load_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path goes to a reader.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    // A binary STL of one facet spanning (0, 0, 0) to (10, 10, 10).
    static std::string binaryTriangle() {
        // 80 header bytes and a 4-byte facet count make 84; the one facet record takes 50.
        std::string bytes(84 + 50, '\0');
        // Lowest byte of the little-endian count at offset 80, so the count reads 1.
        bytes[80] = 1;
        // The first three floats are the normal, left zero; the corners are (0, 0, 0), (10, 0, 0)
        // and (10, 10, 10). These 48 bytes leave the record's last two, the attribute field, at
        // zero.
        const float v[12] = {0, 0, 0, 0, 0, 0, 10, 0, 0, 10, 10, 10};
        std::memcpy(&bytes[84], v, sizeof v);
        return bytes;
    }
    static std::string asciiTriangle() {
        return "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
               "endloop\nendfacet\nendsolid t\n";
    }

    fs::path dir_;
    Scene scene;
};

TEST_F(LoadModelTest, extensionAndContentChooseTheReader) {
    const std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n";
    struct Case {
        const char* name;
        std::string bytes;
        ModelFormat format;
    };
    // The .obj cases share their vertices and differ in the face line: `f 0 1 2` counts from 0,
    // while `f 1 2 3` over three vertices only fits counting from 1. In `-2/2` the negative index
    // counts back from the last vertex, so it means vertex 2 of 3.
    const Case cases[] = {
        {"part.obj", text, ModelFormat::text},
        {"PART.OBJ", text, ModelFormat::text},
        {"part.Obj", text, ModelFormat::text},
        {"wave.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", ModelFormat::wavefront},
        {"WAVE.OBJ", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1 -2/2 3/3\n", ModelFormat::wavefront},
        {"part.stl", asciiTriangle(), ModelFormat::ascii},
        {"part.txt", asciiTriangle(), ModelFormat::ascii},
        {"part", asciiTriangle(), ModelFormat::ascii},
        {"bin.stl", binaryTriangle(), ModelFormat::binary},
        {"bin", binaryTriangle(), ModelFormat::binary},
    };
    for (const auto& c : cases) {
        const std::string path = write(c.name, c.bytes);
        EXPECT_EQ(modelFormatOf(path), c.format) << c.name;
        // Puts each case back in slot 0; otherwise the facet count below would be read from the
        // first case's Solid every time.
        releaseAllSolids(scene.table, scene.view);
        EXPECT_EQ(loadModel(scene.store(), path).status, LoadStatus::ok) << c.name;
        EXPECT_EQ(scene.solidAt(0)->facetCount, 1) << c.name;
    }
}

TEST_F(LoadModelTest, loadFillsTheNextSlotAndWidensTheScene) {
    const std::string path = write("tri.stl", binaryTriangle());
    EXPECT_EQ(loadModel(scene.store(), path).status, LoadStatus::ok);
    EXPECT_EQ(scene.solidCount(), 1);
    EXPECT_EQ(scene.view.currentSolid, 0);
    EXPECT_EQ(scene.solids().size(), 1u);
    EXPECT_EQ(scene.view.sceneBounds.centre, (Vec3f{5, 5, 5}));
    // 10 below the centre on each axis: 5 - 10 = -5.
    EXPECT_EQ(scene.view.sceneBounds.homeLo, (Vec3f{-5, -5, -5}));
    // The same path again takes a slot of its own; it does not replace the first.
    EXPECT_EQ(loadModel(scene.store(), path).status, LoadStatus::ok);
    EXPECT_EQ(scene.view.currentSolid, 1);
}

TEST_F(LoadModelTest, failedLoadStillTakesItsSlot) {
    const std::string missing = (dir_ / "missing.stl").string();
    const LoadResult result = loadModel(scene.store(), missing);
    EXPECT_NE(result.status, LoadStatus::ok);
    EXPECT_EQ(result.problem, (LoadProblem{kErrOpen, missing + ": the file does not exist"}));
    EXPECT_EQ(scene.solidCount(), 1);
    EXPECT_EQ(scene.view.sceneBounds.min, (Vec3f{0, 0, 0}));
    EXPECT_EQ(scene.view.sceneBounds.max, (Vec3f{0, 0, 0}));
    // The slot holds an empty Solid, not a null pointer.
    EXPECT_EQ(scene.solidAt(0)->facetCount, 0);
}

// A failed read in a reused slot leaves the empty Solid spanning the box of
// the model it replaced, as a released slot always did, so the scene keeps
// its size.
TEST_F(LoadModelTest, failedLoadInAReusedSlotKeepsTheOldBox) {
    ASSERT_EQ(loadModel(scene.store(), write("tri.stl", binaryTriangle())).status, LoadStatus::ok);
    // Only the count drops, so slot 0 still holds the triangle when the next load takes it.
    storeSolidCount(scene.view, 0);
    const std::string missing = (dir_ / "missing.stl").string();
    EXPECT_NE(loadModel(scene.store(), missing).status, LoadStatus::ok);
    EXPECT_EQ(scene.solidCount(), 1);
    const std::shared_ptr<const Solid> empty = scene.solidAt(0);
    EXPECT_FALSE(empty->hasArrays());
    EXPECT_EQ(empty->boundsMax, (Vec3f{10, 10, 10}));
    EXPECT_EQ(scene.view.sceneBounds.centre, (Vec3f{5, 5, 5}));
}

TEST_F(LoadModelTest, fullTableRefusesTheNextLoad) {
    const std::string path = write("tri.stl", binaryTriangle());
    for (int i = 0; i < kSolidSlots; ++i)
        ASSERT_EQ(loadModel(scene.store(), path).status, LoadStatus::ok) << i;
    EXPECT_EQ(scene.solidCount(), 200);
    // Copied before the refused load, to show below that it leaves the bounds as they were, byte
    // for byte.
    const SceneBounds before = scene.view.sceneBounds;
    const LoadResult result = loadModel(scene.store(), path);
    EXPECT_EQ(result.status, LoadStatus::tableFull);
    EXPECT_EQ(result.problem,
              (LoadProblem{kErrOpen, path + ": the viewer already holds 200 models, the most it can"}));
    EXPECT_EQ(scene.solidCount(), 200);
    EXPECT_EQ(scene.view.currentSolid, 199);
    EXPECT_EQ(std::memcmp(&before, &scene.view.sceneBounds, sizeof before), 0);
}

// The load drops the Solids of the slots it reuses, and of every slot above,
// before it reads: whoever still holds one (a frame drawing it) sees it
// unchanged and frees it last.
TEST_F(LoadModelTest, reusedSlotIsReleasedFirst) {
    const std::string path = write("tri.stl", binaryTriangle());
    ASSERT_EQ(loadModel(scene.store(), path).status, LoadStatus::ok);
    ASSERT_EQ(loadModel(scene.store(), path).status, LoadStatus::ok);
    // A second owner, standing in for a frame that is still drawing.
    const std::shared_ptr<const Solid> held = scene.solidAt(0);
    storeSolidCount(scene.view, 0);  // the frame window lowers the count without releasing
    // Two facets on four vertices, so the new model cannot be mistaken for the old triangle.
    ASSERT_EQ(
        loadModel(scene.store(), write("t.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 1\nf 0 1 2\nf 1 2 3\n"))
            .status,
        LoadStatus::ok);
    EXPECT_EQ(scene.solidAt(0)->facetCount, 2);
    EXPECT_EQ(scene.solidAt(0)->vertexCount, 4);
    // Slot 1 lies above the reused slot and is emptied too, though nothing was loaded into it.
    EXPECT_EQ(scene.solidAt(1), nullptr);
    // One owner left means the table has let go of the old Solid.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(held->facetCount, 1);
    EXPECT_EQ(held->boundsMax, (Vec3f{10, 10, 10}));
}

}  // namespace
}  // namespace prismet
