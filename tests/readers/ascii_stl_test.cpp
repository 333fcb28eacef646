// Tests of ASCII STL detection, conversion into a binary STL and the load,
// which must give what converting and reading the result as binary STL gives.
#include "readers/ascii_stl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "readers/ascii_stl_convert.h"
#include "readers/ascii_stl_weld.h"
#include "readers/stl_read.h"
#include "tests/readers/reader_test_support.h"

namespace prismet {
namespace {

using testing::DecimalCommaLocale;
using testing::readBytes;
using testing::ScopedEnv;
using testing::ScratchDir;

// One facet whose corners depend on i, so records can be told apart.
std::string facetText(int i) {
    // The facet has seven lines, which the line numbers expected in the error tests count on. For
    // i = 12 the corners are (12, 0, 0), (12.5, 0, 0) and (12, 1, 0).
    const std::string x = std::to_string(i);
    return "  facet normal 0 0 1\n    outer loop\n      vertex " + x + " 0 0\n      vertex " + x +
           ".5 0 0\n      vertex " + x + " 1 0\n    endloop\n  endfacet\n";
}

// Gives facets 0 to count - 1 without a "solid" or "endsolid" line, so callers can leave the text
// open or put an error after it.
std::string facetsText(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += facetText(i);
    return text;
}

const std::string kCube = "solid cube\n" + facetText(0) + "endsolid cube\n";

// A binary STL as the converter wrote it.
struct BinaryStl {
    std::string header;
    // Stays -1 when the bytes are too few to hold a count, which no converted file in these tests
    // expects.
    std::int32_t count = -1;
    // Filled from the length of the file and not from the count, so a test can see records that
    // the count leaves out.
    std::vector<StlFacetRecord> records;
};

BinaryStl parseBinary(const std::string& bytes) {
    BinaryStl out;
    // Shorter than header and count together: the caller gets an empty header and the count of -1.
    if (bytes.size() < kStlPrefixSize) return out;
    out.header = bytes.substr(0, kStlHeaderSize);
    std::memcpy(&out.count, bytes.data() + kStlHeaderSize, 4);
    // A tail shorter than one record is dropped, so the last memcpy stays within the bytes.
    for (std::size_t at = kStlPrefixSize; at + sizeof(StlFacetRecord) <= bytes.size();
         at += sizeof(StlFacetRecord)) {
        StlFacetRecord r{};
        std::memcpy(&r, bytes.data() + at, sizeof r);
        out.records.push_back(r);
    }
    return out;
}

// The text must not be longer than the header, or the unsigned subtraction wraps round. " cube\n"
// has 6 characters and gets 74 zero bytes.
std::string paddedHeader(const std::string& text) {
    return text + std::string(kStlHeaderSize - text.size(), '\0');
}

// A binary STL of `count` records whose header starts with the given text.
std::string binaryStl(const std::string& headerText, std::int32_t count) {
    // The length comes out as exactly the prefix plus count records, the property by which
    // detection tells a binary file from text.
    std::string bytes = paddedHeader(headerText);
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    for (std::int32_t i = 0; i < count; ++i) {
        StlFacetRecord r{};
        // Two corners are the same in all facets and the third has z = i, so the facets differ but
        // share an edge.
        const float v[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, static_cast<float>(i)}};
        std::memcpy(r.vertex, v, sizeof v);
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return bytes;
}

// Holds what a conversion test needs: a scratch folder, an output path in it and the last result.
// GoogleTest builds a new object for each test, so nothing carries over from one to the next.
class AsciiStlTest : public ::testing::Test {
protected:
    // Converts the text and returns the status; the output is parsed into `out`.
    LoadStatus convert(const std::string& text, BinaryStl& out) {
        // The same name is used for each call, so a second conversion in a test replaces the first
        // model and its output.
        const std::string src = scratch.write("model.stl", text);
        const LoadStatus status = keep(convertAsciiStl(ModelSource(src), dst));
        out = parseBinary(readBytes(dst));
        return status;
    }

    // Keeps a result for the checks of its problem; returns its status.
    LoadStatus keep(LoadResult r) {
        // Stored whole because the status is compared at the call while the problem is checked
        // afterwards.
        result = std::move(r);
        return result.status;
    }

