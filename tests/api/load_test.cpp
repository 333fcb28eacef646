// Reading model files through the library: every format, 3MF units,
// warnings and support objects, and the problem of a file that cannot be read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "prismet/prismet.h"
#include "tests/api/api_test_support.h"
#include "tests/readers/three_mf_fixture.h"
#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

using testing::realModel;
using testing::sourcePath;

// Loads sample files, files written on the spot and broken ones through loadModelFile, and checks
// the returned ModelFile: mesh, format, unit, warnings, separate support and problem. Two
// parameterized suites cover the formats and the failures, each row holding the full expected
// result. A fixture builds a 3MF package for the support tests. The last test redirects the
// process's output streams to files, runs loading and drawing that succeed and fail, and expects
// both files to stay empty.
struct FormatCase {
    const char* name;
    std::string path;
    FileFormat format;
    int facets;
    int vertices;
    std::array<float, 3> max;
};

class LoadsEachFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LoadsEachFormat, givesTheMeshAndItsFormat) {
    const FormatCase& c = GetParam();
    const ModelFile file = loadModelFile(c.path);
    // The load's own message is shown on failure; it is looked up only if there is a problem.
    ASSERT_TRUE(file.loaded) << (file.problem ? file.problem->message : "");
    EXPECT_FALSE(file.problem);
    EXPECT_FALSE(file.support);
    EXPECT_EQ(file.format, c.format);
    EXPECT_EQ(file.path, c.path);
    const Model& model = file.model;
    EXPECT_EQ(model.facetCount(), c.facets);
    EXPECT_EQ(model.vertexCount(), c.vertices);
    EXPECT_EQ(model.vertices().size(), static_cast<std::size_t>(c.vertices));
    EXPECT_EQ(model.boundsMax(), c.max);
    const std::vector<std::uint32_t> indices = model.triangleIndices();
    ASSERT_EQ(indices.size(), static_cast<std::size_t>(c.facets) * 3);
    // The largest valid index is one less than the vertex count, as vertices are counted from 0.
    for (const std::uint32_t index : indices) EXPECT_LT(index, static_cast<std::uint32_t>(c.vertices));
}

// A cube has six sides of two triangles, hence 12 facets. STL stores three corners with every
// facet, 36 in all, so the expected 8 vertices also show that equal corners are merged on reading.
// The pyramid has two base triangles and four sides over 5 vertices.
INSTANTIATE_TEST_SUITE_P(
    Api, LoadsEachFormat,
    ::testing::Values(
        FormatCase{
            "binaryStl", realModel("numpystl__binary_Cube.stl"), FileFormat::binaryStl, 12, 8, {2, 2, 2}},
        FormatCase{"asciiStl", sourcePath("examples/cube.stl"), FileFormat::asciiStl, 12, 8, {10, 10, 10}},
        FormatCase{
            "vertexList", sourcePath("examples/pyramid.obj"), FileFormat::vertexList, 6, 5, {10, 10, 8}},
        FormatCase{"wavefront", realModel("trimesh__box.obj"), FileFormat::wavefront, 12, 8, {1, 1, 1}},
        FormatCase{"threeMf", realModel("assimp__box.3mf"), FileFormat::threeMf, 12, 8, {10, 20, 30}}),
    [](const auto& row) { return std::string(row.param.name); });

// These words are also what the facts test compares with the "format" entry of the program's JSON,
// so they are fixed output and not just labels.
TEST(ApiLoad, formatWordsAreThoseOfInfo) {
    EXPECT_EQ(formatWord(FileFormat::binaryStl), "binary");
    EXPECT_EQ(formatWord(FileFormat::asciiStl), "ascii");
    EXPECT_EQ(formatWord(FileFormat::vertexList), "text");
    EXPECT_EQ(formatWord(FileFormat::wavefront), "wavefront");
    EXPECT_EQ(formatWord(FileFormat::threeMf), "3mf");
}

