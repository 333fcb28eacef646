// readBinaryStl and facetNormal: files made in code, the problems they
// return, and the Solid they give.
#include "readers/stl_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <set>

#include "model/normal_table.h"
#include "tests/readers/binary_stl_fixture.h"

namespace prismet {
namespace {

using testing::BinaryStlTest;
using testing::cubeFacets;
using testing::expectFacetsMatchRecords;
using testing::facetOf;
using testing::normalOf;
using testing::stlBytes;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Used after each refused load: a Solid that was given empty has to come back empty, with neither
// arrays nor counts left over from a read that was cut short.
void expectEmpty(const Solid& solid) {
    EXPECT_FALSE(solid.hasArrays());
    EXPECT_EQ(solid.facets, nullptr);
    EXPECT_EQ(solid.vertexCount, 0);
    EXPECT_EQ(solid.facetCount, 0);
}

using ReadBinaryStl = BinaryStlTest;

// Twelve facets bring 36 corners, and welding equal positions has to leave the cube's 8. The
// header, the source path and the order of the vertices are checked on the same load.
TEST_F(ReadBinaryStl, cubeWeldsToEightVertices) {
    const auto records = cubeFacets();
    const std::string path = write("cube.stl", stlBytes(records, 12, "cube header"));
    Solid solid;
    const LoadResult result = readBinaryStl(path, &solid);
    ASSERT_EQ(result.status, LoadStatus::ok);
    EXPECT_EQ(result.problem, std::nullopt);
    EXPECT_EQ(solid.vertexCount, 8);
    EXPECT_EQ(solid.facetCount, 12);
    expectFacetsMatchRecords(solid, records);
    for (int i = 0; i < 12; ++i) {
        const Facet& f = solid.facets[i];
        // A set drops duplicates, so a size of 3 shows that the weld did not merge two corners of
        // the same facet.
        EXPECT_EQ(std::set<std::uint32_t>(f.corner, f.corner + 3).size(), 3u) << "facet " << i;
    }
    // Vertices in (x, y, z) order: (0,0,0), (0,0,1), (0,1,0), ...
    for (int v = 0; v < 8; ++v) {
        // The three bits of v spell the corner, x in the highest and z in the lowest, so z changes
        // fastest: v = 5 is binary 101 and stands for (1, 0, 1). A weld that gave the right 8
        // vertices in another order fails here.
        EXPECT_EQ(solid.vertices[v], (Vec3f{float(v >> 2), float((v >> 1) & 1), float(v & 1)})) << v;
    }
    // The header is read as a C string, so the comparison ends at the first zero byte and says
    // nothing about what follows it.
    EXPECT_EQ(std::string(solid.header.data()), "cube header");
    EXPECT_EQ(solid.sourcePath, path);
}

// Both records hold the same three corners, with the last two swapped. The cross product of the
// edges is (1,0,0) x (0,1,0) = (0,0,1) for the first and (0,0,-1) for the second. Each record
// states the opposite of its own result, so a reader that took the normals from the file would end
// up with the two indices exchanged.
TEST_F(ReadBinaryStl, facetNormalsComeFromCornersNotFromFile) {
    // Counter-clockwise seen from +z, but the file claims the normal points down.
    const std::vector records{facetOf({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}),
                              facetOf({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1})};
    const std::string path = write("facing.stl", stlBytes(records));
    Solid solid;
    ASSERT_EQ(readBinaryStl(path, &solid).status, LoadStatus::ok);
    EXPECT_EQ(solid.facets[0].normalIndex, 2685);  // northern pole
    EXPECT_EQ(solid.facets[1].normalIndex, 5243);  // southern pole
}

// Six corners, of which (0,0,0) and (1,1,0) occur in both facets: 6 - 2 = 4 vertices.
TEST_F(ReadBinaryStl, sharedEdgeGivesFourVertices) {
    const std::vector records{facetOf({0, 0, 0}, {1, 0, 0}, {1, 1, 0}),
                              facetOf({0, 0, 0}, {1, 1, 0}, {0, 1, 0})};
    Solid solid;
    ASSERT_EQ(readBinaryStl(write("edge.stl", stlBytes(records)), &solid).status, LoadStatus::ok);
    EXPECT_EQ(solid.vertexCount, 4);
    expectFacetsMatchRecords(solid, records);
}

// -0.0 and 0.0 compare equal but differ in their sign bit, so a weld that compared raw bytes would
// keep all 9 corners apart. Two pairs have to merge, one across facets 0 and 1 and one within
// facet 2, which leaves 7.
TEST_F(ReadBinaryStl, negativeZeroWeldsWithZero) {
    const std::vector records{facetOf({0, -0.0f, 1}, {1, 0, 0}, {2, 0, 0}),
                              facetOf({0, 0, 1}, {3, 0, 0}, {4, 0, 0}),
                              facetOf({-0.0f, -0.0f, -0.0f}, {0, 0, 0}, {5, 0, 0})};
    Solid solid;
    ASSERT_EQ(readBinaryStl(write("zero.stl", stlBytes(records)), &solid).status, LoadStatus::ok);
    EXPECT_EQ(solid.vertexCount, 7);
    EXPECT_EQ(solid.facets[0].corner[0], solid.facets[1].corner[0]);
    EXPECT_EQ(solid.facets[2].corner[0], solid.facets[2].corner[1]);
    expectFacetsMatchRecords(solid, records);
}

// The first two corners coincide, so no direction can be worked out, and the (0, 1, 0) stated in
// the file must not stand in for it. The facet still counts: dropping it would put the facets out
// of step with the records of the file.
TEST_F(ReadBinaryStl, degenerateFacetKeepsZeroNormalAndStays) {
    const std::vector records{facetOf({1, 1, 1}, {1, 1, 1}, {2, 0, 0}, {0, 1, 0})};
    Solid solid;
    ASSERT_EQ(readBinaryStl(write("flat.stl", stlBytes(records)), &solid).status, LoadStatus::ok);
    EXPECT_EQ(solid.facetCount, 1);
    EXPECT_EQ(solid.vertexCount, 2);
    EXPECT_EQ(solid.facets[0].normalIndex, 0);
}

// Counts that claim more records than the file holds: the reader keeps what
// is there and warns, and never sizes anything by the claim.
struct ShortFileCase {
    // The count written to the header; the file holds fewer whole records than this.
    std::int32_t count;
    int records;
    // Bytes of an unfinished record after the whole ones. A binary STL record takes 50 bytes, so
    // 49 is the longest tail that must still not count as a facet.
    int extraBytes;
    int facets;
    const char* warning;
};

// BinaryStlTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class BinaryCountLargerThanFile : public BinaryStlTest,
                                  public ::testing::WithParamInterface<ShortFileCase> {};

TEST_P(BinaryCountLargerThanFile, keepsTheRecordsThatCame) {
    const ShortFileCase& c = GetParam();
    const auto cube = cubeFacets();
    // The records are the first ones of the cube, so a row can ask for at most 12.
    const std::vector records(cube.begin(), cube.begin() + c.records);
    const std::string path =
        write("short.stl", stlBytes(records, c.count) + std::string(c.extraBytes, '\x7f'));
    Solid solid;
    const LoadResult result = readBinaryStl(path, &solid);
    ASSERT_EQ(result.status, LoadStatus::ok);
    EXPECT_EQ(solid.facetCount, c.facets);
    expectFacetsMatchRecords(solid, records);
    // Code 0: the text alone, with the alarm.
    EXPECT_EQ(result.problem, (LoadProblem{PlainMessage::withAlarm, c.warning}));
}

// The warning gives the claimed count twice, plain after "must be" and with thousands separators
// at the end, which only the rows from 1000 up can tell apart. The last row claims 2,147,483,647
// records of 50 bytes, over 100 GB, so sizing an array by the header would show there.
INSTANTIATE_TEST_SUITE_P(
    Counts, BinaryCountLargerThanFile,
    ::testing::Values(
        ShortFileCase{3, 2, 0, 2,
                      "Number of facets: must be 3, actual 2: the file ends after 2 of its 3 facets"},
        ShortFileCase{2, 1, 49, 1,
                      "Number of facets: must be 2, actual 1: the file ends after 1 of its 2 facets"},
        ShortFileCase{1000, 3, 0, 3,
                      "Number of facets: must be 1000, actual 3: the file ends after 3 of its 1,000 facets"},
        ShortFileCase{std::numeric_limits<std::int32_t>::max(), 2, 0, 2,
                      "Number of facets: must be 2147483647, actual 2: the file ends after 2 of its "
                      "2,147,483,647 facets"}),
    [](const auto& param) {
        // Test names must be unique within the suite. This one leaves out extraBytes, so two rows
        // that differ only in that field would clash.
        return "count" + std::to_string(param.param.count) + "records" + std::to_string(param.param.records);
    });

// The limit of the leniency above: with one whole record the load succeeds with a warning, but
// with none at all under a positive count it is refused and the Solid stays empty.
TEST_F(ReadBinaryStl, hugeCountOnTinyFileIsAReadError) {
    // 100 bytes: the prefix and 16 bytes of a record.
    const std::string path =
        write("tiny.stl", stlBytes({}, std::numeric_limits<std::int32_t>::max()) + std::string(16, 'x'));
    Solid solid;
    const LoadResult result = readBinaryStl(path, &solid);
    EXPECT_EQ(result.status, LoadStatus::cannotRead);
    EXPECT_EQ(
        result.problem,
        (LoadProblem{kErrRead, path + ": the header counts 2,147,483,647 facets, but the file ends before "
                                      "the first"}));
    expectEmpty(solid);
}

TEST_F(ReadBinaryStl, fileWithoutFacetsGivesEmptyModel) {
    // The files have 84, 80, 82 and 110 bytes: a count of zero, no count at all, half a count, and
    // a zero count with text after it. A missing or cut count is taken as no facets, without a
    // warning. The sizes differ, so the size printed on failure tells which file it was.
    for (const std::string& bytes :
         {stlBytes({}, 0), stlBytes({}, 0).substr(0, 80), stlBytes({}, 0).substr(0, 82),
          stlBytes({}, 0) + "trailing bytes are ignored"}) {
        Solid solid;
        const LoadResult result = readBinaryStl(write("empty.stl", bytes), &solid);
        ASSERT_EQ(result.status, LoadStatus::ok) << bytes.size();
        EXPECT_EQ(result.problem, std::nullopt) << bytes.size();
        EXPECT_EQ(solid.facetCount, 0);
        EXPECT_EQ(solid.vertexCount, 0);
    }
}

// The twelve records are really there, so the sign of the count is the only ground for refusal.
TEST_F(ReadBinaryStl, negativeCountIsRefused) {
    const std::string path = write("negative.stl", stlBytes(cubeFacets(), -1));
    Solid solid;
    const LoadResult result = readBinaryStl(path, &solid);
    EXPECT_EQ(result.status, LoadStatus::negativeCount);
    EXPECT_EQ(result.problem,
              (LoadProblem{kErrNegativeCount, path + ": the facet count in the header is negative"}));
    expectEmpty(solid);
}

// One byte short of a header. The 80-byte file in fileWithoutFacetsGivesEmptyModel loads, so the
// two tests hold the limit from both sides.
TEST_F(ReadBinaryStl, shortHeaderIsAReadError) {
    const std::string path = write("header.stl", std::string(79, 'h'));
    Solid solid;
    const LoadResult result = readBinaryStl(path, &solid);
    EXPECT_EQ(result.status, LoadStatus::cannotRead);
    EXPECT_EQ(
        result.problem,
        (LoadProblem{kErrRead, path + ": the file has only 79 bytes, fewer than the 80 of an STL header"}));
    expectEmpty(solid);
}

TEST_F(ReadBinaryStl, nonRegularFileIsAReadError) {
    const std::string fifo = (dir_ / "pipe.stl").string();
    // Opening a pipe for reading normally waits until something opens it for writing, and nothing
    // here does. A reader that opened it that way would hang this test instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {dir_.string(), "it is a folder, not a file"},
        {fifo, "it is not a regular file (a device, pipe or socket)"},
    };
    for (const auto& [path, cause] : cases) {
        Solid solid;
        const LoadResult result = readBinaryStl(path, &solid);
        EXPECT_EQ(result.status, LoadStatus::cannotRead) << path;
        EXPECT_EQ(result.problem, (LoadProblem{kErrRead, path + ": " + cause}));
        expectEmpty(solid);
    }
}

// The name parts have 200 and 204 characters, below the usual limit of 255 for one name, so the
// open fails because the folder is missing (error 2, ENOENT) and not because a name is too long.
TEST_F(ReadBinaryStl, missingFileGivesBothOpenLinesInOneProblem) {
    // A path far longer than any fixed message buffer is kept whole.
    const std::string path = (dir_ / (std::string(200, 'm') + "/" + std::string(200, 'n') + ".stl")).string();
    Solid solid;
    const LoadResult result = readBinaryStl(path, &solid);
    EXPECT_EQ(result.status, LoadStatus::cannotOpen);
    // The first line ends with its own line feed; the second follows it.
    EXPECT_EQ(result.problem,
              (LoadProblem{kErrOpen, "Err=2,DosErrno=2, " + path + ": No such file or directory\n" +
                                         "No such file or directory, file " + path + " "}));
    expectEmpty(solid);
}

// The file itself is valid, so the null Solid is the only thing left to refuse.
TEST_F(ReadBinaryStl, noSolidIsRefused) {
    EXPECT_EQ(readBinaryStl(write("a.stl", stlBytes(cubeFacets())), nullptr).status, LoadStatus::noSolid);
}

TEST_F(ReadBinaryStl, nonFiniteCornersLoadSafely) {
    const std::vector records{facetOf({kNan, 0, 0}, {1, 0, 0}, {0, 1, 0}),  // NaN corner and normal
                              facetOf({kNan, 0, 0}, {0, 1, 0}, {1, 0, 0}),  // the same NaN never welds
                              facetOf({kInf, 0, 0}, {kInf, 0, 0}, {0, -kInf, 0}),
                              facetOf({kInf, 0, 0}, {1, 0, 0}, {0, 0, kNan})};
    Solid solid;
    ASSERT_EQ(readBinaryStl(write("nan.stl", stlBytes(records)), &solid).status, LoadStatus::ok);
    expectFacetsMatchRecords(solid, records);
    // A NaN is unequal even to itself, so two corners with the same bits still get a vertex each.
    EXPECT_NE(solid.facets[0].corner[0], solid.facets[1].corner[0]);
    EXPECT_EQ(solid.facets[2].corner[0], solid.facets[3].corner[0]);  // inf welds with inf
    EXPECT_EQ(solid.facets[0].corner[1], solid.facets[3].corner[1]);
    // Four welded positions and three NaN corners of their own; a NaN sorts
    // after every number of its coordinate: (0,-inf,0) (0,0,NaN) (0,1,0)
    // (1,0,0) (inf,0,0) (NaN,0,0) (NaN,0,0).
    ASSERT_EQ(solid.vertexCount, 7);
    const float xs[7] = {0, 0, 0, 1, kInf, kNan, kNan};
    for (int v = 0; v < 7; ++v) {
        // EXPECT_EQ would fail on a NaN even where one is expected, so those rows need isnan.
        if (std::isnan(xs[v])) {
            EXPECT_TRUE(std::isnan(solid.vertices[v][0])) << v;
        } else {
            EXPECT_EQ(solid.vertices[v][0], xs[v]) << v;
        }
    }
    EXPECT_EQ(solid.vertices[0][1], -kInf);
    EXPECT_TRUE(std::isnan(solid.vertices[1][2]));
    // Whatever an infinite or NaN corner does to the arithmetic, the index has to stay within the
    // table of directions, since it is used to look one up.
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(solid.facets[i].normalIndex, 0);
        EXPECT_LT(solid.facets[i].normalIndex, directionCount());
    }
    // A NaN corner leaves no usable direction, and the facet gets the same index 0 as a degenerate
    // one.
    EXPECT_EQ(solid.facets[0].normalIndex, 0);
}