    ScratchDir scratch;
    // Computed from scratch, which has to be declared before it.
    std::string dst = scratch.path("out.bin");
    LoadResult result;
};

TEST_F(AsciiStlTest, convertWritesNameHeaderCountAndRecords) {
    BinaryStl out;
    ASSERT_EQ(convert(kCube, out), LoadStatus::ok);
    // 80 bytes of header and 4 of count make 84, and one record takes 50.
    EXPECT_EQ(readBytes(dst).size(), 84u + 50u);
    // The header takes what follows the word "solid", including the blank before the name and the
    // line end.
    EXPECT_EQ(out.header, paddedHeader(" cube\n"));
    EXPECT_EQ(out.count, 1);
    ASSERT_EQ(out.records.size(), 1u);
    const StlFacetRecord& r = out.records[0];
    EXPECT_EQ(r.normal[2], 1.0f);
    EXPECT_EQ(r.vertex[0][0], 0.0f);
    EXPECT_EQ(r.vertex[1][0], 0.5f);
    EXPECT_EQ(r.vertex[2][1], 1.0f);
    EXPECT_EQ(r.attribute, 0);
    EXPECT_EQ(result.problem, std::nullopt);
}

struct AcceptedForm {
    const char* label;
    std::string text;
    std::int32_t facets;
};

class AsciiStlFormTest : public AsciiStlTest, public ::testing::WithParamInterface<AcceptedForm> {};

// Comparing the count with the records present also shows that no surplus record was written
// behind the counted ones.
TEST_P(AsciiStlFormTest, converts) {
    BinaryStl out;
    EXPECT_EQ(convert(GetParam().text, out), LoadStatus::ok);
    EXPECT_EQ(out.count, GetParam().facets);
    EXPECT_EQ(out.records.size(), static_cast<std::size_t>(GetParam().facets));
    EXPECT_EQ(result.problem, std::nullopt);
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text. That is what lets "\n" become "\r\n" without
    // finding the new "\n" again and again. An empty `from` would match without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The first line has ten characters, which the one-word-per-line form below cuts off and puts
// back, so that the name stays beside "solid".
const std::string kTwo = "solid two\n" + facetsText(2) + "endsolid two\n";

// The expected number is the sum over the solids that are read: 2 and 3 facets give 5, but with
// "junk" between the solids the file ends after the first 2. The labels become test names, so they
// have to be plain letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Forms, AsciiStlFormTest,
    ::testing::Values(
        AcceptedForm{
            "upperCaseKeywords",
            "SOLID CUBE\n FACET NORMAL 0 0 1\n OUTER LOOP\n VERTEX 0 0 0\n VERTEX 1 0 0\n VERTEX 0 1 0\n"
            " ENDLOOP\n ENDFACET\nENDSOLID CUBE\n",
            1},
        AcceptedForm{"mixedCaseKeywords",
                     "Solid c\nFacet Normal 0 0 1 Outer Loop Vertex 0 0 0 Vertex 1 0 0 Vertex 0 1 0 EndLoop "
                     "EndFacet EndSolid c\n",
                     1},
        AcceptedForm{"endSolidAsTwoWords", "solid two\n" + facetsText(2) + "end solid two\n", 2},
        AcceptedForm{"oneWordPerLine", replaceAll(kTwo.substr(10), " ", "\n").insert(0, "solid two\n"), 2},
        AcceptedForm{"allStatementsOnOneLine",
                     "solid two\n" + replaceAll(facetsText(2), "\n", " ") + "endsolid", 2},
        AcceptedForm{"crLfLineEnds", replaceAll(kTwo, "\n", "\r\n"), 2},
        AcceptedForm{"loneCrLineEnds", replaceAll(kTwo, "\n", "\r"), 2},
        AcceptedForm{"byteOrderMark", "\xEF\xBB\xBF" + kTwo, 2},
        AcceptedForm{"tabsAndNoName", "solid\n\t" + replaceAll(facetsText(2), " ", "\t") + "endsolid\n", 2},
        AcceptedForm{
            "numberRunsIntoKeyword",
            "solid g\nfacet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex 0 1 0endloop endfacet "
            "endsolid\n",
            1},
        // Several solids: each "solid" line after an end adds its facets.
        AcceptedForm{"twoSolidsAddUp", kTwo + "solid more\n" + facetsText(3) + "endsolid more\n", 5},
        AcceptedForm{"emptySecondSolid", kTwo + "solid empty\nendsolid empty\n", 2},
        AcceptedForm{"namelessEndThenBlankLines",
                     "solid a\n" + facetsText(1) + "endsolid\n\n  solid\n" + facetsText(1) + "endsolid\n", 2},
        AcceptedForm{"threeSolidsEndedEitherWay",
                     "solid a\n" + facetsText(1) + "end solid a\nSOLID b\n" + facetsText(1) +
                         "ENDSOLID b\nsolid c\n" + facetsText(1) + "endsolid c",
                     3},
        AcceptedForm{"twoSolidsCrLf",
                     replaceAll(kTwo + "solid b\n" + facetsText(1) + "endsolid b\n", "\n", "\r\n"), 3},
        AcceptedForm{"numericSolidName", kTwo + "solid 1 2 3\n" + facetsText(1) + "endsolid 1 2 3\n", 3},
        // Anything else after an end ends the file.
        AcceptedForm{"junkAfterEndsolidEndsTheFile",
                     kTwo + "junk\nsolid more\n" + facetsText(3) + "endsolid\n", 2},
        AcceptedForm{"solidOnTheEndsolidLineIsItsName",
                     "solid a\n" + facetsText(2) + "endsolid solid\n" + facetsText(3), 2},
        AcceptedForm{"endsolidIgnoresWhatFollowsOnItsLine",
                     "solid a\n" + facetsText(2) + "endsolid 1 2 3 4 5\n", 2},
        AcceptedForm{"noFacets", "solid empty\nendsolid empty", 0}),
    [](const ::testing::TestParamInfo<AcceptedForm>& param) { return std::string(param.param.label); });

// A CR LF is stored as one LF and a lone CR as it is. Blanks and a byte order mark before "solid"
// are dropped, but the character right after the word belongs to the header, be it a blank or a
// tab.
TEST_F(AsciiStlTest, headerHoldsRestOfFirstLineWithItsLineEnd) {
    // Longer than the header: the blank and 79 of these letters fill its 80 bytes.
    const std::string longName(120, 'n');
    const struct {
        std::string firstLine;
        std::string header;
    } cases[] = {
        {"solid cube\n", " cube\n"},
        {"solid cube\r\n", " cube\n"},
        {"solid cube\r", " cube\r"},
        {"\xEF\xBB\xBFsolid cube\n", " cube\n"},
        {"  SOLID\tcube\n", "\tcube\n"},
        {"solid\n", "\n"},
        // Longer than the 89 characters read at once: the header keeps 80.
        {"solid " + longName + "\n", " " + longName.substr(0, 79)},
    };
    for (const auto& c : cases) {
        BinaryStl out;
        EXPECT_EQ(convert(c.firstLine + facetText(0) + "endsolid\n", out), LoadStatus::ok) << c.firstLine;
        EXPECT_EQ(out.header, paddedHeader(c.header)) << c.firstLine;
        EXPECT_EQ(out.count, 1) << c.firstLine;
    }
}

// The 6 characters of "solid " and 100 letters put the word "endsolid" beyond the 89 characters
// read at once, so it arrives in a later piece of the same line.
TEST_F(AsciiStlTest, restOfLongFirstLineIsNameNotKeywords) {
    // If the first line's tail were scanned, its "endsolid" would end the file
    // before the facet.
    const std::string firstLine = "solid " + std::string(100, 'n') + " endsolid x\n";
    BinaryStl out;
    EXPECT_EQ(convert(firstLine + facetText(0) + "endsolid\n", out), LoadStatus::ok);
    EXPECT_EQ(out.count, 1);
}

TEST_F(AsciiStlTest, numbersReadInEveryFormPercentFAccepts) {
    BinaryStl out;
    ASSERT_EQ(convert("solid n\nfacet normal +.5 -2E0 1e-1 outer loop vertex 1.5e1 0x1.8p1 -0 "
                      "vertex inf 7 8 vertex 00012 .25 -1.\nendloop endfacet endsolid\n",
                      out),
              LoadStatus::ok);
    ASSERT_EQ(out.records.size(), 1u);
    const StlFacetRecord& r = out.records[0];
    EXPECT_EQ(r.normal[0], 0.5f);
    EXPECT_EQ(r.normal[1], -2.0f);
    // Must be the float nearest to 0.1, so the comparison is exact and allows no rounding slip.
    EXPECT_EQ(r.normal[2], 0.1f);
    EXPECT_EQ(r.vertex[0][0], 15.0f);
    // 0x1.8p1 is hexadecimal: 1.5 times 2 to the power 1, which is 3.
    EXPECT_EQ(r.vertex[0][1], 3.0f);
    // -0 compares equal to 0, so the sign bit has to be looked at.
    EXPECT_TRUE(std::signbit(r.vertex[0][2]));
    EXPECT_TRUE(std::isinf(r.vertex[1][0]));
    // Leading zeros do not make the number octal: 00012 is 12.
    EXPECT_EQ(r.vertex[2][0], 12.0f);
    EXPECT_EQ(r.vertex[2][1], 0.25f);
    EXPECT_EQ(r.vertex[2][2], -1.0f);
}

TEST_F(AsciiStlTest, numbersIgnoreDecimalCommaLocale) {
    const DecimalCommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no locale with decimal commas on this machine";
    // Under such a locale strtod stops at the dot and gives 1. If it did not, the test would pass
    // without proving anything.
    ASSERT_EQ(std::strtod("1.5", nullptr), 1.0) << "the locale " << locale.name() << " should bite";
    BinaryStl out;
    ASSERT_EQ(convert("solid n\nfacet normal 0 0 1 outer loop vertex 1.5 2.25 -0.5e1 vertex 1 0 0 "
                      "vertex 0 1 0 endloop endfacet endsolid\n",
                      out),
              LoadStatus::ok);
    ASSERT_EQ(out.records.size(), 1u);
    EXPECT_EQ(out.records[0].vertex[0][0], 1.5f);
    EXPECT_EQ(out.records[0].vertex[0][1], 2.25f);
    EXPECT_EQ(out.records[0].vertex[0][2], -5.0f);
}

TEST_F(AsciiStlTest, syntaxErrorAfterTwelveFacetsKeepsThem) {
    const std::string src = scratch.write(
        "model.stl", "solid s\n" + facetsText(12) + replaceAll(facetText(12), "vertex 12 1", "vertx 12 1"));
    ASSERT_EQ(keep(convertAsciiStl(ModelSource(src), dst)), LoadStatus::ok);
    // One message: the error with its line, and on a line of its own how
    // many facets stay.
    EXPECT_EQ(result.problem,
              (LoadProblem{kErrFormat, "Error in file " + src +
                                           " >vertx<: line 90: a facet needs three corners, each "
                                           "starting with \"vertex\"\nFirst 12 facets read"}));
    // The thirteenth record may be in the file, but the count leaves it out.
    EXPECT_EQ(parseBinary(readBytes(dst)).count, 12);
}

TEST_F(AsciiStlTest, syntaxErrorAfterTenFacetsFails) {
    const std::string src = scratch.write(
        "model.stl", "solid s\n" + facetsText(10) + replaceAll(facetText(10), "vertex 10 1", "vertx 10 1"));
    EXPECT_EQ(keep(convertAsciiStl(ModelSource(src), dst)), LoadStatus::refused);
    EXPECT_EQ(
        result.problem,
        (LoadProblem{kErrFormat, "Error in file " + src +
                                     " >vertx<: line 76: a facet needs three corners, each starting with "
                                     "\"vertex\""}));
}

// Large enough texts to be read in several pieces, with every kind of line
// end, blank lines and long indents, and the first line shifted byte by byte,
// so that words, numbers, runs of white space, CR LF pairs and lone CRs fall
// across the pieces' edges: the records and the line of a late error still
// come out right.
TEST_F(AsciiStlTest, lineEndsAndWordsAcrossReadPiecesKeepRecordsAndLines) {
    constexpr int kFacets = 1000;
    std::vector<std::string> lines;
    // The facet after the last good one has its first corner spoiled: "vertex 1000 0 0" becomes
    // "vertx 0 0". The second corner starts with "1000.5" and does not match.
    const std::string text =
        facetsText(kFacets) +
        replaceAll(facetText(kFacets), "vertex " + std::to_string(kFacets) + " 0", "vertx 0");
    // Splits the text into lines without their ends, so that the loops below can put other line
    // ends in.
    for (std::size_t at = 0, next = 0; (next = text.find('\n', at)) != std::string::npos; at = next + 1)
        lines.push_back(text.substr(at, next - at));
    // Never a lone CR before a LF, which would make one CR LF of two line ends.
    const std::vector<std::vector<std::string>> endings = {{"\r\n"}, {"\r"}, {"\n", "\r", "\r\n"}};
    for (const auto& ending : endings) {
        for (const int blankLines : {0, 12}) {
            // The long indent comes together with the blank lines, so the second round has long
            // runs of white space across the edges and the first has almost none.
            const std::string indent(blankLines == 0 ? 0 : 40, ' ');
            // Each added letter in the name moves everything after the first line by one byte
            // against the edges of the pieces.
            for (int shift = 0; shift < 16; ++shift) {
                std::string model = "solid " + std::string(static_cast<std::size_t>(shift), 'n') + ending[0];
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    model += lines[i];
                    // Writes the line's own end and then the blank lines, taking the endings in
                    // turn.
                    for (int k = 0; k <= blankLines; ++k) model += ending[(i + k) % ending.size()];
                    model += indent;
                }
                const std::string src = scratch.write("model.stl", model);
                const std::string where =
                    ending[0] + std::to_string(blankLines) + "/" + std::to_string(shift);
                ASSERT_EQ(keep(convertAsciiStl(ModelSource(src), dst)), LoadStatus::ok) << where;
                const int errorLine = 2 + (blankLines + 1) * (7 * kFacets + 2);
                EXPECT_EQ(result.problem,
                          (LoadProblem{kErrFormat, "Error in file " + src + " >vertx<: line " +
                                                       std::to_string(errorLine) +
                                                       ": a facet needs three corners, each starting with "
                                                       "\"vertex\"\nFirst " +
                                                       std::to_string(kFacets) + " facets read"}))
                    << where;
                const BinaryStl out = parseBinary(readBytes(dst));
                // Has to hold before the loop below indexes the records.
                ASSERT_EQ(out.count, kFacets) << where;
                for (int i = 0; i < kFacets; ++i) {
                    // Copied out: the records are packed, so their floats may sit unaligned.
                    const float first = out.records[i].vertex[0][0];
                    const float second = out.records[i].vertex[1][0];
                    ASSERT_EQ(first, static_cast<float>(i)) << where;
                    ASSERT_EQ(second, static_cast<float>(i) + 0.5f) << where;
                }
            }
        }
    }
}

// The message has no line number here and names the last word of the file. One facet is refused
// and eleven are kept, which together with the test of ten facets fixes the limit.
TEST_F(AsciiStlTest, missingEndsolidIsSyntaxErrorAtLastEndfacet) {
    for (const int facets : {1, 11}) {
        const std::string src = scratch.write("model.stl", "solid s\n" + facetsText(facets));
        const std::string error = "Error in file " + src + " >endfacet<: the file ends without \"endsolid\"";
        if (facets > 10) {
            EXPECT_EQ(keep(convertAsciiStl(ModelSource(src), dst)), LoadStatus::ok);
            EXPECT_EQ(result.problem, (LoadProblem{kErrFormat, error + "\nFirst 11 facets read"}));
            EXPECT_EQ(parseBinary(readBytes(dst)).count, 11);
        } else {
            EXPECT_EQ(keep(convertAsciiStl(ModelSource(src), dst)), LoadStatus::refused);
            EXPECT_EQ(result.problem, (LoadProblem{kErrFormat, error}));
        }
    }
}

// The word shown is the one that begins the statement, even if a later word is wrong: "outer lop"
// is reported as "outer", and a corner with two numbers as "vertex". The model has one facet, so
// nothing is kept and the file is refused.
TEST_F(AsciiStlTest, syntaxErrorNamesWordAtStartOfStatement) {
    // The cause names the line of that word and what belongs there.
    const struct {
        std::string from, to, word, cause;
    } cases[] = {
        {"facet normal", "facets normal", "facets",
         "line 2: a facet should start here with \"facet normal\""},
        {"outer loop", "outer lop", "outer", "line 3: \"outer loop\" should follow the facet normal"},
        {"vertex 0 1 0", "vertex 0 1", "vertex", "line 6: a vertex needs three numbers"},
        {"endloop", "endlop", "endlop", "line 7: \"endloop\" should follow the third vertex"},
        {"endfacet", "endfacit", "endfacit", "line 8: \"endfacet\" should follow \"endloop\""},
        {"facet normal 0 0 1", "facet normal 0 0", "facet", "line 2: the facet normal needs three numbers"},
    };
    for (const auto& c : cases) {
        const std::string src = scratch.write("model.stl", replaceAll(kCube, c.from, c.to));
        EXPECT_EQ(keep(convertAsciiStl(ModelSource(src), dst)), LoadStatus::refused) << c.to;
        EXPECT_EQ(result.problem,
                  (LoadProblem{kErrFormat, "Error in file " + src + " >" + c.word + "<: " + c.cause}));
    }
}

// The word must stand whole on the first line. "solidify" and "solid" with a tail of letters are
// other words, and a blank first line is not skipped, although blanks before the word on the same
// line are accepted elsewhere.
TEST_F(AsciiStlTest, firstWordOtherThanSolidIsNontext) {
    for (const std::string& text :
         std::vector<std::string>{"", "\n", "solidify\nendsolid\n", "facet normal 0 0 1\n", "   \n solid x\n",
                                  "solid" + std::string(100000, 'x')}) {
        const std::string src = scratch.write("model.stl", text);
        EXPECT_EQ(keep(convertAsciiStl(ModelSource(src), dst)), LoadStatus::notSolidText)
            << text.substr(0, 20);
        EXPECT_EQ(result.problem, (LoadProblem{kErrFormat, "Nontext STL file: the first line of " + src +
                                                               " does not start with \"solid\""}));
        EXPECT_FALSE(std::filesystem::exists(dst)) << "nothing is created for a file that is not ASCII STL";
    }
}

TEST_F(AsciiStlTest, overlongWordsAreCutAndNeverKeywords) {
    const std::string huge(100000, 'a');
    const std::string facetStart = ": line 2: a facet should start here with \"facet normal\"";
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"solid x\n" + huge, std::string(80, 'a') + "<" + facetStart},
        {"solid x\nendsolid" + huge, "endsolid" + std::string(72, 'a') + "<" + facetStart},
        // A number longer than a word's room is not read, so the vertex fails.
        {"solid x\nfacet normal 0 0 1 outer loop vertex 1." + std::string(100000, '0') +
             " 0 0 vertex 1 0 0 vertex 0 1 0 endloop endfacet endsolid\n",
         "vertex<: line 2: a vertex needs three numbers"},
    };
    for (const auto& c : cases) {
        const std::string src = scratch.write("model.stl", c.text);
        EXPECT_EQ(keep(convertAsciiStl(ModelSource(src), dst)), LoadStatus::refused);
        EXPECT_EQ(result.problem, (LoadProblem{kErrFormat, "Error in file " + src + " >" + c.shown}));
    }
}