// A package with a model object and a support object placed 5 below it.
class ThreeMfSupport : public ::testing::Test {
protected:
    // Must stay above path_: members are initialized in the order of declaration, and path_ writes
    // its file into this directory.
    testing::ScratchDir scratch_;
    // The last three numbers of the item's transform are the shift, here 0 0 -5, and the nine
    // before them leave the shape as it is. The support is a single triangle, which makes it easy
    // to tell from the model by its facet count.
    const std::string path_ = scratch_.write(
        "both.3mf",
        testing::packageBytes(testing::modelXml(
            testing::meshObject(1) +
                testing::meshObject(2, "support", testing::meshXml({"0 0 0", "4 0 0", "0 4 0"}, {"0 1 2"})),
            testing::item(1) + testing::item(2, "1 0 0 0 1 0 0 0 1 0 0 -5"), "unit=\"inch\"")));
};

// The default options split the support off. Its lowest z is -5, the number in the package, so the
// inch unit is reported without scaling the coordinates.
TEST_F(ThreeMfSupport, supportIsASecondModel) {
    const ModelFile file = loadModelFile(path_);
    ASSERT_TRUE(file.loaded);
    EXPECT_EQ(file.model.unit(), "inch");
    EXPECT_EQ(file.model.facetCount(), 4);
    ASSERT_TRUE(file.support);
    EXPECT_EQ(file.support->facetCount(), 1);
    EXPECT_EQ(file.support->boundsMin(), (std::array<float, 3>{0, 0, -5}));
}

// The facets add up, 4 + 1 = 5, and the box now reaches down to the support's z of -5.
TEST_F(ThreeMfSupport, supportStaysInTheModelWhenNotSeparated) {
    const ModelFile file = loadModelFile(path_, LoadOptions{.separateSupport = false});
    ASSERT_TRUE(file.loaded);
    EXPECT_FALSE(file.support);
    EXPECT_EQ(file.model.facetCount(), 5);
    EXPECT_EQ(file.model.boundsMin(), (std::array<float, 3>{0, 0, -5}));
}

// Something in the package that is not read leaves the model loaded and the problem unset; the
// note appears among the warnings alone.
TEST(ApiLoad, unreadExtensionIsAWarning) {
    const ModelFile file = loadModelFile(realModel("trimesh__P_XPM_0331_01.3mf"));
    ASSERT_TRUE(file.loaded);
    EXPECT_FALSE(file.problem);
    EXPECT_EQ(file.model.unit(), "millimeter");
    ASSERT_EQ(file.model.warnings().size(), 1u);
    EXPECT_NE(file.model.warnings()[0].find("materials and properties extension"), std::string::npos)
        << file.model.warnings()[0];
    // Only a 3MF model has a unit.
    EXPECT_EQ(loadModelFile(sourcePath("examples/cube.stl")).model.unit(), "");
}

// One file that gives a problem. A problem does not always mean failure: with loaded set, part of
// the mesh was kept and facets says how much.
struct ProblemCase {
    const char* name;
    const char* fileName;
    std::string content;  // no file at all when empty
    bool loaded;
    FileFormat format;
    // The bare reason, without the path and the opening words that the full message adds.
    std::string cause;
    int facets;
};

class FileProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(FileProblems, sayWhatAndWhere) {
    const ProblemCase& c = GetParam();
    const testing::ScratchDir scratch;
    // With empty content the name is formed but nothing is written, so the load meets a path that
    // does not exist.
    const std::string path =
        c.content.empty() ? scratch.path(c.fileName) : scratch.write(c.fileName, c.content);
    const ModelFile file = loadModelFile(path);
    EXPECT_EQ(file.loaded, c.loaded);
    EXPECT_EQ(file.format, c.format);
    ASSERT_TRUE(file.problem);
    EXPECT_EQ(file.problem->path, path);
    EXPECT_EQ(file.problem->cause, c.cause);
    // The message is built from the path and the cause, with an opening that depends on loaded. A
    // missing file gives "Cannot read", the path, a colon and "the file does not exist".
    const std::string message =
        (c.loaded ? "Only part of " + path + " could be read: " : "Cannot read " + path + ": ") + c.cause;
    EXPECT_EQ(file.problem->message, message);
    EXPECT_EQ(file.model.facetCount(), c.facets);
}

