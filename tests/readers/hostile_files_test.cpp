// Hostile model and settings files seen from loadModel and the start-up load:
// each row is a file built in code and the exact result and message it earns.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/viewer.h"
#include "model/solid_table.h"
#include "platform/progress_output.h"
#include "readers/load_model.h"
#include "scene/scene.h"
#include "session/config_file.h"
#include "session/error_report.h"
#include "session/load_message.h"
#include "tests/readers/binary_stl_fixture.h"
#include "tests/readers/encoded_text.h"
#include "tests/readers/reader_test_support.h"
#include "tests/readers/three_mf_fixture.h"

namespace prismet {
namespace {

using testing::cubeFacets;
using testing::facetOf;
using testing::stlBytes;

// NaN compares unequal to every value, itself included, so neither a lookup by value nor a plain
// equality check can find such a coordinate again.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::string asciiFacet(const std::string& vertexWord = "vertex") {
    return "facet normal 0 0 1\n outer loop\n  " + vertexWord +
           " 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n"
           " endloop\nendfacet\n";
}

// Facets without the "solid" and "endsolid" lines, so a row can leave one out or put a broken
// facet after the good ones.
std::string asciiFacets(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += asciiFacet();
    return text;
}

// A complete model of 2 + 7 * count lines, closed with the name it was opened with.
std::string asciiModel(int count) { return "solid t\n" + asciiFacets(count) + "endsolid t\n"; }

const std::string kObjTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

// 3MF start parts whose objects nest: object 1 is a mesh, each further one
// holds `fanOut` components of the one before; the item places the last.
std::string nested3mf(int levels, int fanOut) {
    // With 64 levels the item places object 65 and the mesh lies 64 steps below it, which still
    // loads. With 1000 levels the item places object 1001, and the 65th step down reaches object
    // 1001 - 65 = 936, the one the expected message names.
    std::string objects = testing::meshObject(1);
    // Object id 2 is the first that holds components, so `levels` such objects end at id levels +
    // 1.
    for (int id = 2; id <= levels + 1; ++id) {
        objects +=
            testing::componentsObject(id, std::vector<std::pair<int, std::string>>(fanOut, {id - 1, ""}));
    }
    // One item places the outermost object. Each level multiplies by `fanOut`, so the mesh is
    // placed fanOut to the power of `levels` times.
    return testing::packageBytes(testing::modelXml(objects, testing::item(levels + 1)));
}

// Object 1 is a sound mesh that the rows can refer to or ignore. What a row adds comes after it,
// which is why those rows expect their line numbers from 16 on rather than near the top.
std::string tetra3mf(const std::string& resources, const std::string& build) {
    return testing::packageBytes(testing::modelXml(testing::meshObject(1) + resources, build));
}

// A start part on two lines: the declaration, then <model> around `inside`.
std::string model3mf(const std::string& inside, const std::string& attributes = "") {
    return testing::packageBytes("<?xml version=\"1.0\"?>\n<model xmlns=\"" + testing::kCoreNs + "\" " +
                                 attributes + ">" + inside + "</model>");
}

// The contents of a mesh without the <mesh> tags around them, so a row can repeat the whole mesh
// or add a second <vertices> or <triangles> behind a complete first one.
const std::string kOneTriangle =
    "<vertices><vertex x=\"0\" y=\"0\" z=\"0\"/><vertex x=\"1\" y=\"0\" z=\"0\"/><vertex x=\"0\" y=\"1\" "
    "z=\"0\"/></vertices><triangles><triangle v1=\"0\" v2=\"1\" v3=\"2\"/></triangles>";

// Object 1 with what `inside` puts into it, placed by the build.
std::string object3mf(const std::string& inside) {
    // The build places the object in each case, so a row's refusal comes from what the object
    // holds and not from a missing item.
    return model3mf("<resources><object id=\"1\">" + inside +
                    "</object></resources><build><item objectid=\"1\"/></build>");
}

// What stands at a row's path when it has no bytes.
enum class Entry { file, directory, danglingLink, pipe };

// One hostile model file: how to make it, and what loading it must give.
// "%p" in an expected text stands for the file's path.
struct ModelRow {
    // Also the suffix of the test's name, so it must be unique in the table and made of letters
    // and digits, as GoogleTest requires.
    const char* name;
    // Joined to the scratch directory; an empty name stands for that directory itself. The
    // extension matters: the ASCII STL text written to text.3mf is expected to fail as a zip
    // archive.
    const char* fileName;
    // Called when a test makes its file, so the large texts are not built at start-up, and each of
    // the two tests that run a row builds its own. It is null in rows whose entry is not a file,
    // where it must not be called.
    std::function<std::string()> bytes;
    // The status is compared exactly. A file cut short after some whole facets still counts as ok
    // and brings a message along.
    LoadStatus result;
    // The facets in the scene's solid after the load, which is 0 for each refused or unreadable
    // file.
    int facets;
    // Compared as a whole with what shownTexts gives, so it holds one text or none; none means
    // that the load must report no problem.
    std::vector<std::string> texts;
    // Last and with a default, so rows that describe an ordinary file can leave it out.
    Entry entry = Entry::file;
};

// Both tests of HostileModelTest run over each row. Binary sizes follow from an 80-byte header, a
// 4-byte count and 50 bytes per record: 84 + 50 + 20 bytes hold one whole record and part of a
// second, so one facet is expected. The long-name file has 6 + 100,000 + 1 bytes; less 84 that
// leaves 99,923, or 1,998 whole records, and four bytes 'n' (0x6E) read as a count give
// 1,852,730,990.
const std::vector<ModelRow> kModelRows = {
    // Binary STL.
    {"binaryCountLargerThanFile",
     "big.stl",
     [] { return stlBytes({cubeFacets()[0]}, 1000); },
     LoadStatus::ok,
     1,
     {"Number of facets: must be 1000, actual 1: the file ends after 1 of its 1,000 facets"}},
    {"binaryCountIntMax",
     "max.stl",
     [] { return stlBytes({cubeFacets()[0]}, INT_MAX); },
     LoadStatus::ok,
     1,
     {"Number of facets: must be 2147483647, actual 1: the file ends after 1 of its 2,147,483,647 facets"}},
    {"binaryCountIntMaxNoRecords",
     "max0.stl",
     [] { return stlBytes({}, INT_MAX); },
     LoadStatus::cannotRead,
     0,
     {"Error #32770  %p: the header counts 2,147,483,647 facets, but the file ends before the first"}},
    {"binaryNegativeCount",
     "neg.stl",
     [] { return stlBytes(cubeFacets(), -1); },
     LoadStatus::negativeCount,
     0,
     {"Error #524338  %p: the facet count in the header is negative"}},
    {"binaryCountIntMin",
     "min.stl",
     [] { return stlBytes(cubeFacets(), INT_MIN); },
     LoadStatus::negativeCount,
     0,
     {"Error #524338  %p: the facet count in the header is negative"}},
    {"binaryTruncatedSecondRecord",
     "cut.stl",
     [] { return stlBytes(cubeFacets()).substr(0, 84 + 50 + 20); },
     LoadStatus::ok,
     1,
     {"Number of facets: must be 12, actual 1: the file ends after 1 of its 12 facets"}},
    {"binaryTruncatedOnlyRecord",
     "cut1.stl",
     [] { return stlBytes(cubeFacets()).substr(0, 84 + 49); },
     LoadStatus::cannotRead,
     0,
     {"Error #32770  %p: the header counts 12 facets, but the file ends before the first"}},
    {"binaryZeroFacets", "zero.stl", [] { return stlBytes({}); }, LoadStatus::ok, 0, {}},
    {"binaryOneFacet", "one.stl", [] { return stlBytes({cubeFacets()[0]}); }, LoadStatus::ok, 1, {}},
    {"binaryHeaderOnly", "header.stl", [] { return std::string(80, 'h'); }, LoadStatus::ok, 0, {}},
    {"binaryShorterThanHeader",
     "short.stl",
     [] { return std::string(10, 'h'); },
     LoadStatus::cannotRead,
     0,
     {"Error #32770  %p: the file has only 10 bytes, fewer than the 80 of an STL header"}},
    {"emptyFile",
     "empty.stl",
     [] { return std::string(); },
     LoadStatus::cannotRead,
     0,
     {"Error #32770  %p: the file is empty"}},
    {"binaryNaNCoordinates",
     "nan.stl",
     [] {
         // Each corner has its NaN on a different axis. The row expects the facet to be kept and
         // no message, so a coordinate that is not a number is no reason to refuse a file.
         return stlBytes({facetOf({kNaN, 0, 0}, {1, kNaN, 0}, {0, 1, kNaN})});
     },
     LoadStatus::ok,
     1,
     {}},
    {"binaryInfiniteCoordinates",
     "inf.stl",
     [] {
         // Both signs of infinity occur. Unlike NaN, an infinity equals itself; the expected
         // result is the same, one facet and no message.
         return stlBytes({facetOf({kInf, 0, 0}, {1, -kInf, 0}, {0, 1, kInf})});
     },
     LoadStatus::ok,
     1,
     {}},
    // ASCII STL.
    {"asciiWithoutEndsolidFewFacets",
     "noend.stl",
     [] { return "solid t\n" + asciiFacets(1); },
     LoadStatus::refused,
     0,
     {"Error #32768  Error in file %p >endfacet<: the file ends without \"endsolid\""}},
    {"asciiWithoutEndsolidManyFacets",
     "noend12.stl",
     [] { return "solid t\n" + asciiFacets(12); },
     LoadStatus::ok,
     12,
     {"Error #32768  Error in file %p >endfacet<: the file ends without \"endsolid\"\nFirst 12 facets read"}},
    {"asciiMisspeltAfterFiveFacets",
     "typo5.stl",
     [] { return "solid t\n" + asciiFacets(5) + asciiFacet("vertx") + "endsolid\n"; },
     LoadStatus::refused,
     0,
     {"Error #32768  Error in file %p >vertx<: line 39: a facet needs three corners, each starting with "
      "\"vertex\""}},
    {"asciiMisspeltAfterFiftyFacets",
     "typo50.stl",
     [] { return "solid t\n" + asciiFacets(50) + asciiFacet("vertx") + "endsolid\n"; },
     LoadStatus::ok,
     50,
     {"Error #32768  Error in file %p >vertx<: line 354: a facet needs three corners, each starting with "
      "\"vertex\"\nFirst 50 facets read"}},
    {"asciiHugeKeyword",
     "hugeword.stl",
     [] { return "solid t\n" + asciiFacets(2) + std::string(100000, 'k') + "\nendsolid\n"; },
     LoadStatus::refused,
     0,
     {"Error #32768  Error in file %p >" + std::string(80, 'k') +
      "<: line 16: a facet should start here with \"facet normal\""}},
    {"asciiHugeNumber",
     "hugenumber.stl",
     [] { return "solid t\n" + asciiFacet("vertex " + std::string(100000, '1')) + "endsolid\n"; },
     LoadStatus::refused,
     0,
     {"Error #32768  Error in file %p >vertex<: line 4: a vertex needs three numbers"}},
    // No line end in the first 80 bytes: binary, its count made of name bytes.
    {"asciiHugeNameReadAsBinary",
     "hugename.stl",
     [] { return "solid " + std::string(100000, 'n') + "\n"; },
     LoadStatus::ok,
     1998,
     {"Number of facets: must be 1852730990, actual 1998: the file ends after 1,998 of its 1,852,730,990 "
      "facets"}},
    {"asciiCrLf",
     "crlf.stl",
     [] {
         // The same text with each line end turned into a carriage return and a line feed. The
         // other characters are copied as they are, so the file differs in nothing but its line
         // ends.
         std::string text;
         for (const char c : asciiModel(3)) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return text;
     },
     LoadStatus::ok,
     3,
     {}},
    {"asciiUpperCase",
     "upper.stl",
     [] {
         // Besides the upper case, the closing keyword is written as two words, "END SOLID", and
         // the lines have no indentation; all of it must be accepted without a message.
         return "SOLID T\nFACET NORMAL 0 0 1\nOUTER LOOP\nVERTEX 0 0 0\nVERTEX 1 0 0\nVERTEX 0 1 0\n"
                "ENDLOOP\nENDFACET\nEND SOLID\n";
     },
     LoadStatus::ok,
     1,
     {}},
    {"asciiExponentNotation",
     "exp.stl",
     [] {
         // Exponents with a small and a large letter, with and without a sign. 1e38 is still
         // within the range of a float, whose largest value is about 3.4e38. The closing line
         // carries no name.
         return "solid t\nfacet normal 0 0 1E0\nouter loop\nvertex 0e0 0 0\nvertex 1.5E+3 0 0\n"
                "vertex 0 -2.5e-3 1e38\nendloop\nendfacet\nendsolid\n";
     },
     LoadStatus::ok,
     1,
     {}},
    {"asciiByteOrderMark", "bom.stl", [] { return "\xEF\xBB\xBF" + asciiModel(1); }, LoadStatus::ok, 1, {}},
    // The .OBJ vertex/facet list.
    {"objIndexPastTheVertices",
     "past.obj",
     [] { return kObjTriangle + "f 0 1 3\n"; },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: line 4: a facet names vertex 3, but there are only 3 vertices (counted from 0)"}},
    {"objNegativeIndex",
     "negative.obj",
     [] { return kObjTriangle + "f 0 -1 2\n"; },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: line 4: a facet names vertex -1, but vertices are counted from 0"}},
    // Without an index 0 the file is read as Wavefront, counted from 1.
    {"objIndicesCountedFromOne",
     "fromone.obj",
     [] { return kObjTriangle + "f 1 2 3\n"; },
     LoadStatus::ok,
     1,
     {}},
    {"objOctalIndices",
     "octal.obj",
     [] { return kObjTriangle + "v 1 1 1\nf 00 01 02\nf 01 02 03\n"; },
     LoadStatus::ok,
     2,
     {}},
    {"objOctalIndexPastTheVertices",
     "octal8.obj",
     [] { return kObjTriangle + "f 00 01 010\n"; },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: line 4: a facet names vertex 8, but there are only 3 vertices (counted from 0)"}},
    {"objHexIndices", "hex.obj", [] { return kObjTriangle + "f 0x0 0x1 0X2\n"; }, LoadStatus::ok, 1, {}},
    {"objLongCommentLine",
     "long.obj",
     [] { return "#" + std::string(10000, 'x') + "\n" + kObjTriangle + "f 0 1 2\n"; },
     LoadStatus::ok,
     1,
     {}},
    {"objLongVertexLine",
     "longv.obj",
     [] { return "v 0 0 0" + std::string(10000, ' ') + "\nv 1 0 0\nv 0 1 0\nf 0 1 2\n"; },
     LoadStatus::ok,
     1,
     {}},
    {"objVerticesAfterFacets",
     "late.obj",
     [] { return kObjTriangle + "f 0 1 2\nv 5 5 5\nf 0 2 1\n"; },
     LoadStatus::ok,
     2,
     {}},
    {"objVertexAfterFacetsNotAddressable",
     "late3.obj",
     [] { return kObjTriangle + "f 0 1 2\nv 5 5 5\nf 0 1 3\n"; },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: line 6: a facet names vertex 3, but there are only 3 vertices (counted from 0)"}},
    // Wavefront .obj.
    {"wavefrontIndexPastTheEnd",
     "past1.obj",
     [] { return kObjTriangle + "f 1 2 4\n"; },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: line 4: a face names vertex 4, but only 3 vertices come before it"}},
    {"wavefrontHugeIndex",
     "hugeindex.obj",
     [] { return kObjTriangle + "f 1 2 " + std::string(100000, '9') + "\n"; },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: line 4: a face names vertex " + std::string(40, '9') +
      "..., but only 3 vertices come before it"}},
    {"wavefrontHugeNegativeIndex",
     "hugenegative.obj",
     [] { return kObjTriangle + "f -9223372036854775808 1 2\n"; },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: line 4: a face names vertex -9223372036854775808, but only 3 vertices come before "
      "it"}},
    {"wavefrontHugePolygon",
     "polygon.obj",
     [] {
         // One face of 3 * 200,000 = 600,000 corners. A polygon of n corners gives n - 2
         // triangles, hence the 599,998 facets expected. The negative indices count back from the
         // last vertex: -1 is vertex 3 and -3 is vertex 1.
         std::string face = "f";
         // Eighteen bytes for three corners, so six bytes for each resulting facet. That is the
         // tightest case for the test's bound of six file bytes per facet, so a shorter spelling
         // of these corners would break that check. The texture and normal indices point at
         // nothing in the file, and the row still expects no message.
         for (int i = 0; i < 200000; ++i) face += " -1/1/1 -2//1 -3/1";
         return kObjTriangle + face + "\n";
     },
     LoadStatus::ok,
     599998,
     {}},
    {"wavefrontHugePolygonBadLastCorner",
     "polygon4.obj",
     [] {
         // The first 600,000 corners are good and the very last one is not. The row expects 0
         // facets, so nothing made from the good corners may stay in the solid.
         std::string face = "f";
         for (int i = 0; i < 200000; ++i) face += " 1/1/1 2//1 3/1";
         return kObjTriangle + face + " 4\n";
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: line 4: a face names vertex 4, but only 3 vertices come before it"}},
    {"wavefrontEndlessBackslashJoins",
     "joins.obj",
     [] {
         // One face line spread over 500,001 lines of the file: a backslash before the line end
         // joins each line to the next. After joining it reads "f 1 2 3" with many spaces between
         // the last two corners.
         std::string joins;
         for (int i = 0; i < 500000; ++i) joins += " \\\n";
         return kObjTriangle + "f 1 2" + joins + " 3\n";
     },
     LoadStatus::ok,
     1,
     {}},
    {"wavefrontBackslashOnLastLine",
     "lastjoin.obj",
     [] { return kObjTriangle + "f 1 2 3 \\"; },
     LoadStatus::ok,
     1,
     {}},
    {"wavefrontJoinedVertexLineTooShort",
     "joinedv.obj",
     [] {
         std::string joins;
         for (int i = 0; i < 100000; ++i) joins += "\\\r\n";
         return "v 1 2" + joins + "\nf 1 1 1\n";
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: line 1: a vertex line needs three numbers"}},
    {"wavefrontLongCornerToken",
     "longcorner.obj",
     [] { return kObjTriangle + "f 1 2 3/" + std::string(100000, '/') + "\n"; },
     LoadStatus::ok,
     1,
     {}},
    {"wavefrontGarbageCorner",
     "garbage.obj",
     [] { return kObjTriangle + "f 1 2 " + std::string(100000, 'x') + "\n"; },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: line 4: face corner \"" + std::string(40, 'x') + "...\" has no vertex index"}},
    {"wavefrontZeroByteInIndex",
     "zerobyte.obj",
     [] { return kObjTriangle + std::string("f 1 2 3\0\n", 9); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: line 4: face corner \"3?\" has no vertex index"}},
    // Text in other encodings: UTF-16 with its mark is read, the rest named.
    {"wavefrontUtf16WithMark",
     "wide.obj",
     [] { return testing::utf16Bytes(kObjTriangle + "f 1 2 3\n", true); },
     LoadStatus::ok,
     1,
     {}},
    {"wavefrontUtf32",
     "utf32.obj",
     [] { return testing::utf32Bytes(kObjTriangle + "f 1 2 3\n", false); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: the file is UTF-32 text; save it as UTF-8 or ASCII"}},
    {"wavefrontUtf16WithoutMark",
     "nomark.obj",
     [] { return testing::utf16Bytes(kObjTriangle + "f 1 2 3\n", false, false); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: the file looks like UTF-16 text without a byte-order mark; save it as UTF-8 or "
      "ASCII"}},
    // 3MF packages.
    {"threeMfEntryInflatingToGigabytes",
     "bomb.3mf",
     [] { return testing::blankBombPackage(3 << 10); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: its parts inflate to more than 64 MiB plus 100 times the package's size; refused as "
      "a likely zip bomb"}},
    {"threeMfLongComment",
     "comment.3mf",
     [] { return testing::packageBytes("<?xml version=\"1.0\"?><!--" + std::string(3 << 20, 'c') + "-->"); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 1: an XML token longer than 1,048,576 bytes"}},
    {"threeMfEntityExpansion",
     "laughs.3mf",
     [] {
         // Expanded, &b; would become five times ten letters. The expected message is about the
         // DOCTYPE itself, so the part must be refused before the size of any expansion matters.
         return testing::packageBytes(
             "<?xml version=\"1.0\"?><!DOCTYPE model [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
             "\"&a;&a;&a;&a;&a;\">]>"
             "<model>&b;</model>");
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 1: a DOCTYPE is not allowed in a 3MF part"}},
    {"threeMfComponentRefersToItself",
     "self.3mf",
     [] {
         // The shortest cycle: object 2 has itself as its component. Object 1 is present but plays
         // no part.
         return tetra3mf(testing::componentsObject(2, {{2, ""}}), testing::item(2));
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: object 2 of part /3D/3dmodel.model contains itself through its components"}},
    {"threeMfComponentCycle",
     "cycle.3mf",
     [] {
         // The item places object 3, which holds 2, which holds 1 and then 3 again. Object 1 is a
         // mesh and ends its branch; the message names object 3, the one that is met a second
         // time.
         return tetra3mf(
             testing::componentsObject(2, {{1, ""}, {3, ""}}) + testing::componentsObject(3, {{2, ""}}),
             testing::item(3));
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: object 3 of part /3D/3dmodel.model contains itself through its components"}},
    {"threeMfComponentsAThousandDeep",
     "deep.3mf",
     [] { return nested3mf(1000, 1); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: components nest more than 64 levels deep (at object 936 of part "
      "/3D/3dmodel.model)"}},
    {"threeMfComponentsSixtyFourDeep", "deep64.3mf", [] { return nested3mf(64, 1); }, LoadStatus::ok, 4, {}},
    // Ten components per level, 30 levels: 10^30 placements counted, not made.
    {"threeMfComponentsFanningOut",
     "fan.3mf",
     [] { return nested3mf(30, 10); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: the build places more than 2,147,483,646 vertices into one model"}},
    {"threeMfItemNamesMissingObject",
     "missing.3mf",
     [] { return tetra3mf("", testing::item(1) + testing::item(7)); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: build item 2 names object 7, which part /3D/3dmodel.model does not define"}},
    {"threeMfComponentInMissingPart",
     "nopart.3mf",
     [] {
         // Object 1 does exist in the start part, but the path sends the search to another part
         // that the package lacks. The message therefore has to name that part and not the object.
         return tetra3mf(testing::componentsObject(2, {{1, ""}}, " p:path=\"/3D/gone.model\""),
                         testing::item(2));
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: the package holds no model part /3D/gone.model"}},
    {"threeMfTriangleIndexPastTheEnd",
     "past.3mf",
     [] {
         // Three vertices have the indices 0 to 2, so 3 is the first one past the end. Object 1 is
         // sound and placed too, yet the row expects 0 facets: one bad object refuses the whole
         // file.
         return tetra3mf(
             testing::meshObject(2, "model", testing::meshXml({"0 0 0", "1 0 0", "0 1 0"}, {"0 1 3"})),
             testing::item(1) + testing::item(2));
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 21: object 2: triangle 0 names vertex 3, but the "
      "object has "
      "only 3 vertices (counted from 0)"}},
    {"threeMfNegativeTriangleIndex",
     "negative.3mf",
     [] {
         // The message quotes the attribute as it is written, name and all, while the triangle is
         // named by its position, counted from 0.
         return tetra3mf(
             testing::meshObject(2, "model", testing::meshXml({"0 0 0", "1 0 0", "0 1 0"}, {"0 -1 2"})),
             testing::item(2));
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 21: object 2: triangle 0 has v2=\"-1\", not a vertex "
      "index"}},
    {"threeMfTruncatedArchive",
     "cut.3mf",
     [] {
         // A zip archive keeps its directory of entries at the end, so the first half has lost it.
         // The expected message is therefore the same as for a file that was never an archive.
         const std::string whole = tetra3mf("", testing::item(1));
         return whole.substr(0, whole.size() / 2);
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: not a zip archive, or a damaged one (Not a zip archive)"}},
    {"threeMfWithoutRelationships",
     "norels.3mf",
     [] {
         // Made with zipBytes and not packageBytes, since the package must lack _rels/.rels. The
         // model part is there, but it may not be found by its usual name alone.
         return testing::zipBytes({{"3D/3dmodel.model", testing::modelXml(testing::meshObject(1), "")}});
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: no 3D model part: the package has no _rels/.rels to name one"}},
    {"threeMfRelationshipsNameMissingPart",
     "nomodel.3mf",
     [] {
         // The reverse case: the relationships are there and name a start part, but the package
         // holds no such entry.
         return testing::zipBytes({{"_rels/.rels", testing::relsXml()}});
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: no 3D model part: _rels/.rels names /3D/3dmodel.model, which the package does not "
      "hold"}},
    {"threeMfNotAZipArchive",
     "text.3mf",
     [] { return asciiModel(1); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: not a zip archive, or a damaged one (Not a zip archive)"}},
    {"threeMfUnclosedModel",
     "unclosed.3mf",
     [] { return testing::packageBytes("<?xml version=\"1.0\"?><model><resources>"); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 1: no element found"}},
    {"threeMfRootOfAnotherNamespace",
     "foreign.3mf",
     [] {
         // The root's local name is right and its namespace is not, so a check of the name without
         // the namespace would let this part through.
         return testing::packageBytes("<?xml version=\"1.0\"?><model xmlns=\"urn:other\"><build/></model>");
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 1: the root element is <model> of urn:other, not a 3MF "
      "<model>"}},
    // What a package holds twice, where other readers would each take
    // another one, is refused; so is what it lacks.
    {"threeMfTwoEntriesOfOneName",
     "twice.3mf",
     [] {
         // Each of the two parts is a complete model with its own object id and a build that
         // places it. Taken alone either one would be readable, so the repeated name is what earns
         // the refusal.
         return testing::zipBytes(
             {{"_rels/.rels", testing::relsXml()},
              {"3D/3dmodel.model", testing::modelXml(testing::meshObject(1), testing::item(1))},
              {"3D/3dmodel.model", testing::modelXml(testing::meshObject(2), testing::item(2))}});
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: the package holds two parts named /3D/3dmodel.model"}},
    {"threeMfTwoStartParts",
     "twostarts.3mf",
     [] {
         std::string rels = testing::relsXml();
         // The relationship type is what marks a target as a 3D model start part, so this entry
         // makes a second one.
         const std::string second =
             "<Relationship Target=\"/3D/other.model\" Id=\"rel1\" "
             "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/>";
         // The new entry has to stand inside the root element. If the closing tag were not found,
         // the position would be npos and insert would throw std::out_of_range.
         rels.insert(rels.find("</Relationships>"), second);
         // Both named parts are in the package and both are complete, so neither can be passed
         // over as missing or broken.
         return testing::zipBytes(
             {{"_rels/.rels", rels},
              {"3D/3dmodel.model", testing::modelXml(testing::meshObject(1), testing::item(1))},
              {"3D/other.model", testing::modelXml(testing::meshObject(1), testing::item(1))}});
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: _rels/.rels names two 3D model parts: /3D/3dmodel.model and /3D/other.model"}},
    {"threeMfPartNamesDifferingOnlyInCase",
     "case.3mf",
     [] {
         // One text for both parts, with an empty build because the start part does the placing.
         const std::string other = testing::modelXml(testing::meshObject(1), "");
         // Objects 2 and 3 each reach object 1 through a path in a different case, and both are
         // placed. The archive has an entry for each spelling, so the names match exactly and the
         // refusal rests on their likeness alone.
         return testing::packageBytes(
             testing::modelXml(testing::componentsObject(2, {{1, ""}}, " p:path=\"/3D/other.model\"") +
                                   testing::componentsObject(3, {{1, ""}}, " p:path=\"/3D/OTHER.model\""),
                               testing::item(2) + testing::item(3)),
             {{"3D/other.model", other}, {"3D/OTHER.model", other}});
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: the package holds two parts named /3D/other.model that differ only in case"}},
    {"threeMfSecondBuild",
     "build2.3mf",
     [] { return model3mf("<resources/><build/><build/>"); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 2: a second <build> in <model>"}},
    {"threeMfSecondResources",
     "resources2.3mf",
     [] { return model3mf("<resources/><resources/><build/>"); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 2: a second <resources> in <model>"}},
    {"threeMfSecondMesh",
     "mesh2.3mf",
     [] { return object3mf("<mesh>" + kOneTriangle + "</mesh><mesh>" + kOneTriangle + "</mesh>"); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 2: object 1: a second <mesh> in <object>"}},
    {"threeMfSecondVertices",
     "vertices2.3mf",
     [] { return object3mf("<mesh>" + kOneTriangle + "<vertices/></mesh>"); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 2: object 1: a second <vertices> in <mesh>"}},
    {"threeMfSecondTriangles",
     "triangles2.3mf",
     [] { return object3mf("<mesh>" + kOneTriangle + "<triangles/></mesh>"); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 2: object 1: a second <triangles> in <mesh>"}},
    {"threeMfSecondComponents",
     "components2.3mf",
     [] {
         return tetra3mf(
             "<object id=\"2\"><components><component objectid=\"1\"/></components><components>"
             "<component objectid=\"1\"/></components></object>",
             testing::item(2));
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 16: object 2: a second <components> in <object>"}},
    {"threeMfMeshAndComponents",
     "both.3mf",
     [] {
         // The components come first and the mesh after them, so the clash can be seen no earlier
         // than at the second element. The mesh is empty, which must not be what the message is
         // about.
         return tetra3mf(
             "<object id=\"2\"><components><component objectid=\"1\"/></components><mesh/></object>",
             testing::item(2));
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 16: object 2: it has both a <mesh> and <components>"}},
    {"threeMfObjectIdTwice",
     "id2.3mf",
     [] { return tetra3mf(testing::meshObject(1), testing::item(1)); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 16: object 1 is defined twice"}},
    {"threeMfNoBuild",
     "nobuild.3mf",
     [] {
         // Everything but the build is sound: one object with a one-triangle mesh. With both
         // elements left out the message is another one, as the row for an empty model shows.
         return model3mf("<resources><object id=\"1\"><mesh>" + kOneTriangle +
                         "</mesh></object></resources>");
     },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 2: the model holds no <build>"}},
    {"threeMfEmptyModel",
     "emptymodel.3mf",
     [] { return model3mf(""); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 2: the model holds neither <resources> nor <build>"}},
    {"threeMfComponentsWithoutComponent",
     "nocomponent.3mf",
     [] { return object3mf("<components/>"); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 2: object 1: its <components> holds no component"}},
    {"threeMfObjectWithNothing",
     "nothing.3mf",
     [] { return object3mf(""); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 2: object 1: it has neither a <mesh> nor "
      "<components>"}},
    {"threeMfEncryptedPart",
     "secret.3mf",
     [] { return testing::packageBytes(std::string("%3McF\0\0\0\x0c\0\0\0\x8e\x91\x02\xff", 16)); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model is encrypted (3MF secure content) and cannot be read without "
      "its key"}},
    {"threeMfUnitOutsideTheList",
     "parsec.3mf",
     [] { return model3mf("<resources/><build/>", "unit=\"parsec\""); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 2: unit \"parsec\" is none of micron, millimeter, "
      "centimeter, inch, foot and meter"}},
    // A line break in the value would break the message's line.
    {"threeMfUnitWithLineBreak",
     "unitbreak.3mf",
     [] { return model3mf("<resources/><build/>", "unit=\"milli&#10;meter\""); },
     LoadStatus::refused,
     0,
     {"Error #32768  %p: part /3D/3dmodel.model, line 2: unit \"milli?meter\" is none of micron, millimeter, "
      "centimeter, inch, foot and meter"}},
    {"pipeAsThreeMf",
     "pipe.3mf",
     nullptr,
     LoadStatus::cannotRead,
     0,
     {"Error #32770  %p: it is not a regular file (a device, pipe or socket)"},
     Entry::pipe},
    // Paths that are no model file.
    // A directory opens on this system but yields no bytes.
    {"directoryAsModel",
     "",
     nullptr,
     LoadStatus::cannotRead,
     0,
     {"Error #32770  %p: it is a folder, not a file"},
     Entry::directory},
    {"danglingSymlinkAsModel",
     "dangling.stl",
     nullptr,
     LoadStatus::cannotOpen,
     0,
     {"Error #32769  %p: the file does not exist"},
     Entry::danglingLink},
    {"directoryAsObjModel",
     "folder.obj",
     nullptr,
     LoadStatus::cannotRead,
     0,
     {"Error #32770  %p: it is a folder, not a file"},
     Entry::directory},
    // Opening a named pipe must not wait for a writer that never comes.
    {"pipeAsModel",
     "pipe.stl",
     nullptr,
     LoadStatus::cannotRead,
     0,
     {"Error #32770  %p: it is not a regular file (a device, pipe or socket)"},
     Entry::pipe},
    {"pipeAsObjModel",
     "pipe.obj",
     nullptr,
     LoadStatus::cannotRead,
     0,
     {"Error #32770  %p: it is not a regular file (a device, pipe or socket)"},
     Entry::pipe},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModelRow. Without it a failure would print the row as raw bytes.
void PrintTo(const ModelRow& row, std::ostream* out) { *out << row.name; }

// Works on its own copy of the text, so the table's rows keep their "%p" for the next test.
std::string withPath(std::string text, const std::string& path) {
    // The search goes on behind the path just put in. With path "/t/x", "a %p b" becomes "a /t/x
    // b" and the next search starts at 2 + 4 = 6. A path that itself contains "%p" is thus not
    // replaced again, and the loop ends.
    for (std::size_t at = text.find("%p"); at != std::string::npos; at = text.find("%p", at + path.size())) {
        text.replace(at, 2, path);
    }
    return text;
}

// GoogleTest makes a new fixture for each test, so each row has its own scene and scratch
// directory, and no row sees what another one loaded or wrote.
class HostileModelTest : public ::testing::TestWithParam<ModelRow> {
protected:
    // The progress output is set through a free function and is not part of the fixture, so a new
    // fixture would not clear it; this does, whatever the outcome of the test.
    void TearDown() override { setProgressOutput(nullptr); }

    // The test bodies load into its store and then read solid 0 to see what the load left there.
    Scene scene;

    // The model's path: a file with the row's bytes, a directory (the
    // scratch directory itself for a row without a name), a link to nothing
    // or a named pipe.
    std::string modelPath(const ModelRow& row) const {
        // This comes before the switch because there is no name to create: the directory exists
        // already, and creating it again is not needed.
        if (*row.fileName == '\0') return scratch_.dir().string();
        const std::string path = scratch_.path(row.fileName);
        // The file case returns at once with the path that write gives; the others create
        // something at `path` and meet at the return below.
        switch (row.entry) {
            case Entry::file:
                // The one place that calls `bytes`. A row of this kind without a function would
                // end here with std::bad_function_call.
                return scratch_.write(row.fileName, row.bytes());
            case Entry::directory:
                std::filesystem::create_directory(path);
                break;
            case Entry::danglingLink:
                // The target comes first and the link second. Nothing in this function creates
                // "nowhere", so the link is there and what it points to is not.
                std::filesystem::create_symlink(scratch_.path("nowhere"), path);
                break;
            case Entry::pipe:
                // The owner may read and write, so opening is not refused for lack of permission
                // and the kind of the entry decides. EXPECT is needed here, as an ASSERT cannot be
                // used in a function that returns a value.
                EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                break;
        }
        return path;
    }

    // A member rather than a local of modelPath, so that the directory outlives that call and the
    // returned path still leads somewhere during the load.
    testing::ScratchDir scratch_;
};

// The box text a load's problem makes, if it has one.
std::vector<std::string> shownTexts(const LoadResult& result) {
    // An empty list equals the empty `texts` of a row that expects no message.
    if (!result.problem) return {};
    // The code becomes part of the composed text, so comparing the text also checks the number
    // after "Error #".
    return {composeErrorText(result.problem->code, result.problem->text)};
}

// Follows one load from the file to the words shown: first the status, then the solid in the
// scene, then the composed text, and last the wording for the message box.
TEST_P(HostileModelTest, loadsOrRefusesWithItsMessage) {
    const ModelRow& row = GetParam();
    const std::string path = modelPath(row);
    // Directories, pipes and the dangling link count as 0 bytes. file_size must not be asked about
    // them, since it throws for a path it cannot size. With 0 bytes the size check further down
    // admits no facets at all.
    const auto fileSize = std::filesystem::is_regular_file(path) ? std::filesystem::file_size(path) : 0;

    const LoadResult result = loadModel(scene.store(), path);
    EXPECT_EQ(result.status, row.result);

    // Read after the load and for refused files as well: the scene is expected to hold one solid
    // in each case, with 0 facets if nothing was taken over.
    const Solid& solid = *scene.solidAt(0);
    EXPECT_EQ(scene.solidCount(), 1);
    EXPECT_EQ(solid.facetCount, row.facets);
    // The arrays are sized by what the file holds, never by what it claims.
    EXPECT_LE(static_cast<std::uintmax_t>(solid.facetCount) * 6, fileSize);
    // Three vertices per facet at most, plus three that no facet has to use; one facet allows up
    // to 6. Without facets the bound is 0, so a refused file may not leave vertices behind.
    EXPECT_LE(solid.vertexCount, 3 * solid.facetCount + (solid.facetCount == 0 ? 0 : 3));
    for (int i = 0; i < solid.facetCount; ++i) {
        // The corner goes through vertexOf before it is compared, so the bound applies to the
        // vertex index and not to the stored value. This holds for files that were cut short as
        // well as for whole ones.
        for (const std::uint32_t corner : solid.facets[i].corner) {
            EXPECT_LT(vertexOf(corner), static_cast<std::uint32_t>(solid.vertexCount)) << "facet " << i;
        }
    }
    // Built here because the path is known only once the scratch directory exists. Comparing the
    // lists whole makes an unexpected message fail the row just as a missing or altered one does.
    std::vector<std::string> want;
    for (const std::string& text : row.texts) want.push_back(withPath(text, path));
    EXPECT_EQ(shownTexts(result), want);
    // What the box says names the file, and none of the classic text's codes
    // and prefixes, which stay in its detail line.
    if (result.problem) {
        EXPECT_EQ(result.problem->file, path);
        // `problem` is an optional and the function takes a pointer, hence &*. With
        // FileNaming::asGiven the path has to appear in the words just as it was passed in, which
        // the next check relies on.
        const std::string words =
            loadMessageWords(&*result.problem, result.status, path, FileNaming::asGiven);
        EXPECT_NE(words.find(path), std::string::npos) << words;
        // The words contain the path too, so these searches also assume that the temporary
        // directory's name has none of the fragments in it.
        for (const char* classic :
             {"Error #", "Error in file", "Number of facets:", "Err=", "Nontext STL", " >"}) {
            EXPECT_EQ(words.find(classic), std::string::npos) << words;
        }
    }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A constant instead of an #if around the test, so the test is compiled and listed in both kinds
// of build and reports itself as skipped where it cannot run.
constexpr bool kSanitizersReserveAddressSpace = true;
#else
constexpr bool kSanitizersReserveAddressSpace = false;
#endif

// The address space the process holds now, in bytes.
std::uint64_t addressSpaceInUse() {
    // The first number in statm is the total size of the process's mappings in pages, the quantity
    // that RLIMIT_AS limits. It counts reserved memory even if it was never touched.
    std::ifstream statm("/proc/self/statm");
    // Stays 0 if the file cannot be opened, as on a system without /proc.
    std::uint64_t pages = 0;
    statm >> pages;
    // With pages of 4,096 bytes, 25,000 pages make 102,400,000 bytes.
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// In a child whose address space may grow by a fixed allowance plus a small
// multiple of the file's size, the load still ends as it should: nothing is
// reserved for what a file claims but does not hold.
TEST_P(HostileModelTest, loadsWithinASmallMultipleOfTheFileSize) {
    // Sanitizers map far more address space than the allowance for their own tables, so a cap just
    // above the present use would say nothing about the loader.
    if (kSanitizersReserveAddressSpace) GTEST_SKIP() << "sanitizers reserve address space of their own";
    const ModelRow& row = GetParam();
    const std::string path = modelPath(row);
    const auto fileSize = std::filesystem::is_regular_file(path) ? std::filesystem::file_size(path) : 0;
    constexpr std::uint64_t kAllowance = 64ull << 20;  // thread stacks, tables, stdio buffers
    // The cap is relative to what the process holds already. An STL file with one facet has 134
    // bytes and adds 16 * 134 = 2,144 to the 64 MiB. Room for the 2,147,483,647 records that such
    // a file may claim, 50 bytes each, would take over 107 GB and could not be reserved.
    const std::uint64_t limit = addressSpaceInUse() + kAllowance + 16 * fileSize;
    rlimit cap{};
    // The hard limit goes down with the soft one, so an ordinary process cannot raise it again. It
    // is applied inside the child, and the test process keeps its own limits.
    cap.rlim_cur = cap.rlim_max = limit;
    // Exit code 3 means that the limit could not be set, 1 that the status or the facet count was
    // wrong, 0 that both were right. An allocation beyond the cap fails, so a load that needs it
    // cannot give the expected result. The child works on its own copy of the scene, and _Exit
    // leaves without running destructors, so the files stay in place for the parent.
    EXPECT_EXIT(
        {
            if (::setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(3);
            const LoadStatus result = loadModel(scene.store(), path).status;
            std::_Exit(result == row.result && scene.solidAt(0)->facetCount == row.facets ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Runs both tests above once for each row; the row's name ends the test's name, so one row can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Files, HostileModelTest, ::testing::ValuesIn(kModelRows),
                         [](const auto& row) { return std::string(row.param.name); });

// Root may read any file, so the load runs in a child that has become an
// ordinary user first.
TEST(UnreadableModel, isAnOpenErrorNamingTheFile) {
    // Made in the parent, which keeps its rights and so can still remove the directory when the
    // child is done.
    const testing::ScratchDir scratch;
    // A well-formed model without facets, so the missing permission is the one thing that can stop
    // the load.
    const std::string path = scratch.write("locked.stl", "solid t\nendsolid t\n");
    // The other user has to be able to pass through the directory. Otherwise its permissions would
    // block the path, and those of the file would not be tested.
    std::filesystem::permissions(scratch.dir(), std::filesystem::perms(0755));
    // Not even the owner may read the file. That covers a run by an ordinary user, where the child
    // does not change its identity and still owns the file.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // The group is given up before the user, because without root rights the group could no longer
    // be changed. Exit code 3 means that the change failed and 1 that the load gave another
    // result. A load without a problem fails as well, since an empty optional never equals a
    // LoadProblem.
    EXPECT_EXIT(
        {
            constexpr uid_t kNobody = 65534;
            if (::geteuid() == 0 && (::setresgid(kNobody, kNobody, kNobody) != 0 ||
                                     ::setresuid(kNobody, kNobody, kNobody) != 0)) {
                std::_Exit(3);
            }
            Scene scene;
            const LoadResult result = loadModel(scene.store(), path);
            const bool refused = result.status == LoadStatus::cannotOpen && scene.solidAt(0)->facetCount == 0;
            const bool named =
                result.problem == (LoadProblem{kErrOpen, path + ": you have no permission to read the file"});
            std::_Exit(refused && named ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// One hostile settings file and the start-up load's verdict on it.
struct SettingsRow {
    const char* name;
    // The whole file, made anew when the row's test runs.
    std::function<std::string()> bytes;
    // 0 means that the file was used, even if some of its values had to be reset; otherwise it is
    // the code of the reason why all defaults apply.
    int result;
    std::string message;  // "%p" stands for the file's path
};

// Makes a failing row show its name instead of its raw bytes.
void PrintTo(const SettingsRow& row, std::ostream* out) { *out << row.name; }

// A settings file is the memory image of a Settings object, so the defaults written out byte by
// byte make a valid one. The rows then spoil its length or its values.
std::string settingsBytes(const std::function<void(Settings&)>& change = {}) {
    // A copy, so that a change made for one row cannot reach kDefaultSettings, which the test
    // compares against.
    Settings s = kDefaultSettings;
    if (change) change(s);
    return std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

// Lengths of 879, 880 and 881 bytes stand on either side of the one that is accepted. A wrong
// length or version gives up the whole file, while bad values in a file of the right form are
// reset one by one and the result stays 0.
const std::vector<SettingsRow> kSettingsRows = {
    {"settingsOf879Bytes", [] { return settingsBytes().substr(0, 879); }, kConfigWrongLength,
     "Settings file %p: wrong length (not 880 bytes); defaults used."},
    {"settingsOf880Bytes", [] { return settingsBytes(); }, 0, ""},
    {"settingsOf881Bytes", [] { return settingsBytes() + 'x'; }, kConfigWrongLength,
     "Settings file %p: wrong length (not 880 bytes); defaults used."},
    {"settingsWrongVersion", [] { return settingsBytes([](Settings& s) { s.version[3] = '4'; }); },
     kConfigWrongPrefix, "Settings file %p: unknown version; defaults used."},
    {"settingsGarbageValues",
     [] {
         return settingsBytes([](Settings& s) {
             // The version at the front is left as it is, or the file would be refused before its
             // values are looked at. Bytes of 0xFF make a 32-bit integer -1 and a float NaN, so
             // both kinds of field get bad values at once.
             std::memset(reinterpret_cast<char*>(&s) + kVersionSize, 0xFF, sizeof s - kVersionSize);
         });
     },
     0,
     "Settings file %p: values out of range reset to defaults: surfacePainting edgePainting drawMode "
     "backgroundBrightness lampBrightness min max centre homeLo homeHi panStep viewLo viewHi panOffset "
     "zoomFactor pixelScale turnAngle tiltAngle rollAngle."},
    {"settingsNaNValues",
     [] {
         return settingsBytes([](Settings& s) {
             // This NaN is not in the expected message, which names zoomFactor alone, so the row
             // also checks that nothing is reported for boxMax.
             s.boxMax = {kNaN, kNaN, kNaN};
             s.savedViewState.zoomFactor = kNaN;
         });
     },
     0, "Settings file %p: values out of range reset to defaults: zoomFactor."},
};

class HostileSettingsTest : public ::testing::TestWithParam<SettingsRow> {
protected:
    testing::ScratchDir scratch_;
    Viewer viewer;
    // Declared after `viewer`, because members are initialised in the order of declaration and
    // this reference binds to a part of it. It is a second name for the viewer's scene, not a
    // scene of its own.
    Scene& scene = viewer.scene;
};

TEST_P(HostileSettingsTest, loadsOrFallsBackToDefaults) {
    const SettingsRow& row = GetParam();
    const std::string path = scratch_.write("prismet.CFG", row.bytes());
    // The load writes to three places that all belong to `viewer`: the settings, the scene's view
    // and its angles.
    const SettingsLoad load = loadSettings(path, viewer.settings, scene.view, scene.angles);
    EXPECT_EQ(load.result, row.result);
    // The message is made from the path and the load's outcome together, so this covers the list
    // of reset fields as well as the reason for a refusal.
    EXPECT_EQ(settingsLoadMessage(path, load), withPath(row.message, path));
    // Must hold whatever the file says: the row with garbage values stores 0xFF bytes in this
    // field too, and the flag is still expected to be 0, without a mention in the message.
    EXPECT_EQ(viewer.settings.boxFlag, 0);
    // Files that were used are not compared, since they may rightly differ from the defaults.
    if (load.result != 0) {
        Settings defaults = kDefaultSettings;
        // The flag is 0 after each load, so the defaults are brought to the same state before the
        // comparison.
        defaults.boxFlag = 0;
        // Compares the objects byte by byte, so one field taken over from a refused file is enough
        // to fail.
        EXPECT_EQ(std::memcmp(&viewer.settings, &defaults, sizeof defaults), 0);
    }
}

// One test per row, named after it, in the same way as for the model files.
INSTANTIATE_TEST_SUITE_P(Files, HostileSettingsTest, ::testing::ValuesIn(kSettingsRows),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace prismet