// The path has more than 400 characters and its folder does not exist, so the message must carry
// the whole of it without a fixed limit.
TEST_F(AsciiStlTest, longPathIsShownWhole) {
    const std::string src = scratch.path(std::string(200, 'p') + "/" + std::string(200, 'q') + ".stl");
    EXPECT_EQ(keep(convertAsciiStl(ModelSource(src), dst)), LoadStatus::cannotOpen);
    EXPECT_EQ(result.problem, (LoadProblem{kErrOpen, src + ": the file does not exist"}));
}

// A failing temporary file is the disk's fault, not the model's.
constexpr const char* kTemporaryCause =
    "the temporary file for the conversion cannot be written (is the disk full?)";

// The model is good and the folder of the output is not there. The status tells this from a
// failing write, and the message names the output and not the model.
TEST_F(AsciiStlTest, destinationThatCannotBeCreated) {
    const std::string src = scratch.write("model.stl", kCube);
    const std::string bad = scratch.path("no-such-dir/out.bin");
    EXPECT_EQ(keep(convertAsciiStl(ModelSource(src), bad)), LoadStatus::noTemporary);
    EXPECT_EQ(result.problem, (LoadProblem{kErrRead, bad + ": " + kTemporaryCause}));
}

// /dev/full can be opened but refuses what is written. The output is a mere 84 + 3 * 50 = 234
// bytes, which may wait in a stream buffer, so the failure can show as late as the flush or the
// close.
TEST_F(AsciiStlTest, writeFailureIsReportedNotSuccess) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string src = scratch.write("model.stl", "solid s\n" + facetsText(3) + "endsolid\n");
    EXPECT_EQ(keep(convertAsciiStl(ModelSource(src), "/dev/full")), LoadStatus::cannotWrite);
    EXPECT_EQ(result.problem, (LoadProblem{kErrWrite, std::string("/dev/full: ") + kTemporaryCause}));
}

