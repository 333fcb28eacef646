// performLoad: whatever a load has to say reaches the user as one message
// box that names the file and the cause in words, with the classic numbered
// text (code, path and cause) as its detail.
#include "session/load_sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/solid_table.h"
#include "tests/readers/binary_stl_fixture.h"
#include "tests/readers/three_mf_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/shared_state_fixture.h"

namespace prismet {
namespace {

// Runs performLoad on small files made to fail in one known way and compares the status, the
// facets kept and the single message box. The helpers build file contents with a known faulty
// line, and the row table pairs such contents with the expected words and detail. The
// parameterised test writes the file to a scratch folder, loads it and puts the real path into the
// expected texts. The remaining tests cover a full table, boxes that use the short file name, and
// a good file that shows nothing.
std::string asciiFacets(int count, const std::string& lastVertexWord = "vertex") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string word = i + 1 == count ? lastVertexWord : "vertex";
        text += "facet normal 0 0 1\nouter loop\n" + word + " " + std::to_string(i) +
                " 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n";
    }
    return text;
}

// The 0-based list of the example: 20 vertices, ten good facets,
// and on line 31 a facet that names one vertex too many.
std::string listNamingVertex20() {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "v " + std::to_string(i) + " 0 0\n";
    for (int i = 0; i < 10; ++i) text += "f 0 1 2\n";
    // The vertices are numbered 0 to 19, so 20 is the first index out of range.
    return text + "f 0 1 20\n";
}

const std::string kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

// One file and the single box its load shows: what it says, and its detail:
// the code, the text the box has always had (the path, or the reader's
// words) and, after a colon, the cause; "%p" stands for the file's path. One
// row per cause.
struct OneBoxRow {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    // Never null, because the test reads its first character to tell the folder case from a
    // missing file.
    const char* fileName;                // empty: the scratch folder itself
    std::function<std::string()> bytes;  // nullptr: the file does not exist
    LoadStatus status;
    // Zero for a refused file; a file read in part has the count that was kept, such as 12.
    int facets;  // in the Solid the load filled
    std::string words;
    std::string detail;
    Alarm alarm = Alarm::error;
};

// GoogleTest finds this by the row's namespace and prints the name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const OneBoxRow& row, std::ostream* out) { *out << row.name; }

