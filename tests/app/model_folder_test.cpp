// Stepping through the model files of a folder with PageDown and PageUp.
#include "app/model_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

TEST(ModelFolder, modelNamesInAnyCase) {
    for (const char* name : {"a.stl", "A.STL", "part.Obj", "x.3MF", "two.dots.stl"})
        EXPECT_TRUE(isModelFileName(name)) << name;
    for (const char* name : {"stl", "a.stlx", "a.st", "a.txt", "a.stl.bak", ".", ""})
        EXPECT_FALSE(isModelFileName(name)) << name;
}

class ModelFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.stl", "B.OBJ", "c.3mf", "e.Stl", "d.txt", "g.stlx"})
            dir_.write(name, "x");
        std::filesystem::create_directory(dir_.path("f.stl"));  // a folder, not a model
    }
    std::string at(const char* name) const { return dir_.path(name); }
    testing::ScratchDir dir_;
};

// Name order is byte order: capitals first.
TEST_F(ModelFolderTest, stepsInNameOrderAndWrapsAround) {
    struct Case {
        const char* from;
        int step;
        const char* to;
    };
    const Case cases[] = {
        {"B.OBJ", 1, "a.stl"},
        {"a.stl", 1, "c.3mf"},
        {"c.3mf", 1, "e.Stl"},
        {"e.Stl", 1, "B.OBJ"},
        {"B.OBJ", -1, "e.Stl"},
        {"c.3mf", -1, "a.stl"},
        {"a.stl", 4, "a.stl"},
        {"a.stl", -6, "e.Stl"},
        // The open file is gone or not a model: the step starts from where its name stands.
        {"b.stl", 1, "c.3mf"},
        {"b.stl", -1, "a.stl"},
        {"z.stl", 1, "B.OBJ"},
        {"z.stl", -1, "e.Stl"},
        {"d.txt", 1, "e.Stl"},
        {"A.stl", -1, "e.Stl"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(neighbourModelFile(at(c.from), c.step), at(c.to)) << c.from << " " << c.step;
    }
}

TEST_F(ModelFolderTest, aLoneModelIsItsOwnNeighbour) {
    const testing::ScratchDir lone;
    const std::string only = lone.write("only.stl", "x");
    EXPECT_EQ(neighbourModelFile(only, 1), only);
    EXPECT_EQ(neighbourModelFile(only, -1), only);
}

TEST_F(ModelFolderTest, noModelOrNoFolderGivesNothing) {
    const testing::ScratchDir empty;
    empty.write("notes.txt", "x");
    EXPECT_EQ(neighbourModelFile(empty.path("gone.stl"), 1), "");
    EXPECT_EQ(neighbourModelFile(dir_.path("missing/x.stl"), 1), "");
}

}  // namespace
}  // namespace prismet