struct DetectionCase {
    const char* label;
    std::string bytes;
    AsciiStlCheck expected;
};

class AsciiStlDetectionTest : public AsciiStlTest, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(AsciiStlDetectionTest, isAsciiStl) {
    EXPECT_EQ(isAsciiStl(scratch.write("sample.stl", GetParam().bytes)), GetParam().expected);
}

// One byte more breaks the exact length of a binary file: two records make 84 + 100 = 184 bytes,
// and this gives 185.
std::string withStrayByte(std::string bytes) { return bytes + '\n'; }

// Three things decide here: "solid" as a whole first word, a line end within the first 80 bytes,
// and a length that does not fit a binary file exactly. The fit wins over the other two, even for
// a binary file without records, which is just the 84 bytes of the prefix.
INSTANTIATE_TEST_SUITE_P(
    Samples, AsciiStlDetectionTest,
    ::testing::Values(
        DetectionCase{"asciiCube", kCube, AsciiStlCheck::ascii},
        DetectionCase{"upperCase", "SOLID X\nENDSOLID\n", AsciiStlCheck::ascii},
        DetectionCase{"leadingBlanks", "  \t solid x\nendsolid\n", AsciiStlCheck::ascii},
        DetectionCase{"shortFile", "solid\n", AsciiStlCheck::ascii},
        DetectionCase{"byteOrderMark", "\xEF\xBB\xBF" + kCube, AsciiStlCheck::ascii},
        DetectionCase{"loneCrLineEnds", replaceAll(kCube, "\n", "\r"), AsciiStlCheck::ascii},
        DetectionCase{"crLfLineEnds", replaceAll(kCube, "\n", "\r\n"), AsciiStlCheck::ascii},
        DetectionCase{"lineEndOnlyAfter80Bytes", "solid" + std::string(80, ' ') + "\nendsolid\n",
                      AsciiStlCheck::notAscii},
        DetectionCase{"otherWord", "solidify\nendsolid\n", AsciiStlCheck::notAscii},
        DetectionCase{"empty", "", AsciiStlCheck::notAscii},
        DetectionCase{"binaryStartingWithSolid", binaryStl("solid part", 2), AsciiStlCheck::notAscii},
        DetectionCase{"binaryWithSolidAndLineFeedInHeader", binaryStl("solid part\nby a tool", 2),
                      AsciiStlCheck::notAscii},
        DetectionCase{"binaryWithSolidAndCrInHeader", binaryStl("solid part\r", 0), AsciiStlCheck::notAscii},
        // Without the exact size the header's line feed still makes it text.
        DetectionCase{"solidLineFeedAndSizeNotOfRecords",
                      withStrayByte(binaryStl("solid part\nby a tool", 2)), AsciiStlCheck::ascii}),
    [](const ::testing::TestParamInfo<DetectionCase>& param) { return std::string(param.param.label); });