// facetNormal over a table of corner sets.
struct NormalCase {
    const char* name;
    Vec3f p0, p1, p2;
    // Of unit length, or all zero where the corners span too little area to give a direction.
    Vec3f normal;
};

class FacetNormal : public ::testing::TestWithParam<NormalCase> {};

TEST_P(FacetNormal, followsCornerOrder) {
    const NormalCase& c = GetParam();
    // The record starts with a normal that no row expects, so a facetNormal that returned early on
    // a degenerate facet without writing zeros would be caught.
    StlFacetRecord record = facetOf(c.p0, c.p1, c.p2, {7, 7, 7});
    facetNormal(record);
    const Vec3f n = normalOf(record);
    // EXPECT_FLOAT_EQ allows a few units in the last place and takes -0.0 as equal to 0.0, so the
    // sign of a zero component is not tested.
    for (int a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(n[a], c.normal[a]) << c.name << " axis " << a;
}

// The two area rows enclose the limit: their edges give cross products of length 1e-4 * 1e-3 =
// 1e-7, which must become zero, and 1e-3 * 1e-2 = 1e-5, which must become a unit normal. In
// hugeCoordinates the first edge is 6e38 long, beyond the largest float of about 3.4e38, so a
// difference taken in float would be infinite and the expected (0, 0, 1) lost.
INSTANTIATE_TEST_SUITE_P(
    Corners, FacetNormal,
    ::testing::Values(NormalCase{"ccwFromAbove", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                      NormalCase{"cwFromAbove", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
                      NormalCase{"slanted", {0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {-0.70710678f, 0, 0.70710678f}},
                      NormalCase{"firstTwoCoincide", {1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {0, 0, 0}},
                      NormalCase{"lastTwoCoincide", {1, 2, 3}, {4, 5, 6}, {4, 5, 6}, {0, 0, 0}},
                      NormalCase{"firstAndLastCoincide", {1, 2, 3}, {4, 5, 6}, {1, 2, 3}, {0, 0, 0}},
                      NormalCase{"collinear", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},
                      NormalCase{"areaBelowLimit", {0, 0, 0}, {1e-4f, 0, 0}, {0, 1e-3f, 0}, {0, 0, 0}},
                      NormalCase{"areaAboveLimit", {0, 0, 0}, {1e-3f, 0, 0}, {0, 1e-2f, 0}, {0, 0, 1}},
                      NormalCase{"hugeCoordinates", {-3e38f, 0, 0}, {3e38f, 0, 0}, {0, 3e38f, 0}, {0, 0, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace prismet
