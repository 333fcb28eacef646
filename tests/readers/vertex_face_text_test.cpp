// Tests of the .OBJ vertex/facet text reader.
#include "readers/vertex_face_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/readers/encoded_text.h"
#include "tests/readers/reader_test_support.h"

namespace prismet {
namespace {

using testing::DecimalCommaLocale;
using testing::ScratchDir;

const std::string kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

class VertexFaceTextTest : public ::testing::Test {
protected:
    // Does not reset solid first, so a test that loads several texts has to assign Solid{} between
    // them. Keeps path and result as members because the expected messages begin with the path and
    // the status alone does not show the problem.
    LoadStatus load(const std::string& text) {
        path = scratch.write("model.obj", text);
        result = readVertexFaceText(path, &solid);
        return result.status;
    }

    // Only corner[0] goes through vertexOf; the other two are cast as stored. Nothing checks facet
    // against facetCount, so a test must know that the facet was loaded before asking for it.
    std::vector<int> corners(int facet) const {
        const Facet& f = solid.facets[static_cast<std::size_t>(facet)];
        return {static_cast<int>(vertexOf(f.corner[0])), static_cast<int>(f.corner[1]),
                static_cast<int>(f.corner[2])};
    }

    // Takes the whole array, zero bytes included, so a comparison also covers the fill after the
    // text.
    std::string header() const { return std::string(solid.header.data(), solid.header.size()); }