// A file that cannot be opened has its own answer, so a caller does not take it for a binary one.
TEST_F(AsciiStlTest, isAsciiStlOnMissingFile) {
    EXPECT_EQ(isAsciiStl(scratch.path("missing.stl")), AsciiStlCheck::cannotOpen);
}

// The real files written by other programs, with the outcome their list
// gives: format, and for ASCII the facets converted.
struct RealStl {
    const char* name;
    bool ascii;
    // Compared for the ASCII files only; the test returns before the conversion for a binary one.
    std::int32_t facets;
};

class RealStlTest : public AsciiStlTest, public ::testing::WithParamInterface<RealStl> {};

TEST_P(RealStlTest, detectedAndConverted) {
    const std::string path = std::string(PRISMET_REAL_MODELS_DIR) + "/" + GetParam().name;
    // A model missing from the folder fails the test with its path and is not skipped.
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    ASSERT_EQ(isAsciiStl(path), GetParam().ascii ? AsciiStlCheck::ascii : AsciiStlCheck::notAscii);
    if (!GetParam().ascii) return;
    EXPECT_EQ(keep(convertAsciiStl(ModelSource(path), dst)), LoadStatus::ok);
    EXPECT_EQ(parseBinary(readBytes(dst)).count, GetParam().facets);
    EXPECT_EQ(result.problem, std::nullopt);
}

// The file names hold dots, which are not allowed in a test name, so testNameOf supplies the
// names.
INSTANTIATE_TEST_SUITE_P(
    SharedModels, RealStlTest,
    ::testing::Values(
        RealStl{"assimp__triangle.stl", true, 1}, RealStl{"assimp__formatDetection", true, 1},
        RealStl{"assimp__triangle_with_empty_solid.stl", true, 1},
        RealStl{"assimp__triangle_with_two_solids.stl", true, 2},
        RealStl{"assimp__sphereWithHole.stl", true, 285}, RealStl{"assimp__Spider_binary.stl", false, 1368},
        RealStl{"assimp__3DSMaxExport.STL", false, 2000}, RealStl{"assimp__Wuson.stl", false, 3732},
        RealStl{"fstl__sphere.stl", false, 80}, RealStl{"numpystl__ascii_Cube.stl", true, 12},
        RealStl{"numpystl__ascii_HalfDonut.stl", true, 288}, RealStl{"numpystl__ascii_Moon.stl", true, 116},
        RealStl{"numpystl__ascii_Moon_Chinese.stl", true, 116}, RealStl{"numpystl__ascii_Star.stl", true, 68},
        RealStl{"numpystl__binary_Cube.stl", false, 12},
        RealStl{"numpystl__binary_CubeInvalidUnicode.stl", false, 12},
        RealStl{"numpystl__binary_HalfDonut.stl", false, 288},
        RealStl{"numpystl__binary_Moon.stl", false, 116}, RealStl{"numpystl__binary_Star.stl", false, 68},
        RealStl{"numpystl__binary_StarWithEmptyHeader.stl", false, 68},
        RealStl{"numpystl__triamid.stl", false, 10}, RealStl{"numpystl__dos.stl", true, 116},
        RealStl{"trimesh__unit_cube.STL", false, 12}, RealStl{"trimesh__large_block.STL", false, 12},
        RealStl{"trimesh__shared.STL", false, 24}, RealStl{"trimesh__7_8ths_cube.stl", false, 24},
        RealStl{"trimesh__origin_inside.STL", false, 28}, RealStl{"trimesh__soup.stl", false, 100},
        RealStl{"trimesh__stl_empty_bin.stl", false, 0}, RealStl{"trimesh__stl_empty_ascii.stl", true, 0},
        RealStl{"trimesh__empty.stl", true, 0},
        RealStl{"trimesh__two_objects_mixed_case_names.stl", true, 24},
        RealStl{"trimesh__multibody.stl", true, 32}, RealStl{"trimesh__20mm-xyz-cube.stl", false, 260},
        RealStl{"trimesh__teapot.stl", false, 894}, RealStl{"trimesh__cylinder.stl", false, 416},
        RealStl{"trimesh__round.stl", false, 1120}, RealStl{"trimesh__unit_sphere.STL", false, 1280},
        RealStl{"trimesh__plate_holes.STL", false, 1252}, RealStl{"trimesh__idler_riser.STL", false, 1572},
        RealStl{"trimesh__angle_block.STL", false, 704},
        RealStl{"trimesh__octagonal_pocket.stl", false, 3262},
        RealStl{"trimesh__featuretype.STL", false, 3476}, RealStl{"trimesh__busted.STL", false, 3878}),
    [](const ::testing::TestParamInfo<RealStl>& param) { return testing::testNameOf(param.param.name); });