// The contents are functions, so a file is built when its test runs and not at program start. In
// the rows that fail, the number in the detail follows the status: refused gives 32768, cannotOpen
// 32769, cannotRead 32770 and negativeCount 524338. Rows with status ok still expect a box,
// because part of the file was lost.
const std::vector<OneBoxRow> kOneBoxRows = {
    // Opening.
    {"missingFile", "missing.stl", nullptr, LoadStatus::cannotOpen, 0,
     "Cannot read %p: the file does not exist", "Error #32769  %p: the file does not exist"},
    {"folderAsModel", "", nullptr, LoadStatus::cannotRead, 0, "Cannot read %p: it is a folder, not a file",
     "Error #32770  %p: it is a folder, not a file"},
    // Binary STL.
    {"binaryNegativeCount", "negative.stl", [] { return testing::stlBytes(testing::cubeFacets(), -1); },
     LoadStatus::negativeCount, 0, "Cannot read %p: the facet count in the header is negative",
     "Error #524338  %p: the facet count in the header is negative"},
    {"binaryEmptyFile", "empty.stl", [] { return std::string(); }, LoadStatus::cannotRead, 0,
     "Cannot read %p: the file is empty", "Error #32770  %p: the file is empty"},
    {"binaryShorterThanHeader", "header.stl", [] { return std::string(12, 'h'); }, LoadStatus::cannotRead, 0,
     "Cannot read %p: the file has only 12 bytes, fewer than the 80 of an STL header",
     "Error #32770  %p: the file has only 12 bytes, fewer than the 80 of an STL header"},
    {"binaryCountWithoutRecords", "none.stl", [] { return testing::stlBytes({}, 3000); },
     LoadStatus::cannotRead, 0,
     "Cannot read %p: the header counts 3,000 facets, but the file ends before the first",
     "Error #32770  %p: the header counts 3,000 facets, but the file ends before the first"},
    // A note, not a refusal: the facets that came are kept.
    {"binaryShortFileKeepsWhatCame", "short.stl",
     [] { return testing::stlBytes(testing::cubeFacets(), 3000); }, LoadStatus::ok, 12,
     "Only part of %p could be read: the file ends after 12 of its 3,000 facets",
     "Number of facets: must be 3000, actual 12: the file ends after 12 of its 3,000 facets"},
    // ASCII STL: the word the statement starts with, its line and what belongs there.
    {"asciiEarlySyntaxError", "early.stl", [] { return "solid t\n" + asciiFacets(3, "vertx"); },
     LoadStatus::refused, 0,
     "Cannot read %p: line 18: a facet needs three corners, each starting with \"vertex\"",
     "Error #32768  Error in file %p >vertx<: line 18: a facet needs three corners, each starting with "
     "\"vertex\""},
    // The error and the facets kept, which were two boxes, are one of two lines.
    {"asciiLateSyntaxErrorKeepsFacets", "late.stl", [] { return "solid t\n" + asciiFacets(13, "vertx"); },
     LoadStatus::ok, 12,
     "Only part of %p could be read: line 88: a facet needs three corners, each starting with \"vertex\"; "
     "the first 12 facets are shown",
     "Error #32768  Error in file %p >vertx<: line 88: a facet needs three corners, each starting with "
     "\"vertex\"\nFirst 12 facets read"},
    {"asciiMissingOuterLoop", "outer.stl",
     [] { return "solid t\nfacet normal 0 0 1\nouter\nvertex 0 0 0\n"; }, LoadStatus::refused, 0,
     "Cannot read %p: line 3: \"outer loop\" should follow the facet normal",
     "Error #32768  Error in file %p >outer<: line 3: \"outer loop\" should follow the facet normal"},
    {"asciiEndsInsideFacet", "cut.stl",
     [] { return "solid t\n" + asciiFacets(2) + "facet normal 0 0 1\nouter"; }, LoadStatus::refused, 0,
     "Cannot read %p: the file ends inside facet 3",
     "Error #32768  Error in file %p >outer<: the file ends inside facet 3"},
    {"asciiWithoutEndsolid", "open.stl", [] { return "solid t\n" + asciiFacets(2); }, LoadStatus::refused, 0,
     "Cannot read %p: the file ends without \"endsolid\"",
     "Error #32768  Error in file %p >endfacet<: the file ends without \"endsolid\""},
    // The 0-based vertex/facet list.
    {"vertexListBadIndex", "list.obj", listNamingVertex20, LoadStatus::refused, 0,
     "Cannot read %p: line 31: a facet names vertex 20, but there are only 20 vertices (counted from 0)",
     "Error #32768  %p: line 31: a facet names vertex 20, but there are only 20 vertices (counted from 0)"},
    {"vertexListBadNumber", "number.obj", [] { return std::string("v 0 0 0\nv 1 zero 0\n"); },
     LoadStatus::refused, 0, "Cannot read %p: line 2: a vertex line needs three numbers",
     "Error #32768  %p: line 2: a vertex line needs three numbers"},
    // Wavefront .obj.
    {"wavefrontBadIndex", "wave.obj", [] { return kTriangle + "f 1 2 4\n"; }, LoadStatus::refused, 0,
     "Cannot read %p: line 4: a face names vertex 4, but only 3 vertices come before it",
     "Error #32768  %p: line 4: a face names vertex 4, but only 3 vertices come before it"},
    {"wavefrontZeroIndex", "zero.obj", [] { return kTriangle + "f 1//1 2//1 3//1\nf 0//1 1//1 2//1\n"; },
     LoadStatus::refused, 0, "Cannot read %p: line 5: a face names vertex 0, but vertices are counted from 1",
     "Error #32768  %p: line 5: a face names vertex 0, but vertices are counted from 1"},
    // 3MF.
    {"threeMfEmptyFile", "empty.3mf", [] { return std::string(); }, LoadStatus::refused, 0,
     "Cannot read %p: the file is empty", "Error #32768  %p: the file is empty"},
    {"threeMfNotAZip", "part.3mf", [] { return std::string("not a zip"); }, LoadStatus::refused, 0,
     "Cannot read %p: not a zip archive, or a damaged one (Not a zip archive)",
     "Error #32768  %p: not a zip archive, or a damaged one (Not a zip archive)"},
    {"threeMfWithoutModelPart", "norels.3mf",
     [] {
         // Zipped directly, without the package helper the next rows use, so the archive holds the
         // model part but no _rels/.rels that leads to it.
         return testing::zipBytes({{"3D/3dmodel.model", testing::modelXml(testing::meshObject(1), "")}});
     },
     LoadStatus::refused, 0, "Cannot read %p: no 3D model part: the package has no _rels/.rels to name one",
     "Error #32768  %p: no 3D model part: the package has no _rels/.rels to name one"},
    {"threeMfMissingObject", "item.3mf",
     [] { return testing::packageBytes(testing::modelXml(testing::meshObject(1), testing::item(7))); },
     LoadStatus::refused, 0,
     "Cannot read %p: build item 1 names object 7, which part /3D/3dmodel.model does not define",
     "Error #32768  %p: build item 1 names object 7, which part /3D/3dmodel.model does not define"},
    {"threeMfTriangleIndex", "index.3mf",
     [] {
         // Three vertices have the indices 0 to 2, so the 3 in the triangle is the first one out
         // of range.
         return testing::packageBytes(testing::modelXml(
             testing::meshObject(1, "model", testing::meshXml({"0 0 0", "1 0 0", "0 1 0"}, {"0 1 3"})),
             testing::item(1)));
     },
     LoadStatus::refused, 0,
     "Cannot read %p: part /3D/3dmodel.model, line 9: object 1: triangle 0 names vertex 3, but the object "
     "has only 3 vertices (counted from 0)",
     "Error #32768  %p: part /3D/3dmodel.model, line 9: object 1: triangle 0 names vertex 3, but the object "
     "has only 3 vertices (counted from 0)"},
};

