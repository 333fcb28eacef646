// Tests of the Wavefront .obj reader and of the choice between it and the
// 0-based .OBJ list.
#include "readers/wavefront_obj.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "model/normal_table.h"
#include "readers/load_model.h"
#include "scene/scene.h"
#include "tests/readers/encoded_text.h"
#include "tests/readers/reader_test_support.h"

namespace prismet {
namespace {

using testing::ScratchDir;

struct Choice {
    // Becomes the last part of the gtest name, so it has to be unique within the suite and made of
    // letters and digits.
    const char* label;
    std::string text;
    // True for the Wavefront reader, false for the 0-based list.
    bool wavefront;
};

class WavefrontChoiceTest : public ::testing::TestWithParam<Choice> {};

TEST_P(WavefrontChoiceTest, contentDecides) {
    // The function gets the text itself and not a path, so these cases need no file.
    EXPECT_EQ(isWavefrontText(GetParam().text), GetParam().wavefront);
}

const std::string kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

// With face lines, a file stays with the list only if each of them has exactly three plain indices
// and at least one index is 0. So "f 1 2 3" followed by "f 3 2 0" is a list, while a single "f 0
// 1" makes the file Wavefront although "f 0 1 2" follows. Zero counts in any notation, such as 00
// or 0x0. An indented f is no face line to the list, so it neither decides for the list nor spoils
// it.
INSTANTIATE_TEST_SUITE_P(
    Files, WavefrontChoiceTest,
    ::testing::Values(
        // The 0-based list keeps every file with face lines it read before, and
        // those without of vertex lines, comments and blanks only.
        Choice{"empty", "", false}, Choice{"commentOnly", "# nothing\n", false},
        Choice{"verticesOnly", kTriangle, false}, Choice{"zeroBased", kTriangle + "f 0 1 2\n", false},
        Choice{"zeroInAnyFace", kTriangle + "v 1 1 1\nf 1 2 3\nf 3 2 0\n", false},
        Choice{"octalZero", kTriangle + "f 00 01 02\n", false},
        Choice{"hexZero", kTriangle + "f 0x0 0x1 0x2\n", false},
        Choice{"negativeWithZero", kTriangle + "f 0 -1 2\n", false},
        Choice{"trailingCommentAndCrLf", kTriangle + "f 0 1 2 # first\r\n", false},
        Choice{"faceWithLeadingBlankIsNoListFace", kTriangle + " f 1 2 3\nf 0 1 2\n", false},
        Choice{"blanksAndIndentedComment", "\n \t\n  # scan\n" + kTriangle, false},
        Choice{"utf8MarkBeforeVertices", "\xEF\xBB\xBF" + kTriangle, false},
        // Face lines decide, whatever the other lines are.
        Choice{"normalsBesideZeroBasedFaces", kTriangle + "vn 0 0 1\nf 0 1 2\n", false},
        // Everything else is Wavefront.
        Choice{"countedFromOne", kTriangle + "f 1 2 3\n", true},
        Choice{"slashedCorners", kTriangle + "f 0/1 1/2 2/3\n", true},
        Choice{"fourCorners", kTriangle + "v 1 1 0\nf 0 1 2 3\n", true},
        Choice{"twoCorners", kTriangle + "f 0 1\nf 0 1 2\n", true},
        Choice{"wordAfterIndices", kTriangle + "f 0 1 2 x\n", true},
        Choice{"longerKeyword", kTriangle + "fo 0 1 2\nf 0 1 2\n", true},
        Choice{"backslashJoin", kTriangle + "f 0 1 \\\n2\n", true},
        // A file without faces is Wavefront for any other statement.
        Choice{"normalsWithoutFaces", kTriangle + "vn 0 0 1\n", true},
        Choice{"texturesWithoutFaces", "vt 0 0\n" + kTriangle, true},
        Choice{"objectNameWithoutFaces", "o cloud\n" + kTriangle, true},
        Choice{"indentedVertexWithoutFaces", kTriangle + " v 1 1 1\n", true},
        Choice{"onlyAnIndentedFace", kTriangle + " f 1 2 3\n", true},
        Choice{"keywordGluedToNumber", "v1 2 3\n", true}),
    [](const ::testing::TestParamInfo<Choice>& param) { return std::string(param.param.label); });

class WavefrontObjTest : public ::testing::Test {
protected:
    // Starts from a fresh Solid each time, so a test may load repeatedly and nothing seen
    // afterwards comes from an earlier load. It calls the Wavefront reader directly; the choice by
    // content plays no part, and even a text that would go to the list is read here as Wavefront.
    LoadStatus load(const std::string& text) {
        solid = Solid{};
        path = scratch.write("model.obj", text);
        result = readWavefrontObj(path, &solid);
        return result.status;
    }