// The load, with a temporary folder of its own that must stay empty.
class ReadAsciiStlTest : public AsciiStlTest {
protected:
    ScratchDir tmpdir;
    // Built from tmpdir, which has to be declared first. It is also destroyed before tmpdir, so
    // the variable's keeper goes before the folder does.
    ScopedEnv useTmpdir{"TMPDIR", tmpdir.dir().string()};
    Solid solid;
};

// The model itself is good, so the status can come from nothing but the null target.
TEST_F(ReadAsciiStlTest, noSolidGiven) {
    EXPECT_EQ(keep(readAsciiStl(scratch.write("m.stl", kCube), nullptr)), LoadStatus::noSolid);
}

TEST_F(ReadAsciiStlTest, missingFileIsReported) {
    const std::string path = scratch.path("missing.stl");
    EXPECT_EQ(keep(readAsciiStl(path, &solid)), LoadStatus::cannotOpen);
    EXPECT_EQ(result.problem, (LoadProblem{kErrOpen, path + ": the file does not exist"}));
    EXPECT_FALSE(solid.hasArrays());
}

// A text that is not STL gets the message about the first line and is not handed on as a binary
// file, unlike the binary sample further down.
TEST_F(ReadAsciiStlTest, lineEndWithoutSolidIsNontext) {
    const std::string path = scratch.write("m.stl", "hello\nworld\n");
    EXPECT_EQ(keep(readAsciiStl(path, &solid)), LoadStatus::notSolidText);
    EXPECT_EQ(result.problem, (LoadProblem{kErrFormat, "Nontext STL file: the first line of " + path +
                                                           " does not start with \"solid\""}));
}

// The text goes straight to the weld: no file is written anywhere, and a
// temporary folder that cannot be used does not matter.
TEST_F(ReadAsciiStlTest, writesNoFileAndNeedsNoTemporaryFolder) {
    const std::string cwdBefore = std::filesystem::current_path().string();
    const std::vector<std::string> texts = {
        "not stl\n",                   // nontext
        "solid s\n" + facetsText(2),   // early syntax error
        "solid s\n" + facetsText(12),  // partial model
        kCube,                         // complete
    };
    // The four texts end in the four ways a load can go: not STL, refused, partly kept and
    // complete. The folder must be empty after each of them.
    for (const std::string& text : texts) {
        Solid target;
        readAsciiStl(scratch.write("m.stl", text), &target);
        EXPECT_TRUE(tmpdir.entries().empty()) << text.substr(0, 12);
    }
    EXPECT_EQ(std::filesystem::current_path().string(), cwdBefore);

    // Replaces the fixture's folder by one that does not exist for the rest of the test.
    const ScopedEnv missing{"TMPDIR", scratch.path("gone")};
    EXPECT_EQ(keep(readAsciiStl(scratch.write("m.stl", kCube), &solid)), LoadStatus::ok);
    EXPECT_EQ(solid.facetCount, 1);
}

TEST_F(ReadAsciiStlTest, cubeLoads) {
    const std::string path = scratch.write("cube.stl", kCube);
    ASSERT_EQ(keep(readAsciiStl(path, &solid)), LoadStatus::ok);
    EXPECT_EQ(solid.facetCount, 1);
    EXPECT_EQ(solid.vertexCount, 3);
    // The path of the model as it was given, not that of some intermediate file.
    EXPECT_EQ(solid.sourcePath, path);
    EXPECT_EQ(std::string(solid.header.data(), solid.header.size()), paddedHeader(" cube\n"));
    EXPECT_TRUE(tmpdir.entries().empty());
    EXPECT_EQ(result.problem, std::nullopt);
}

// Equal corners are merged but equal facets are not. The first facet has three corners, its copy
// adds none, and the last one shares (0, 0, 0) and (0, 1, 0) and adds (-1, 0, 0), so 3 facets have
// 4 vertices. The header is that of the first solid.
TEST_F(ReadAsciiStlTest, facetsOfAllSolidsAreWeldedTogether) {
    // The same facet in two solids, and a second facet sharing an edge.
    const std::string path = scratch.write(
        "two.stl",
        "solid a\n" + facetText(0) + "endsolid a\nsolid b\n" + facetText(0) +
            "facet normal 0 0 1 outer loop vertex 0 0 0 vertex 0 1 0 vertex -1 0 0 endloop endfacet\n"
            "endsolid b\n");
    ASSERT_EQ(keep(readAsciiStl(path, &solid)), LoadStatus::ok);
    EXPECT_EQ(solid.facetCount, 3);
    EXPECT_EQ(solid.vertexCount, 4);
    EXPECT_EQ(std::string(solid.header.data(), solid.header.size()), paddedHeader(" a\n"));
    EXPECT_EQ(result.problem, std::nullopt);
}

// The limit of ten facets applies to the sum over the solids: 2 are refused, while 8 and 4 make 12
// and are kept. The word shown is the last one of the file, "solid" when nothing follows the name
// and "endfacet" when facets do.
TEST_F(ReadAsciiStlTest, secondSolidWithoutEndIsASyntaxError) {
    const std::string few = scratch.write("few.stl", "solid a\n" + facetsText(2) + "endsolid a\nsolid b\n");
    EXPECT_EQ(keep(readAsciiStl(few, &solid)), LoadStatus::refused);
    // A refused load leaves no facets behind, not even those of the solid that was complete.
    EXPECT_EQ(solid.facetCount, 0);
    EXPECT_EQ(result.problem, (LoadProblem{kErrFormat, "Error in file " + few +
                                                           " >solid<: the file ends without \"endsolid\""}));

    const std::string many =
        scratch.write("many.stl", "solid a\n" + facetsText(8) + "endsolid a\nsolid b\n" + facetsText(4));
    ASSERT_EQ(keep(readAsciiStl(many, &solid)), LoadStatus::ok);
    EXPECT_EQ(solid.facetCount, 12);
    EXPECT_EQ(result.problem,
              (LoadProblem{kErrFormat,
                           "Error in file " + many +
                               " >endfacet<: the file ends without \"endsolid\"\nFirst 12 facets read"}));
}