// Writes one facet per line, so that line numbers in messages are easy to work out. For i = 1 the
// first two corners coincide; the expected count of 12 shows that such a facet is kept.
std::string asciiFacets(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "facet normal 0 0 1 outer loop vertex " + std::to_string(i) +
                " 0 0 vertex 1 0 0 vertex 0 1 0 endloop endfacet\n";
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Api, FileProblems,
    ::testing::Values(
        // Without a first line to read, an .stl counts as text.
        ProblemCase{"missing", "missing.stl", "", false, FileFormat::asciiStl, "the file does not exist", 0},
        ProblemCase{"indexOutOfRange", "refused.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 3\n", false,
                    FileFormat::vertexList,
                    "line 4: a facet names vertex 3, but there are only 3 vertices (counted from 0)", 0},
        ProblemCase{"notAZip", "broken.3mf", "not a zip", false, FileFormat::threeMf,
                    "not a zip archive, or a damaged one (Not a zip archive)", 0},
        // A partial model is loaded, with its note as the problem.
        ProblemCase{
            "partial", "partial.stl", "solid p\n" + asciiFacets(12) + "oops\n", true, FileFormat::asciiStl,
            "line 14: a facet should start here with \"facet normal\"; the first 12 facets are shown", 12}),
    [](const auto& row) { return std::string(row.param.name); });

// Standard output and standard error go to files while it lives.
class CapturedOutput {
public:
    explicit CapturedOutput(const testing::ScratchDir& scratch)
        : out_(scratch.path("stdout.txt")), errors_(scratch.path("stderr.txt")) {
        // Empties the buffers first, so that text printed earlier still reaches the real streams
        // and not the capture files.
        std::fflush(nullptr);
        // The copies keep the original targets open; without them nothing could be put back once
        // dup2 has replaced the descriptors.
        savedOut_ = ::dup(STDOUT_FILENO);
        savedErrors_ = ::dup(STDERR_FILENO);
        redirect(out_, STDOUT_FILENO);
        redirect(errors_, STDERR_FILENO);
    }
    // Covers a test that ends before take(). After take() this does nothing.
    ~CapturedOutput() { restore(); }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    // Puts the streams back and gives what each received.
    std::pair<std::string, std::string> take() {
        restore();
        return {testing::readBytes(out_), testing::readBytes(errors_)};
    }

private:
    // Works on the descriptor, so output is caught whether it comes through a stream or straight
    // from a system call. The descriptor from open can be closed afterwards, because its duplicate
    // keeps the file open.
    static void redirect(const std::string& path, int fd) {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, fd);
        ::close(file);
    }
    void restore() {
        // A negative descriptor marks the streams as already put back, which lets take() and the
        // destructor both call this.
        if (savedOut_ < 0) return;
        // Text still buffered belongs to the capture, so it has to be written out before the
        // descriptors change back.
        std::fflush(nullptr);
        ::dup2(savedOut_, STDOUT_FILENO);
        ::dup2(savedErrors_, STDERR_FILENO);
        ::close(savedOut_);
        ::close(savedErrors_);
        savedOut_ = savedErrors_ = -1;
    }

    std::string out_;
    std::string errors_;
    int savedOut_ = -1;
    int savedErrors_ = -1;
};

// The programs show a load's problem; the library only hands it back.
TEST(ApiLoad, writesNothingOfItsOwn) {
    const testing::ScratchDir scratch;
    // Declared after the scratch directory and so destroyed before it: the streams leave the files
    // before the directory is removed.
    CapturedOutput captured(scratch);
    const ModelFile missing = loadModelFile(scratch.path("missing.stl"));
    const ModelFile partial =
        loadModelFile(scratch.write("partial.stl", "solid p\n" + asciiFacets(2) + "oops\n"));
    SceneOptions options;
    options.models = {partial.model};
    options.width = 30;
    options.height = 20;
    const RenderResult drawn = renderImage(options);
    options.view = "nowhere";
    const RenderResult refused = renderImage(options);
    const auto [out, errors] = captured.take();
    // Makes sure all four paths really ran, a missing file, a partial one, a drawn picture and a
    // refused view; otherwise the silence would prove little. The checks come after take(), so
    // their own failure messages reach the real output.
    EXPECT_TRUE(missing.problem && partial.problem && !drawn.image.empty() && refused.problem);
    EXPECT_EQ(out, "");
    EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace prismet