    // Gives the facets in file order with 0-based indices, so "f 1 2 3" appears as {0, 1, 2}. Only
    // the first corner needs vertexOf before the cast.
    std::vector<std::array<int, 3>> facets() const {
        std::vector<std::array<int, 3>> out;
        for (int i = 0; i < solid.facetCount; ++i) {
            const Facet& f = solid.facets[static_cast<std::size_t>(i)];
            out.push_back({static_cast<int>(vertexOf(f.corner[0])), static_cast<int>(f.corner[1]),
                           static_cast<int>(f.corner[2])});
        }
        return out;
    }

    ScratchDir scratch;
    std::string path;
    Solid solid;
    LoadResult result;
};

using Triangles = std::vector<std::array<int, 3>>;

struct Accepted {
    const char* label;
    std::string text;
    int vertices;
    // The triangles after fanning, 0-based, not the face lines as written. Skipped faces do not
    // appear.
    Triangles facets;
};

class WavefrontAcceptedTest : public WavefrontObjTest, public ::testing::WithParamInterface<Accepted> {};

TEST_P(WavefrontAcceptedTest, loads) {
    ASSERT_EQ(load(GetParam().text), LoadStatus::ok) << ::testing::PrintToString(result.problem);
    EXPECT_EQ(solid.vertexCount, GetParam().vertices);
    EXPECT_EQ(facets(), GetParam().facets);
    EXPECT_EQ(result.problem, std::nullopt);
    // The reader itself records the path on the solid; no caller adds it here.
    EXPECT_EQ(solid.sourcePath, path);
}

// Five corners of a flat convex outline. A face over all of them fans into 5 - 2 = 3 triangles
// that share the first corner.
const std::string kPentagon = "v 0 0 0\nv 2 0 0\nv 3 1 0\nv 1 3 0\nv -1 1 0\n";

// Negative indices count back from the vertices read so far: with three vertices -3 is 3 - 3 = 0,
// and after one more the same -3 is 4 - 3 = 1. Faces with fewer than three corners give no facet
// but do not fail the file. Keywords are case-sensitive, so "V 9" is ignored and not refused as a
// short vertex line. Unlike in the 0-based list, vertices after a face still count and may be used
// by later faces.
INSTANTIATE_TEST_SUITE_P(
    Files, WavefrontAcceptedTest,
    ::testing::Values(
        Accepted{"oneBasedTriangle", kTriangle + "f 1 2 3\n", 3, {{0, 1, 2}}},
        Accepted{
            "polygonFansFromFirstCorner", kPentagon + "f 1 2 3 4 5\n", 5, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
        Accepted{"cornerForms",
                 kPentagon +
                     "vt 0 0\nvn 0 0 1\nf 1/1 2/1 3/1\nf 1//1 3//1 4//1\nf 1/1/1 4/1/1 5/1/1\nf 5 1/1 2//1\n",
                 5,
                 {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {4, 0, 1}}},
        Accepted{"emptyTextureAndNormalSlots", kTriangle + "f 1// 2// 3//\n", 3, {{0, 1, 2}}},
        Accepted{"negativeCountBackFromLastVertexSoFar",
                 kTriangle + "f -3 -2 -1\nv 1 1 0\nf -3 -2 -1/1/1\n",
                 4,
                 {{0, 1, 2}, {1, 2, 3}}},
        Accepted{"shortFacesSkipped", kTriangle + "f 1 2\nf 3\nf\nf 1// 2//\nf 1 2 3\n", 3, {{0, 1, 2}}},
        Accepted{"backslashJoinsLines",
                 "v 0 \\\n0 0\nv 1 0 0\nv 0 1 0\nf 1 \\\n 2 \\\r\n3\nf 3 2 1\n",
                 3,
                 {{0, 1, 2}, {2, 1, 0}}},
        Accepted{"comments",
                 "# made by hand\nv 0 0 0 # origin\nv 1 0 0\nv 0 1 0#tight\n# f 9 9 9\nf 1 2 3 # one\n#\n",
                 3,
                 {{0, 1, 2}}},
        Accepted{"otherKeywordsIgnored",
                 "mtllib a.mtl\no thing\ng part\ns 1\nusemtl red\n" + kTriangle +
                     "vt 0 0\nvn 0 0 1\nvp 0.5\nl 1 2\np 3\ncurv2 1 2\ncstype bezier\nV 9\nf 1 2 3\n",
                 3,
                 {{0, 1, 2}}},
        Accepted{"extraNumbersOnVertexLines",
                 "v 0 0 0 1\nv 1 0 0 0.5 0.5 0.5\nv 0 1 0 1 0 0 extra\nf 1 2 3\n",
                 3,
                 {{0, 1, 2}}},
        Accepted{"crLfAndTabs", "v\t0 0 0\r\nv 1\t0 0\r\nv 0 1 0\r\n\tf 1\t2 3\r\n", 3, {{0, 1, 2}}},
        Accepted{"verticesAfterFacesAreKept",
                 kTriangle + "f 1 2 3\nv 1 1 0\nf 4 3 2\nv 5 5 5\n",
                 5,
                 {{0, 1, 2}, {3, 2, 1}}},
        Accepted{"noFaces", kTriangle + "f 1 2\n", 3, {}},
        Accepted{"noNewlineAtEnd", kTriangle + "f 1 2 3", 3, {{0, 1, 2}}}),
    [](const ::testing::TestParamInfo<Accepted>& param) { return std::string(param.param.label); });

// Lines longer than the reader's buffer, split across several reads. The
// megabytes of text are made here, not for every run of the test program.
TEST_F(WavefrontObjTest, linesLongerThanTheReadBuffer) {
    // The comment is 3 MiB long and the blanks inside the second vertex line take 2.5 MiB, so the
    // first number of that vertex and the other two arrive in different reads and must still form
    // one line.
    const std::string text = "#" + std::string(3 << 20, 'x') + "\nv 0 0 0\nv 1" + std::string(5 << 19, ' ') +
                             "0 0\r\nv 0 1 0\nf 1 2 3\n";
    ASSERT_EQ(load(text), LoadStatus::ok) << ::testing::PrintToString(result.problem);
    EXPECT_EQ(solid.vertexCount, 3);
    EXPECT_EQ(facets(), (Triangles{{0, 1, 2}}));
}

TEST_F(WavefrontObjTest, numbersInEveryFormTheListReads) {
    // 1e39 is above the largest float, about 3.4e38, so it becomes infinity, with its sign kept.
    // Infinity and NaN do not cause a refusal, not even when a face uses that vertex.
    ASSERT_EQ(load("v +1.5 -.25 1e2\nv 0x1p-1 1E-2 -0\nv 1e39 -1e39 nan\nf 1 2 3\n"), LoadStatus::ok);
    EXPECT_EQ(solid.vertices[0], (Vec3f{1.5f, -0.25f, 100.0f}));
    EXPECT_EQ(solid.vertices[1][0], 0.5f);
    EXPECT_EQ(solid.vertices[1][1], 0.01f);
    // -0 and 0 compare equal, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(solid.vertices[1][2]));
    EXPECT_TRUE(std::isinf(solid.vertices[2][0]) && solid.vertices[2][0] > 0);
    EXPECT_TRUE(std::isinf(solid.vertices[2][1]) && solid.vertices[2][1] < 0);
    // NaN is not equal even to itself, so the third vertex cannot be compared as a whole Vec3f.
    EXPECT_TRUE(std::isnan(solid.vertices[2][2]));
}

TEST_F(WavefrontObjTest, normalFollowsCornerOrderAndVerticesStayApart) {
    // The fourth vertex repeats the first but keeps its own index. "f 4 3 2" covers the same
    // triangle in the opposite order, so its normal points to -z.
    ASSERT_EQ(load(kTriangle + "v 0 0 0\nf 1 2 3\nf 4 3 2\n"), LoadStatus::ok);
    EXPECT_EQ(solid.vertexCount, 4);
    EXPECT_EQ(solid.facets[0].normalIndex, normalIndexOf({0, 0, 1}));
    EXPECT_EQ(solid.facets[1].normalIndex, normalIndexOf({0, 0, -1}));
}

TEST_F(WavefrontObjTest, headerIsFirstCommentLineBeforeTheFaces) {
    ASSERT_EQ(load("# part 7\n# second\n" + kTriangle + "f 1 2 3\n"), LoadStatus::ok);
    EXPECT_EQ(std::string(solid.header.data()), "# part 7\n");
    // The only comment follows a face, so the header stays empty. It also must not show "# part 7"
    // from the load before.
    ASSERT_EQ(load(kTriangle + "f 1 2 3\n# late\n"), LoadStatus::ok);
    EXPECT_EQ(std::string(solid.header.data()), "");
    ASSERT_EQ(load("#" + std::string(200, 'x') + "\n" + kTriangle), LoadStatus::ok);
    // The line has 201 characters; the header keeps the # and 78 more, 79 in all, and the zero
    // byte after them ends the C string read here.
    EXPECT_EQ(std::string(solid.header.data()), "#" + std::string(78, 'x'));
}

using Refused = testing::LineRefusal;

class WavefrontRefusedTest : public WavefrontObjTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(WavefrontRefusedTest, namesFileAndLineAndLoadsNothing) {
    EXPECT_EQ(load(GetParam().text), LoadStatus::refused);
    EXPECT_EQ(result.problem, testing::refusalProblem(path, GetParam()));
    // load() has just emptied solid, so anything found here would come from the refused read
    // itself, for example from the good vertex lines before the bad one.
    testing::expectNothingLoaded(solid);
}

const std::string kNeedsNumbers = "a vertex line needs three numbers";

INSTANTIATE_TEST_SUITE_P(
    Files, WavefrontRefusedTest,
    ::testing::Values(
        Refused{"indexPastTheEnd", kTriangle + "f 1 2 4\n", 4,
                "a face names vertex 4, but only 3 vertices come before it"},
        Refused{"indexOfAVertexNotYetRead", "v 0 0 0\nv 1 0 0\nf 1 2 3\nv 0 1 0\n", 3,
                "a face names vertex 3, but only 2 vertices come before it"},
        Refused{"negativeTooFarBack", kTriangle + "f -4 1 2\n", 4,
                "a face names vertex -4, but only 3 vertices come before it"},
        Refused{"zeroIndex", kTriangle + "f 1/1 2/2 0/3\n", 4,
                "a face names vertex 0, but vertices are counted from 1"},
        Refused{"hugeIndex", kTriangle + "f 1 2 99999999999999999999999\n", 4,
                "a face names vertex 99999999999999999999999, but only 3 vertices come before it"},
        Refused{"longIndexShownCut", kTriangle + "f 1 2 " + std::string(1000, '7') + "\n", 4,
                "a face names vertex " + std::string(40, '7') + "..., but only 3 vertices come before it"},
        Refused{"badIndexInSkippedFace", kTriangle + "f 1 9\n", 4,
                "a face names vertex 9, but only 3 vertices come before it"},
        Refused{"cornerWithoutVertex", kTriangle + "f 1 2 /3\n", 4, "face corner \"/3\" has no vertex index"},
        Refused{"cornerNotANumber", kTriangle + "f 1 2 three\n", 4,
                "face corner \"three\" has no vertex index"},
        Refused{"cornerWithSignOnly", kTriangle + "f 1 2 -\n", 4, "face corner \"-\" has no vertex index"},
        Refused{"vertexWithTwoNumbers", "# c\nv 1 2\n", 2, kNeedsNumbers},
        Refused{"vertexWithWordForNumber", "v 1 2 z\n", 1, kNeedsNumbers},
        Refused{"vertexWithDecimalComma", "v 1,5 2 3\n", 1, kNeedsNumbers},
        Refused{"errorOnJoinedLineNamesItsFirstLine", kTriangle + "f 1 \\\n2 \\\n7\n", 4,
                "a face names vertex 7, but only 3 vertices come before it"},
        Refused{"lineNumbersCountCrLfLines", "v 0 0 0\r\n\r\nv 1 0\r\n", 3, kNeedsNumbers}),
    [](const ::testing::TestParamInfo<Refused>& param) { return std::string(param.param.label); });

TEST_F(WavefrontObjTest, lineNumbersCountPastLongLines) {
    const Refused row{"lineNumbersCountPastLongLines", "#" + std::string(3 << 20, 'x') + "\r\n\nv 1 2\n", 3,
                      kNeedsNumbers};
    EXPECT_EQ(load(row.text), LoadStatus::refused);
    EXPECT_EQ(result.problem, testing::refusalProblem(path, row));
    testing::expectNothingLoaded(solid);
}

TEST_F(WavefrontObjTest, missingFileIsAnOpenError) {
    const std::string missing = scratch.path("missing.obj");
    result = readWavefrontObj(missing, &solid);
    EXPECT_EQ(result.status, LoadStatus::cannotOpen);
    EXPECT_EQ(result.problem, (LoadProblem{kErrOpen, missing + ": the file does not exist"}));
    EXPECT_FALSE(solid.hasArrays());
}

// The same Solid, vertex for vertex and facet for facet.
void expectSameSolid(const Solid& expected, const Solid& actual) {
    // The ASSERTs leave this function when the counts differ, so the loops below cannot run past
    // the end of the shorter arrays. They do not end the calling test.
    ASSERT_EQ(actual.vertexCount, expected.vertexCount);
    ASSERT_EQ(actual.facetCount, expected.facetCount);
    for (int i = 0; i < expected.vertexCount; ++i) EXPECT_EQ(actual.vertices[i], expected.vertices[i]) << i;
    for (int i = 0; i < expected.facetCount; ++i) {
        EXPECT_EQ(actual.facets[i].normalIndex, expected.facets[i].normalIndex) << i;
        // Compares the corners as stored, without vertexOf, so whatever corner[0] holds besides
        // the vertex has to agree too.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(actual.facets[i].corner[k], expected.facets[i].corner[k]) << i;
    }
    EXPECT_EQ(actual.header, expected.header);
}

// Characters of every UTF-8 length, one of them past 16 bits, in the header
// and in a comment line longer than any buffer of the transcoding.
std::string modelWithAccents() {
    std::string longComment = "#";
    for (int i = 0; i < 3000; ++i) longComment += "\xC3\xA9\xE2\x9C\x93\xF0\x9F\x98\x80";
    // The five-cornered face fans into three facets, and "f -1 -2 -3" adds one with the vertices
    // 4, 3 and 2, so the model has four facets. The two faces end in different line ends, which
    // must survive transcoding as well.
    return "# W\xC3\xBCrfel \xE2\x9C\x93 \xF0\x9F\x98\x80\n" + longComment + "\no cube\n" + kPentagon +
           "vn 0 0 1\nf 1//1 2//1 3//1 4//1 5//1\r\nf -1 -2 -3\n";
}

// A surrogate pair split between two reads of the transcoder's 64 KiB buffer.
const std::string kPairAcrossTheBuffer =
    "#" + std::string(32766, 'x') + "\xF0\x9F\x98\x80\n" + kTriangle + "f 1 2 3\n";

// Without the mark skipped, the first vertex would be lost and the face refused.
const std::string kMarkedFirstStatement = kTriangle + "f 1 2 3\n";

struct Encoded {
    const char* label;
    std::string utf8;   // the text
    std::string bytes;  // the file
};

class WavefrontEncodedTest : public WavefrontObjTest, public ::testing::WithParamInterface<Encoded> {};

TEST_P(WavefrontEncodedTest, readsAsTheUtf8Text) {
    ASSERT_EQ(load(GetParam().utf8), LoadStatus::ok) << ::testing::PrintToString(result.problem);
    // Has to be moved out before the second load, which resets solid. Both loads write the same
    // file name, so the second text replaces the first on disk.
    const Solid expected = std::move(solid);
    // Two models without facets would agree too easily; this makes sure that there is something to
    // compare.
    ASSERT_GT(expected.facetCount, 0);
    ASSERT_EQ(load(GetParam().bytes), LoadStatus::ok) << ::testing::PrintToString(result.problem);
    expectSameSolid(expected, solid);
}

// In the pair case, the # and 32766 letters take 65534 bytes after the byte-order mark. The high
// surrogate then fills bytes 65535 and 65536, the end of 64 KiB, and the low one lies beyond it.
// The UTF-8 text of each row is the reference, so a row fails if either form is misread.
INSTANTIATE_TEST_SUITE_P(
    Files, WavefrontEncodedTest,
    ::testing::Values(
        Encoded{"utf16LittleEndian", modelWithAccents(), testing::utf16Bytes(modelWithAccents(), false)},
        Encoded{"utf16BigEndian", modelWithAccents(), testing::utf16Bytes(modelWithAccents(), true)},
        Encoded{"utf16PairAcrossTheBuffer", kPairAcrossTheBuffer,
                testing::utf16Bytes(kPairAcrossTheBuffer, false)},
        Encoded{"utf8Mark", modelWithAccents(), "\xEF\xBB\xBF" + modelWithAccents()},
        Encoded{"utf8MarkBeforeTheFirstStatement", kMarkedFirstStatement,
                "\xEF\xBB\xBF" + kMarkedFirstStatement}),
    [](const ::testing::TestParamInfo<Encoded>& param) { return std::string(param.param.label); });

struct Unreadable {
    const char* label;
    std::string bytes;
    // What the message says after the path. Unlike a LineRefusal there is no separate line number:
    // causes that have one include "line N:" in this text.
    std::string cause;
};

class WavefrontUnreadableTest : public WavefrontObjTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(WavefrontUnreadableTest, refusedNamingTheEncoding) {
    EXPECT_EQ(load(GetParam().bytes), LoadStatus::refused);
    // The whole problem is compared, so rewording a message in the reader means changing it here
    // too.
    EXPECT_EQ(result.problem, (LoadProblem{kErrFormat, path + ": " + GetParam().cause}));
    testing::expectNothingLoaded(solid);
}

const std::string kModel = kTriangle + "f 1 2 3\n";
const std::string kUtf32 = "the file is UTF-32 text; save it as UTF-8 or ASCII";
const std::string kUnmarkedUtf16 =
    "the file looks like UTF-16 text without a byte-order mark; save it as UTF-8 or ASCII";

// UTF-16 units of ASCII text with one unit put between two of its parts.
std::string utf16With(const std::string& before, char32_t unit, const std::string& after, bool bigEndian) {
    // Works on units because a lone surrogate has no valid UTF-8 form and so cannot be part of a
    // text given to utf16Bytes. The 2 is the size of a unit in bytes.
    return testing::unitBytes(testing::utf16Units(before) + unit + testing::utf16Units(after), 2, bigEndian);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WavefrontUnreadableTest,
    ::testing::Values(
        Unreadable{"utf32LittleEndian", testing::utf32Bytes(kModel, false), kUtf32},
        Unreadable{"utf32BigEndian", testing::utf32Bytes(kModel, true), kUtf32},
        Unreadable{"utf16LittleEndianWithoutMark", testing::utf16Bytes(kModel, false, false), kUnmarkedUtf16},
        Unreadable{"utf16BigEndianWithoutMark", testing::utf16Bytes(kModel, true, false), kUnmarkedUtf16},
        Unreadable{"utf32WithoutMark", testing::utf32Bytes(kModel, false, false),
                   "the file looks like UTF-32 text without a byte-order mark; save it as UTF-8 or ASCII"},
        Unreadable{"nulBytes", std::string(64, '\0') + kModel,
                   "the file holds NUL bytes: it is binary data, not text"},
        Unreadable{"utf16OddByteCount", testing::utf16Bytes(kModel, false) + "\n",
                   "line 5: the UTF-16 text ends with half a character (an odd number of bytes)"},
        Unreadable{"utf16HighSurrogateAtTheEnd", utf16With(kModel, 0xD83D, "", true),
                   "line 5: an unpaired UTF-16 surrogate (0xD83D)"},
        Unreadable{"utf16HighSurrogateBeforeALetter", utf16With("# a\n", 0xD800, "x\n" + kModel, false),
                   "line 2: an unpaired UTF-16 surrogate (0xD800)"},
        // The cut line would be a vertex line without three numbers.
        Unreadable{"utf16LowSurrogateInAVertexLine", utf16With("v 0 0 0\nv 1 ", 0xDC00, " 0 0\n", false),
                   "line 2: an unpaired UTF-16 surrogate (0xDC00)"}),
    [](const ::testing::TestParamInfo<Unreadable>& param) { return std::string(param.param.label); });

// How loadModel routes an .obj file, and what it loads.
struct Routed {
    const char* label;
    std::string bytes;
    // What modelFormatOf has to answer, also for files that the load then refuses.
    ModelFormat format;
    LoadStatus status;
    // Expected in the scene after the load; zero in the refused rows.
    int vertices;
    int facets;
};

class ObjRoutingTest : public ::testing::TestWithParam<Routed> {
protected:
    ScratchDir scratch;
    Scene scene;
};

TEST_P(ObjRoutingTest, loadsThroughTheRightReader) {
    const std::string file = scratch.write("model.obj", GetParam().bytes);
    // Checked apart from the load: both readers could give the same counts for some files, and
    // then the counts alone would not show which one was used.
    EXPECT_EQ(modelFormatOf(file), GetParam().format);
    const LoadResult loaded = loadModel(scene.store(), file);
    EXPECT_EQ(loaded.status, GetParam().status) << ::testing::PrintToString(loaded.problem);
    // Refused rows read solidAt(0) as well, so the scene must provide a solid there after a failed
    // load, and it must be empty.
    EXPECT_EQ(scene.solidAt(0)->vertexCount, GetParam().vertices);
    EXPECT_EQ(scene.solidAt(0)->facetCount, GetParam().facets);
}

const std::string kPointCloud = "# scan\nv -1 0 2\nvn 0 0 1\nv 3 4 5\nvn 0 1 0\nvt 0.5 0.5\nv 0 -2 1\n";
const std::string kZeroBased = kTriangle + "f 0 1 2\n";

// The choice is made on the decoded text, so the same 0-based list goes to the list reader from
// UTF-8 or marked UTF-16. Encodings that cannot be read are routed to the Wavefront reader even
// though their text is 0-based, and it refuses them, which leaves no vertices and no facets.
INSTANTIATE_TEST_SUITE_P(
    Files, ObjRoutingTest,
    ::testing::Values(
        Routed{"pointCloudWithNormals", kPointCloud, ModelFormat::wavefront, LoadStatus::ok, 3, 0},
        Routed{"verticesOnlyStayWithTheList", "# c\n\n" + kTriangle, ModelFormat::text, LoadStatus::ok, 3, 0},
        Routed{"utf8MarkedList", "\xEF\xBB\xBF" + kZeroBased, ModelFormat::text, LoadStatus::ok, 3, 1},
        Routed{"utf16List", testing::utf16Bytes(kZeroBased, false), ModelFormat::text, LoadStatus::ok, 3, 1},
        Routed{"utf16Wavefront", testing::utf16Bytes(kModel, true), ModelFormat::wavefront, LoadStatus::ok, 3,
               1},
        Routed{"utf16PointCloud", testing::utf16Bytes(kPointCloud, true), ModelFormat::wavefront,
               LoadStatus::ok, 3, 0},
        Routed{"utf32", testing::utf32Bytes(kZeroBased, false), ModelFormat::wavefront, LoadStatus::refused,
               0, 0},
        // Read as the list, this was an empty model.
        Routed{"utf16WithoutMark", testing::utf16Bytes(kZeroBased, true, false), ModelFormat::wavefront,
               LoadStatus::refused, 0, 0}),
    [](const ::testing::TestParamInfo<Routed>& param) { return std::string(param.param.label); });

TEST_F(WavefrontObjTest, pointCloudIsBoundedByItsVertices) {
    Scene scene;
    // Uses only the scratch folder of the fixture. The model goes through loadModel into a scene
    // of its own, so the members solid and result stay untouched.
    ASSERT_EQ(loadModel(scene.store(), scratch.write("cloud.obj", kPointCloud)).status, LoadStatus::ok);
    const Solid& cloud = *scene.solidAt(0);
    EXPECT_EQ(cloud.facetCount, 0);
    // Without facets the bounds must come from the vertices. The minimum takes x from the first
    // vertex and y and z from the third, so it matches no single vertex. Counting the normal 0 1 0
    // as a point would pull the smallest z from 1 down to 0.
    EXPECT_EQ(cloud.boundsMin, (Vec3f{-1, -2, 1}));
    EXPECT_EQ(cloud.boundsMax, (Vec3f{3, 4, 5}));
    EXPECT_EQ(std::string(cloud.header.data()), "# scan\n");
}

}  // namespace
}  // namespace prismet