TEST_F(ReadAsciiStlTest, partialModelAfterSyntaxErrorLoads) {
    const std::string path = scratch.write("m.stl", "solid s\n" + facetsText(12) + "oops\n");
    ASSERT_EQ(keep(readAsciiStl(path, &solid)), LoadStatus::ok);
    EXPECT_EQ(solid.facetCount, 12);
    EXPECT_EQ(
        result.problem,
        (LoadProblem{kErrFormat, "Error in file " + path +
                                     " >oops<: line 86: a facet should start here with \"facet normal\"\n"
                                     "First 12 facets read"}));
}

TEST_F(ReadAsciiStlTest, binaryWithSolidAndLineFeedGoesToBinaryReader) {
    const std::string path = scratch.write("b.stl", binaryStl("solid part\nby a tool", 2));
    ASSERT_EQ(keep(readAsciiStl(path, &solid)), LoadStatus::ok);
    EXPECT_EQ(solid.facetCount, 2);
    // The 20 bytes include the line feed in the middle: the binary reader takes the header as it
    // is and does not cut it at a line end.
    EXPECT_EQ(std::string(solid.header.data(), 20), std::string("solid part\nby a tool"));
}

TEST_F(ReadAsciiStlTest, loadsWithUnwritableCurrentDirectory) {
    const std::string path = scratch.write("cube.stl", kCube);
    // Has to be asked for while the current directory still exists.
    const std::filesystem::path before = std::filesystem::current_path();
    // A current directory that no longer exists cannot take a file, not even
    // for root.
    const std::filesystem::path gone = scratch.dir() / "cwd";
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    const LoadStatus status = keep(readAsciiStl(path, &solid));
    // Restored before the checks, so the process is not left without a current directory for the
    // tests that follow.
    std::filesystem::current_path(before);
    EXPECT_EQ(status, LoadStatus::ok);
    EXPECT_EQ(solid.facetCount, 1);
}

// Both loads run in one process with the same temporary folder, so a shared file name or shared
// state could mix them up. The different sizes, 1 and 12 facets, would show it, and 20 rounds give
// the threads more chances to overlap.
TEST_F(ReadAsciiStlTest, twoLoadsAtOnceDoNotCollide) {
    const std::string one = scratch.write("one.stl", kCube);
    const std::string twelve = scratch.write("twelve.stl", "solid t\n" + facetsText(12) + "endsolid\n");
    for (int round = 0; round < 20; ++round) {
        Solid a, b;
        // Starts with a status other than ok, so a thread that set nothing would be noticed.
        LoadStatus ra = LoadStatus::noSolid;
        LoadStatus rb = LoadStatus::noSolid;
        std::thread ta([&] { ra = readAsciiStl(one, &a).status; });
        std::thread tb([&] { rb = readAsciiStl(twelve, &b).status; });
        // The statuses and solids are plain locals written by the threads and may be read only
        // after both joins.
        ta.join();
        tb.join();
        ASSERT_EQ(ra, LoadStatus::ok);
        ASSERT_EQ(rb, LoadStatus::ok);
        EXPECT_EQ(a.facetCount, 1);
        EXPECT_EQ(b.facetCount, 12);
    }
    EXPECT_TRUE(tmpdir.entries().empty());
}

// Random texts, loaded straight and through a converted binary file: the
// same status, messages and Solid to the bit. The numbers come in many
// spellings (exponents, signs, -0, nan, inf) and repeat, so that corners weld;
// a syntax error may cut the text early or late; the long texts go through
// the two-thread weld.
struct StraightCase {
    const char* name;
    std::uint32_t seed;
    int facets;
    int errorAfter;  // facets before a syntax error; -1 for none
};

// Builds the same text for the same seed in one build. Another standard library may draw other
// numbers, which does no harm, because both ways of loading read the same file.
std::string randomFacetsText(std::uint32_t seed, int facets, int errorAfter) {
    static const char* const numbers[] = {"0",      "-0",        "1",     "-1.5",       "2.25e1",  "1E-3",
                                          "+7",     "3.",        ".5",    "nan",        "-inf",    "1e40",
                                          "0x1p-2", "4.0000001", "1e-45", "12345678.9", "-2.5e-3", "6"};
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(numbers) - 1);
    const auto three = [&] {
        return std::string(numbers[pick(random)]) + " " + numbers[pick(random)] + " " + numbers[pick(random)];
    };
    std::string text = "solid random\n";
    for (int i = 0; i < facets; ++i) {
        // Stands in front of facet errorAfter, so exactly that many good facets come before it.
        // The corner has two numbers and is followed by another word. The value -1 matches no i.
        if (i == errorAfter) text += "facet normal 0 0 1 outer loop vertex 1 2\n";
        // A second solid near the middle, whose name holds a keyword.
        if (i == facets / 2) text += "endsolid random\nsolid second endfacet\n";
        text += "facet normal " + three() + "\n outer loop\n";
        for (int k = 0; k < 3; ++k) text += "  vertex " + three() + "\n";
        text += " endloop\nendfacet\n";
    }
    return text + "endsolid random\n";
}

class ReadAsciiStraight : public ReadAsciiStlTest, public ::testing::WithParamInterface<StraightCase> {};

