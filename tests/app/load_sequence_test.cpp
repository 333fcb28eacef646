// performLoad: whatever a load has to say reaches the user as one message
// box, the reader's own when it names a problem, else the path.
#include "app/load_sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/solid_table.h"
#include "tests/app/shared_state_fixture.h"
#include "tests/readers/binary_stl_fixture.h"
#include "tests/readers/three_mf_fixture.h"
#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

// Builds facets without the leading "solid" line, which the rows add. Only the last facet takes
// lastVertexWord, so a misspelt word leaves count - 1 good facets before the error.
std::string asciiFacets(int count, const std::string& lastVertexWord = "vertex") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string word = i + 1 == count ? lastVertexWord : "vertex";
        text += "facet normal 0 0 1\nouter loop\n" + word + " " + std::to_string(i) +
                " 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n";
    }
    return text;
}

// One file and the single box its load shows; "%p" stands for its path.
struct OneBoxRow {
    const char* name;
    const char* fileName;
    std::function<std::string()> bytes;  // nullptr: the file does not exist
    // What performLoad returns. It can be 0 although a box is shown, when the reader kept part of
    // the file.
    int status;
    // Checked in slot 0, which is where the first load into an empty scene goes.
    int facets;  // in the Solid the load filled
    std::string text;
    Alarm alarm = Alarm::error;
};

void PrintTo(const OneBoxRow& row, std::ostream* out) { *out << row.name; }

// The short binary file announces 20 facets but holds the cube's 12, which are kept with status 0.
// Of the text files, an error in facet 3 discards the two good facets, while one in facet 13 keeps
// the first 12. The two .obj rows differ in numbering: an index of 0 makes the first a zero-based
// list, where 3 is already too large for three vertices; the second counts from 1, so 4 is the
// first bad index.
const std::vector<OneBoxRow> kOneBoxRows = {
    {"missingFile", "missing.stl", nullptr, 2, 0, "Error #32769  %p"},
    {"binaryNegativeCount", "negative.stl", [] { return testing::stlBytes(testing::cubeFacets(), -1); }, 4, 0,
     "Error #524338  %p"},
    {"binaryEmptyFile", "empty.stl", [] { return std::string(); }, 3, 0, "Error #32770  %p"},
    {"binaryShortFileKeepsWhatCame", "short.stl", [] { return testing::stlBytes(testing::cubeFacets(), 20); },
     0, 12, "Number of facets: must be 20, actual 12"},
    {"asciiEarlySyntaxError", "early.stl", [] { return "solid t\n" + asciiFacets(3, "vertx"); }, 1, 0,
     "Error #32768  Error in file %p >vertx<"},
    // The error and the facets kept, which were two boxes, are one of two lines.
    {"asciiLateSyntaxErrorKeepsFacets", "late.stl", [] { return "solid t\n" + asciiFacets(13, "vertx"); }, 0,
     12, "Error #32768  Error in file %p >vertx<\nFirst 12 facets read"},
    {"vertexListBadIndex", "list.obj", [] { return std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 3\n"); }, 2,
     0, "Error #32768  %p, line 4: facet index 3 is outside 0..2"},
    {"wavefrontBadIndex", "wave.obj", [] { return std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n"); }, 2,
     0, "Error #32768  %p, line 4: vertex index 4 is outside the 3 vertices read so far"},
    {"threeMfNotAZip", "part.3mf", [] { return std::string("not a zip"); }, 2, 0,
     "Error #32768  %p: not a zip archive, or a damaged one (Not a zip archive)"},
    {"threeMfMissingObject", "item.3mf",
     [] { return testing::packageBytes(testing::modelXml(testing::meshObject(1), testing::item(7))); }, 2, 0,
     "Error #32768  %p: build item 1 names object 7, which part /3D/3dmodel.model does not define"},
};

// The search goes on behind the inserted path, so a path that itself contained "%p" would not be
// expanded again and the loop must end.
std::string withPath(std::string text, const std::string& path) {
    for (std::size_t at = text.find("%p"); at != std::string::npos; at = text.find("%p", at + path.size())) {
        text.replace(at, 2, path);
    }
    return text;
}

class OneBoxPerLoad : public test::SharedStateTest, public ::testing::WithParamInterface<OneBoxRow> {
protected:
    testing::ScratchDir scratch_;
};

TEST_P(OneBoxPerLoad, showsTheReadersProblemOnce) {
    const OneBoxRow& row = GetParam();
    // A row without bytes only forms a path in the scratch directory and writes nothing, so
    // opening it fails.
    const std::string path =
        row.bytes ? scratch_.write(row.fileName, row.bytes()) : scratch_.path(row.fileName);
    EXPECT_EQ(performLoad(scene, path), row.status);
    EXPECT_EQ(scene.table.solids[0].facetCount, row.facets);
    const std::vector<MessageBoxRequest> boxes = messages_.messages();
    // This must stop the test on failure, because boxes[0] is read below; the texts of all boxes
    // are printed to show what came instead.
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(messages_.texts());
    EXPECT_EQ(boxes[0].text, withPath(row.text, path));
    EXPECT_EQ(boxes[0].icon, MessageIcon::error);
    EXPECT_EQ(boxes[0].alarm, row.alarm);
}

INSTANTIATE_TEST_SUITE_P(Files, OneBoxPerLoad, ::testing::ValuesIn(kOneBoxRows),
                         [](const auto& row) { return std::string(row.param.name); });

using LoadSequenceTest = test::SharedStateTest;

// No reader runs, so the box names the path.
TEST_F(LoadSequenceTest, fullTableShowsTheOpenErrorWithThePath) {
    // Only the count is raised, with no solids behind it. A full table is refused before the file
    // is looked at, with the same status 2 and error number as a file that cannot be opened.
    storeSolidCount(scene.view, kSolidSlots);
    EXPECT_EQ(performLoad(scene, "/models/one-too-many.stl"), 2);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Error #32769  /models/one-too-many.stl"});
}

TEST_F(LoadSequenceTest, goodFileShowsNothing) {
    // The macro is a string literal, joined to the rest of the path at compile time, so the test
    // does not depend on the working directory.
    EXPECT_EQ(performLoad(scene, PRISMET_SOURCE_DIR "/examples/torus.stl"), 0);
    EXPECT_TRUE(messages_.texts().empty());
    // Silence alone would also fit a load that did nothing, so facets must have arrived in the
    // first slot.
    EXPECT_GT(scene.table.solids[0].facetCount, 0);
}

}  // namespace
}  // namespace prismet