    ScratchDir scratch;
    std::string path;
    Solid solid;
    LoadResult result;
};

TEST_F(VertexFaceTextTest, triangleKeepsVerticesAndCornerOrder) {
    // The corners are out of ascending order on purpose: sorting or reordering them would give 0 1
    // 2 and fail below.
    ASSERT_EQ(load(kTriangle + "f 0 2 1\n"), LoadStatus::ok);
    ASSERT_EQ(solid.vertexCount, 3);
    ASSERT_EQ(solid.facetCount, 1);
    EXPECT_EQ(solid.vertices[1], (Vec3f{1, 0, 0}));
    EXPECT_EQ(solid.vertices[2], (Vec3f{0, 1, 0}));
    EXPECT_EQ(corners(0), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(result.problem, std::nullopt);
}

// Needs the binary reader's facetNormal.
TEST_F(VertexFaceTextTest, triangleNormalFollowsCornerOrder) {
    // With corners 0 1 2 the edges (1,0,0) and (0,1,0) have the cross product (0,0,1); exchanging
    // two corners turns it to (0,0,-1). The third facet names vertex 0 twice, so one edge is zero
    // and there is no direction, yet it still counts as a facet.
    ASSERT_EQ(load(kTriangle + "f 0 1 2\nf 0 2 1\nf 0 0 1\n"), LoadStatus::ok);
    ASSERT_EQ(solid.facetCount, 3);
    EXPECT_EQ(solid.facets[0].normalIndex, 2685);  // northern pole
    EXPECT_EQ(solid.facets[1].normalIndex, 5243);  // southern pole
    EXPECT_EQ(solid.facets[2].normalIndex, 0);     // coinciding corners: zero normal, kept
}

TEST_F(VertexFaceTextTest, headerIsFirstCommentLineWithItsLineEnd) {
    const std::string longComment = "#" + std::string(100, 'c');
    // The header is the first comment line before the first facet, even when vertices precede it.
    // CR LF is stored as a plain newline, and a last line without a line end gets none. The
    // 101-character comment keeps 79 characters, which leaves the last of the 80 bytes zero.
    const struct {
        std::string text;
        std::string header;
    } cases[] = {
        {"# cube\n# second\n" + kTriangle + "f 0 1 2\n", "# cube\n"},
        {"# cube\r\n# second\r\n" + kTriangle + "f 0 1 2\r\n", "# cube\n"},
        {kTriangle + "#late but before facets\nf 0 1 2\n", "#late but before facets\n"},
        {"o name\n" + kTriangle + "f 0 1 2\n# after the first facet\n", ""},
        {longComment + "\n" + kTriangle, longComment.substr(0, 79)},
        {"# last line", "# last line"},
    };
    for (const auto& c : cases) {
        // Clears the header of the case before, which could otherwise remain and hide or cause a
        // failure, as in the case that expects 80 zero bytes.
        solid = Solid{};
        EXPECT_EQ(load(c.text), LoadStatus::ok) << c.text;
        // Pads the expected text to the full array: "# cube\n" has 7 characters, so 73 zero bytes
        // must follow.
        EXPECT_EQ(header(), c.header + std::string(80 - c.header.size(), '\0')) << c.text;
    }
}

TEST_F(VertexFaceTextTest, vertexLinesAfterFirstFacetAreIgnored) {
    // After the first facet, lines starting with v are not even checked: "vt 0.5" passes here,
    // while a vt line before the facets is refused. The vertex 9 9 9 must not raise the count to
    // 4.
    ASSERT_EQ(load(kTriangle + "f 0 1 2\nv 9 9 9\nvt 0.5\n# note\nf 2 1 0\n"), LoadStatus::ok);
    EXPECT_EQ(solid.vertexCount, 3);
    EXPECT_EQ(solid.facetCount, 2);
    EXPECT_EQ(corners(1), (std::vector<int>{2, 1, 0}));
}

TEST_F(VertexFaceTextTest, identicalVertexLinesStayTwoVertices) {
    // The fourth vertex repeats the third. The facet must keep index 3 and not be redirected to
    // the equal vertex 2.
    ASSERT_EQ(load(kTriangle + "v 0 1 0\nf 0 1 3\n"), LoadStatus::ok);
    EXPECT_EQ(solid.vertexCount, 4);
    EXPECT_EQ(solid.vertices[3], solid.vertices[2]);
    EXPECT_EQ(corners(0), (std::vector<int>{0, 1, 3}));
}

TEST_F(VertexFaceTextTest, numbersReadAsPercentFAndPercentI) {
    // "%i" reads 010 as octal 8 and 0x9 as hex; "%f" takes signs, exponents
    // and hexadecimal; text after the third number is ignored.
    std::string text;
    // Ten vertices, plus the one on the next line, make the indices 8, 9 and 10 valid, so the
    // facet tests how numbers are read and not the range check.
    for (int i = 0; i < 10; ++i) text += "v 0 0 " + std::to_string(i) + "\n";
    text += "v +1.5e1 -0x1p-1 .25 extra\nf 010 0x9 +10 11\n";
    ASSERT_EQ(load(text), LoadStatus::ok);
    EXPECT_EQ(solid.vertices[10], (Vec3f{15.0f, -0.5f, 0.25f}));
    EXPECT_EQ(corners(0), (std::vector<int>{8, 9, 10}));
}

TEST_F(VertexFaceTextTest, numbersIgnoreDecimalCommaLocale) {
    const DecimalCommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no locale with decimal commas on this machine";
    // Under such a locale strtod stops at the point and gives 1. Checking this first proves that
    // the locale is in force; otherwise the load below would pass without testing anything.
    ASSERT_EQ(std::strtod("1.5", nullptr), 1.0) << "the locale " << locale.name() << " should bite";
    ASSERT_EQ(load("v 1.5 -2.25 1e-1\nv 0 0 0\nv 1 1 1\nf 0 1 2\n"), LoadStatus::ok);
    EXPECT_EQ(solid.vertices[0], (Vec3f{1.5f, -2.25f, 0.1f}));
}

TEST_F(VertexFaceTextTest, oneBasedIndicesInRangeLoadShifted) {
    // The fourth vertex puts index 3 in range. Nothing in the file then shows that it counts from
    // 1, so the indices are taken as 0-based and the facet uses the second to fourth vertices.
    ASSERT_EQ(load(kTriangle + "v 1 1 0\nf 1 2 3\n"), LoadStatus::ok);
    EXPECT_EQ(corners(0), (std::vector<int>{1, 2, 3}));
}

TEST_F(VertexFaceTextTest, eachPhysicalLineIsOneLineWhateverItsLength) {
    // Past the 89th character a piece reader would see "f 7 7 7" and a vertex.
    const std::string comment = "#" + std::string(88, 'x') + "f 7 7 7";
    const std::string other = "o" + std::string(88, ' ') + "v 5 5 5";
    // A reader that cuts lines into pieces would find a v without numbers here, and the numbers
    // alone in a later piece.
    const std::string farVertex = "v" + std::string(200, ' ') + "1 2 3";
    ASSERT_EQ(load(comment + "\n" + other + "\n" + kTriangle + farVertex + "\nf 0 1 3\n"), LoadStatus::ok);
    // Three vertices of the triangle and the far one. Had the tail of the "o" line been read as a
    // line of its own, there would be five.
    EXPECT_EQ(solid.vertexCount, 4);
    EXPECT_EQ(solid.facetCount, 1);
    EXPECT_EQ(solid.vertices[3], (Vec3f{1, 2, 3}));
}

TEST_F(VertexFaceTextTest, crLfLineEnds) {
    ASSERT_EQ(load("v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nf 0 1 2\r\n"), LoadStatus::ok);
    EXPECT_EQ(solid.vertexCount, 3);
    EXPECT_EQ(solid.facetCount, 1);
}

TEST_F(VertexFaceTextTest, filesWithoutFacets) {
    const struct {
        std::string text;
        int vertices;
    } cases[] = {{"", 0}, {"# only a comment\n", 0}, {"o thing\ns 1\n\n", 0}, {kTriangle, 3}};
    for (const auto& c : cases) {
        solid = Solid{};
        ASSERT_EQ(load(c.text), LoadStatus::ok) << c.text;
        EXPECT_EQ(solid.vertexCount, c.vertices);
        EXPECT_EQ(solid.facetCount, 0);
        // A file without facets, even an empty one, is a successful load and has its arrays. That
        // sets it apart from a failed load, after which hasArrays() is false.
        EXPECT_TRUE(solid.hasArrays());
    }
}

TEST_F(VertexFaceTextTest, missingFileIsReported) {
    const std::string missing = scratch.path("missing.obj");
    // Calls the reader directly because load() would create the file first.
    result = readVertexFaceText(missing, &solid);
    EXPECT_EQ(result.status, LoadStatus::cannotOpen);
    EXPECT_EQ(result.problem, (LoadProblem{kErrOpen, missing + ": the file does not exist"}));
    EXPECT_FALSE(solid.hasArrays());
}

using Refusal = testing::LineRefusal;

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one of the fixture.
class VertexFaceTextRefusalTest : public VertexFaceTextTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(VertexFaceTextRefusalTest, refusedWithLineAndReason) {
    EXPECT_EQ(load(GetParam().text), LoadStatus::refused);
    // The expected text contains path, which load() sets, so the load has to come first.
    EXPECT_EQ(result.problem, testing::refusalProblem(path, GetParam()));
    testing::expectNothingLoaded(solid);
}

// Also the answer to vt and vn lines before the facets. "vn 0 0 1" does hold three numbers, but
// the text right after the v starts with n, which is no number.
const std::string kNeedsNumbers = "a vertex line needs three numbers";
const std::string kNeedsIndices = "a facet line needs three vertex indices";

std::string oneBasedCube() {
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += "v " + std::to_string(i & 1) + " " + std::to_string((i >> 1) & 1) + " " +
                std::to_string(i >> 2) + "\n";
    return text + "f 1 2 3\nf 2 4 3\nf 5 6 7\nf 6 8 7\n";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, VertexFaceTextRefusalTest,
    ::testing::Values(
        Refusal{"textureLine", "v 0 0 0\nvt 0.5 0.5\n", 2, kNeedsNumbers},
        Refusal{"normalLine", "vn 0 0 1\n", 1, kNeedsNumbers},
        Refusal{"twoNumbers", "# c\nv 1 2\n", 2, kNeedsNumbers},
        Refusal{"crLfTwoNumbers", "v 1 2 3\r\nv 1 2\r\n", 2, kNeedsNumbers},
        Refusal{"slashedFacet", kTriangle + "f 1//1 2//2 3//3\n", 4, kNeedsIndices},
        Refusal{"twoIndices", kTriangle + "f 1 2\n", 4, kNeedsIndices},
        Refusal{"indexTooLarge", kTriangle + "f 0 1 3\n", 4,
                "a facet names vertex 3, but there are only 3 vertices (counted from 0)"},
        Refusal{"negativeIndex", kTriangle + "f -1 0 1\n", 4,
                "a facet names vertex -1, but vertices are counted from 0"},
        Refusal{"hugeIndexNotWrapped", kTriangle + "f 0 1 4294967296\n", 4,
                "a facet names vertex 4294967296, but there are only 3 vertices (counted from 0)"},
        Refusal{"oneBasedLastVertex", oneBasedCube(), 12,
                "a facet names vertex 8, but there are only 8 vertices (counted from 0)"},
        Refusal{"oneVertex", "v 0 0 0\nf 0 0 1\n", 2,
                "a facet names vertex 1, but there is only 1 vertex (counted from 0)"},
        Refusal{"noVertices", "f 0 0 0\n", 1, "a facet names vertex 0, but no vertices come before it"},
        Refusal{"vertexAfterFacetsDoesNotCount", kTriangle + "f 0 1 2\nv 5 5 5\nf 0 1 3\n", 6,
                "a facet names vertex 3, but there are only 3 vertices (counted from 0)"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.label); });

// The list as UTF-16 with a byte-order mark, or after a UTF-8 one, reads
// as its UTF-8 text: the mark takes nothing from the first line.
TEST_F(VertexFaceTextTest, encodedListReadsAsUtf8) {
    const std::string text = "# Kr\xC3\xBCmmung \xF0\x9F\x98\x80\n" + kTriangle + "f 0 2 1\n";
    // The second argument of utf16Bytes selects big-endian order. The emoji needs a surrogate pair
    // in UTF-16 and four bytes in UTF-8, so both ways of joining units are exercised.
    const std::string cases[] = {testing::utf16Bytes(text, false), testing::utf16Bytes(text, true),
                                 "\xEF\xBB\xBF" + text};
    for (const std::string& bytes : cases) {
        solid = Solid{};
        ASSERT_EQ(load(bytes), LoadStatus::ok) << ::testing::PrintToString(result.problem);
        EXPECT_EQ(solid.vertexCount, 3);
        ASSERT_EQ(solid.facetCount, 1);
        EXPECT_EQ(solid.vertices[1], (Vec3f{1, 0, 0}));
        EXPECT_EQ(corners(0), (std::vector<int>{0, 2, 1}));
        EXPECT_EQ(std::string(solid.header.data()), "# Kr\xC3\xBCmmung \xF0\x9F\x98\x80\n");
    }
}

TEST_F(VertexFaceTextTest, unreadableEncodingsAreRefused) {
    const std::string text = kTriangle + "f 0 1 2\n";
    const struct {
        std::string bytes;
        std::string cause;
    } cases[] = {
        {testing::utf32Bytes(text, true), "the file is UTF-32 text; save it as UTF-8 or ASCII"},
        {testing::utf16Bytes(text, true, false),
         "the file looks like UTF-16 text without a byte-order mark; save it as UTF-8 or ASCII"},
        {testing::utf16Bytes(text, false).substr(0, 21),
         "line 2: the UTF-16 text ends with half a character (an odd number of bytes)"},
    };
    for (const auto& c : cases) {
        solid = Solid{};
        EXPECT_EQ(load(c.bytes), LoadStatus::refused);
        EXPECT_EQ(result.problem, (LoadProblem{kErrFormat, path + ": " + c.cause}));
        testing::expectNothingLoaded(solid);
    }
}

// The real .obj files written by other programs, with the outcome their list
// gives: refused, or loaded with these counts.
struct RealObj {
    const char* name;
    LoadStatus result;
    // Zero in the refused rows, since a refusal leaves nothing loaded. There is no facet count
    // because the test expects none from the loaded files either.
    int vertices;
};

class RealObjTest : public VertexFaceTextTest, public ::testing::WithParamInterface<RealObj> {};

TEST_P(RealObjTest, loadsOrIsRefused) {
    const std::string file = std::string(PRISMET_REAL_MODELS_DIR) + "/" + GetParam().name;
    // Without this check an absent model would appear as a wrong status and not as a missing file.
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    result = readVertexFaceText(file, &solid);
    EXPECT_EQ(result.status, GetParam().result);
    EXPECT_EQ(solid.vertexCount, GetParam().vertices);
    EXPECT_EQ(solid.facetCount, 0);
    if (GetParam().result == LoadStatus::ok) {
        EXPECT_EQ(result.problem, std::nullopt);
    } else {
        // Has to be an ASSERT: the next lines dereference the optional.
        ASSERT_TRUE(result.problem);
        EXPECT_EQ(result.problem->code, kErrFormat);
        // rfind with position 0 matches only at the start, so this tests the prefix. The line
        // number and the reason are left open.
        EXPECT_EQ(result.problem->text.rfind(file + ": line ", 0), 0u) << result.problem->text;
    }
}

INSTANTIATE_TEST_SUITE_P(SharedModels, RealObjTest,
                         ::testing::Values(RealObj{"trimesh__cube.OBJ", LoadStatus::refused, 0},
                                           RealObj{"trimesh__box.obj", LoadStatus::refused, 0},
                                           RealObj{"trimesh__negative_indices.obj", LoadStatus::refused, 0},
                                           RealObj{"trimesh__notenoughindices.obj", LoadStatus::refused, 0},
                                           RealObj{"trimesh__polygonfaces.obj", LoadStatus::refused, 0},
                                           RealObj{"trimesh__empty.obj", LoadStatus::ok, 0},
                                           RealObj{"trimesh__obj_empty.obj", LoadStatus::ok, 0},
                                           RealObj{"trimesh__obj_points.obj", LoadStatus::ok, 8},
                                           RealObj{"trimesh__joined_tetrahedra.obj", LoadStatus::refused, 0},
                                           RealObj{"trimesh__wallhole.obj", LoadStatus::refused, 0}),
                         [](const ::testing::TestParamInfo<RealObj>& param) {
                             // gtest allows only letters, digits and underscores in test names,
                             // and these file names contain a dot.
                             return testing::testNameOf(param.param.name);
                         });

}  // namespace
}  // namespace prismet