TEST_P(ReadAsciiStraight, sameAsConvertingThenReadingBinary) {
    const StraightCase& c = GetParam();
    const std::string path = scratch.write("random.stl", randomFacetsText(c.seed, c.facets, c.errorAfter));
    const std::string converted = scratch.path("converted.stl");
    LoadResult want = convertAsciiStl(ModelSource(path), converted);
    Solid viaFile;
    // After a refused conversion there is nothing to read, and viaFile stays empty, which is what
    // the straight load must then give too.
    if (want.status == LoadStatus::ok) {
        // Hands on the message of the conversion, so that a partial model is compared with its
        // message.
        want = after(want.problem, readBinaryStl(converted, &viaFile));
        // The binary reader was given the converted file, while the straight load names the text,
        // so the path is set to match.
        viaFile.sourcePath = path;
    }
    // As loaded, and split in two halves parsed side by side whatever its size.
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split ? "split" : "as loaded");
        Solid straight;
        const LoadResult got = split ? weldAsciiStl(path, straight, 1) : readAsciiStl(path, &straight);
        EXPECT_EQ(got.status, want.status);
        EXPECT_EQ(got.problem, want.problem);
        // The counts must agree before the arrays are compared, or memcmp could read past the
        // shorter one.
        ASSERT_EQ(straight.facetCount, viaFile.facetCount);
        ASSERT_EQ(straight.vertexCount, viaFile.vertexCount);
        // A refused load has no arrays to compare.
        if (straight.facetCount == 0) continue;
        EXPECT_EQ(straight.header, viaFile.header);
        EXPECT_EQ(straight.sourcePath, viaFile.sourcePath);
        // Compared as bytes because nan is not equal to itself and -0 equals 0; a float comparison
        // would fail on the first and miss the second.
        EXPECT_EQ(std::memcmp(straight.vertices.get(), viaFile.vertices.get(),
                              sizeof(Vec3f) * straight.vertexCount),
                  0);
        EXPECT_EQ(
            std::memcmp(straight.facets.get(), viaFile.facets.get(), sizeof(Facet) * straight.facetCount), 0);
    }
}

// Errors after 3 and 5 facets lie below the limit and are refused; the others leave a partial
// model. For 30000 facets the second solid starts at 15000, so errors after 14998 and 15002 fall
// just before and just after it, and 1500 of 3000 falls on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadAsciiStraight,
    ::testing::Values(StraightCase{"short", 1, 40, -1}, StraightCase{"earlyError", 2, 40, 3},
                      StraightCase{"partialModel", 3, 40, 25}, StraightCase{"longOnTwoThreads", 4, 30000, -1},
                      StraightCase{"longWithLateError", 5, 30000, 29000},
                      StraightCase{"longWithEarlyError", 6, 30000, 5},
                      StraightCase{"errorJustAfterTheMiddle", 7, 30000, 15002},
                      StraightCase{"errorJustBeforeTheMiddle", 8, 30000, 14998},
                      StraightCase{"errorInTheMiddle", 9, 3000, 1500},
                      StraightCase{"twelveFacets", 10, 12, -1}, StraightCase{"oneFacet", 11, 1, -1}),
    [](const ::testing::TestParamInfo<StraightCase>& param) { return std::string(param.param.name); });

// Plain facets are read straight from the buffer; every other spelling word
// by word. Both must give the same file and messages, whatever the line ends,
// the case of the keywords, the numbers and where the 64 KiB buffer ends.
struct SpellingCase {
    const char* name;
    const char* space;    // between the words of a facet
    const char* lineEnd;  // after each statement
    const char* keyword;  // "facet" as spelled
    const char* number;   // every coordinate
    int facets;
    const char* tail;  // after the facets
};

// Checks the fast reading of plain facets against the general one, so a change to either shows up
// as a difference and no expected output has to be written down.
class PlainFacetReading : public AsciiStlTest, public ::testing::WithParamInterface<SpellingCase> {};

TEST_P(PlainFacetReading, convertsAsWordByWord) {
    const SpellingCase& c = GetParam();
    std::string text = std::string("solid s") + c.lineEnd;
    for (int i = 0; i < c.facets; ++i) {
        // Every seventh facet gets a longer number, such as "1.255" for "1.25", so facets differ
        // in length and do not meet the end of the buffer at regular places. In "-0.5e1" the digit
        // joins the exponent and makes it 15.
        const std::string n = std::string(c.number) + (i % 7 == 0 ? "5" : "");
        text +=
            std::string(c.keyword) + c.space + "normal" + c.space + n + c.space + n + c.space + n + c.lineEnd;
        text += std::string("outer") + c.space + "loop" + c.lineEnd;
        for (int k = 0; k < 3; ++k) {
            // The first two coordinates are the facet's and the corner's number, so a record lost,
            // repeated or out of order changes the output.
            text += std::string("vertex") + c.space + std::to_string(i) + c.space + std::to_string(k) +
                    c.space + n + c.lineEnd;
        }
        text += std::string("endloop") + c.lineEnd + "endfacet" + c.lineEnd;
    }
    // Depending on the case this ends the solid, brings an error after many good facets or stops
    // in the middle of a facet.
    text += c.tail;
    const std::string src = scratch.write("spelling.stl", text);
    const std::string plainOut = scratch.path("plain.stl");
    const std::string wordsOut = scratch.path("words.stl");
    // Reads in the ordinary way, taking plain facets straight from the buffer where it can.
    const LoadResult plain = convertAsciiStl(ModelSource(src), plainOut);
    const LoadResult words = convertAsciiStlInto(
        ModelSource(src),
        [&] {
            // The callback opens the output for the converter. The file is read back as soon as
            // the call has returned, so it must be complete by then.
            return ConvertTarget{std::fopen(wordsOut.c_str(), "wb"), wordsOut};
        },
        FacetReading::wordByWord);
    EXPECT_EQ(plain.status, words.status);
    // Both conversions read the same source, so even the path in the messages has to agree.
    EXPECT_EQ(plain.problem, words.problem);
    // Whole files are compared, including what a failed or partial conversion has left in them.
    EXPECT_EQ(readBytes(plainOut), readBytes(wordsOut));
}

// About 200 bytes a facet: 2,000 facets cross the buffer's end several times.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainFacetReading,
    ::testing::Values(SpellingCase{"plainLf", " ", "\n", "facet", "1.25", 2000, "endsolid\n"},
                      SpellingCase{"crLf", " ", "\r\n", "facet", "-0.5e1", 2000, "endsolid\r\n"},
                      SpellingCase{"loneCr", "\t", "\r", "facet", "3", 2000, "endsolid\r"},
                      SpellingCase{"upperCase", " ", "\n", "FACET", "2", 600, "endsolid\n"},
                      SpellingCase{"numbersRunIntoWords", " ", "\n", "facet", "1.5x", 30, "endsolid\n"},
                      SpellingCase{"hexAndNan", "  ", "\n", "facet", "0x1p3", 700, "endsolid\n"},
                      SpellingCase{"errorAfterMany", " ", "\r", "facet", "7", 2000, "facet normal 1 2\r"},
                      SpellingCase{"endsInsideAFacet", "\v", "\f\n", "facet", "9.75", 2000,
                                   "facet normal 0 0 1 outer"}),
    [](const ::testing::TestParamInfo<SpellingCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace prismet