std::string withPath(std::string text, const std::string& path) {
    // The search goes on behind the inserted path, so a path that itself contains "%p" is neither
    // replaced again nor able to keep the loop running forever. With the path "/t/x", a mark at
    // position 12 is replaced and the next search starts at 16.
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
    // Three cases: contents given, so the file is written; a name without contents, so the path is
    // formed but nothing is created there; and an empty name, so the folder itself is loaded.
    const std::string path =
        row.bytes ? scratch_.write(row.fileName, row.bytes())
                  : (*row.fileName != '\0' ? scratch_.path(row.fileName) : scratch_.dir().string());
    EXPECT_EQ(performLoad(scene, path), row.status);
    // The slot is read after failed loads too, so a load must leave a Solid in slot 0 even when it
    // could read nothing from the file.
    EXPECT_EQ(scene.solidAt(0)->facetCount, row.facets);
    const std::vector<MessageBoxRequest> boxes = messages_.messages();
    // Stops the test here, because the checks below index the first box; the texts are printed to
    // show which boxes came instead.
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(messages_.texts());
    EXPECT_EQ(boxes[0].text, withPath(row.words, path));
    EXPECT_EQ(boxes[0].detail, withPath(row.detail, path));
    // A partial read is shown with the error icon as well, although its status is ok.
    EXPECT_EQ(boxes[0].icon, MessageIcon::error);
    EXPECT_EQ(boxes[0].alarm, row.alarm);
}

// The row's name replaces the running number, so a single case can be picked with a filter such as
// Files/OneBoxPerLoad.showsTheReadersProblemOnce/missingFile.
INSTANTIATE_TEST_SUITE_P(Files, OneBoxPerLoad, ::testing::ValuesIn(kOneBoxRows),
                         [](const auto& row) { return std::string(row.param.name); });

using LoadSequenceTest = test::SharedStateTest;

// No reader runs: the box names the path and why nothing more fits.
TEST_F(LoadSequenceTest, fullTableShowsTheOpenErrorWithThePath) {
    // Raising the count alone makes the table look full, with no need to load 200 models.
    storeSolidCount(scene.view, kSolidSlots);
    EXPECT_EQ(performLoad(scene, "/models/one-too-many.stl"), LoadStatus::tableFull);
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Cannot read /models/one-too-many.stl: the viewer "
                                                          "already holds 200 models, the most it can"});
    // The detail has the same number as a file that cannot be opened, 32769, so the cause after
    // the colon and the returned status are what tell the two apart.
    EXPECT_EQ(messages_.messages().at(0).detail,
              "Error #32769  /models/one-too-many.stl: the viewer already holds 200 models, the most it can");
}

// The viewer's boxes name the file as its title does, by its name alone;
// the detail keeps the whole path.
TEST_F(LoadSequenceTest, viewerBoxesNameTheFileByItsName) {
    testing::ScratchDir scratch;
    // The fourth line gives two of the three numbers of a vertex, which is the line the box has to
    // name.
    const std::string broken =
        scratch.write("model.stl", "solid m\nfacet normal 0 0 1\nouter loop\nvertex 1 2\n");
    const std::string missing = scratch.path("missing.obj");
    // Without the third argument the words carry the whole path, as the table above expects.
    EXPECT_NE(performLoad(scene, broken, FileNaming::byName), LoadStatus::ok);
    EXPECT_NE(performLoad(scene, missing, FileNaming::byName), LoadStatus::ok);
    const std::vector<MessageBoxRequest> boxes = messages_.messages();
    // The first failure does not stop the second load, and the boxes are kept in the order of the
    // loads.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Cannot read model.stl: line 4: a vertex needs three numbers");
    EXPECT_EQ(boxes[0].detail,
              "Error #32768  Error in file " + broken + " >vertex<: line 4: a vertex needs three numbers");
    EXPECT_EQ(boxes[1].text, "Cannot read missing.obj: the file does not exist");
    EXPECT_EQ(boxes[1].detail, "Error #32769  " + missing + ": the file does not exist");
}

TEST_F(LoadSequenceTest, goodFileShowsNothing) {
    EXPECT_EQ(performLoad(scene, PRISMET_SOURCE_DIR "/examples/torus.stl"), LoadStatus::ok);
    EXPECT_TRUE(messages_.texts().empty());
    // Silence alone would also fit a load that read nothing, so the facets are checked too.
    EXPECT_GT(scene.solidAt(0)->facetCount, 0);
}

}  // namespace
}  // namespace prismet
