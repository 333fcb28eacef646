// 3MF beam lattices: each beam a closed tube, balls as spheres, placed as the
// mesh is; and the lattices the reader refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/mesh_facts.h"
#include "readers/load_model.h"
#include "scene/scene.h"
#include "tests/readers/load_problem_print.h"
#include "tests/readers/three_mf_fixture.h"
#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

using namespace testing;

// The row tables below are filled during static initialization and reach this string through
// latticePackage, so it has to be defined above them.
const std::string kLatticeNs = "http://schemas.microsoft.com/3dmanufacturing/beamlattice/2017/02";

// A lattice object: its vertices ("x y z"), the <beamlattice> attributes and
// what goes inside the lattice (beams, balls).
std::string latticeObject(int id, const std::vector<std::string>& vertices, const std::string& attributes,
                          const std::string& inside, const std::string& triangles = "") {
    std::string text = "<object id=\"" + std::to_string(id) + "\" type=\"model\"><mesh><vertices>";
    for (const auto& v : vertices) {
        // The two blanks split a triple: "10 0 0" has them at 2 and 4, giving x "10", y "0" and z
        // "0". A triple needs exactly one blank between its numbers.
        const auto a = v.find(' ');
        const auto b = v.find(' ', a + 1);
        text += "<vertex x=\"" + v.substr(0, a) + "\" y=\"" + v.substr(a + 1, b - a - 1) + "\" z=\"" +
                v.substr(b + 1) + "\"/>";
    }
    // With `triangles` empty the mesh has no <triangles> element at all, so every facet of the
    // object comes from its lattice.
    text += "</vertices>" + triangles + "<b:beamlattice " + attributes + ">" + inside +
            "</b:beamlattice></mesh></object>\n";
    return text;
}

// The wrapper is separate from latticeObject so that a row can pass none, an empty one, or two in
// a row, as secondBeams does.
std::string beams(const std::string& beamElements) { return "<b:beams>" + beamElements + "</b:beams>"; }

std::string latticePackage(const std::string& resources, const std::string& build) {
    // requiredextensions names a prefix, not a namespace, so its "b" must match both the xmlns:b
    // binding here and the prefix on the lattice elements.
    return packageBytes(
        modelXml(resources, build, "xmlns:b=\"" + kLatticeNs + "\" requiredextensions=\"b\""));
}

// One beam along x, 10 long, between vertices 0 and 1.
std::string oneBeam(const std::string& attributes, const std::string& beam, const std::string& more = "") {
    // `more` lands after </b:beams>, where <b:balls> belongs. The item has no transform, so the
    // expected bounds can be read straight from the vertices and radii.
    return latticePackage(latticeObject(1, {"0 0 0", "10 0 0"}, attributes, beams(beam) + more), item(1));
}

// The minlength is far below the 10 long beam, so the beam is kept. Rows append further attributes
// to this string and must start them with a blank.
const std::string kButt = "minlength=\"0.01\" radius=\"1\" cap=\"butt\"";

struct LatticeRow {
    const char* name;
    std::string bytes;
    // Beams drawn, not beams listed: a beam shorter than minlength counts 0.
    int beams;
    // Two flat ends give 16 + 6 + 6 = 28, two rounded ends 16 + 24 + 24 = 64.
    int facets;    // of the whole model; all of them the lattice's here
    // Nodes count even when no beam is drawn. Two rounded ends give 2 nodes + 16 ring points + 2 *
    // (8 + 1) = 36.
    int vertices;  // the lattice's nodes too
    // A flat end stops at its node, while a rounded end or a ball reaches past it by its radius:
    // r2 = 2 at x = 10 gives a maximum of 12.
    Vec3f min;
    Vec3f max;
};

// googletest finds this by argument lookup and prints the row's name in place of the zip's raw
// bytes.
void PrintTo(const LatticeRow& row, std::ostream* out) { *out << row.name; }

// A tube is two rings of 8 joined by 16 triangles; a flat end is a fan of 6,
// a rounded end a ring and a pole (24 triangles), a ball 3 rings and 2 poles
// (48 triangles).
const std::vector<LatticeRow> kLatticeRows = {
    {"buttEnds", oneBeam(kButt, "<b:beam v1=\"0\" v2=\"1\"/>"), 1, 28, 2 + 16, {0, -1, -1}, {10, 1, 1}},
    {"roundedEndsByDefault",
     oneBeam("minlength=\"0.01\" radius=\"1\"", "<b:beam v1=\"0\" v2=\"1\"/>"),
     1,
     64,
     2 + 34,
     {-1, -1, -1},
     {11, 1, 1}},
    {"taperedWithOneRoundedEnd",
     oneBeam(kButt, "<b:beam v1=\"0\" v2=\"1\" r1=\"1\" r2=\"2\" cap2=\"hemisphere\"/>"),
     1,
     16 + 6 + 24,
     2 + 25,
     {0, -2, -2},
     {12, 2, 2}},
    {"beamShorterThanMinlengthLeftOut",
     oneBeam("minlength=\"20\" radius=\"1\"", "<b:beam v1=\"0\" v2=\"1\"/>"),
     0,
     0,
     2,
     {0, 0, 0},
     {10, 0, 0}},
    {"ballsAtEveryBeamEnd",
     oneBeam(kButt + " ballmode=\"all\" ballradius=\"1.5\"", "<b:beam v1=\"0\" v2=\"1\"/>"),
     1,
     28 + 2 * 48,
     2 + 16 + 2 * 26,
     {-1.5f, -1.5f, -1.5f},
     {11.5f, 1.5f, 1.5f}},
    {"ballOnlyWhereOneIsListed",
     oneBeam(kButt + " ballmode=\"mixed\"", "<b:beam v1=\"0\" v2=\"1\"/>",
             "<b:balls><b:ball vindex=\"1\" r=\"3\"/></b:balls>"),
     1,
     28 + 48,
     2 + 16 + 26,
     {0, -3, -3},
     {13, 3, 3}},
    // The lattice is transformed with its mesh, beside an ordinary object.
    {"placedBesideAMesh",
     latticePackage(
         latticeObject(2, {"0 0 0", "0 0 10"}, kButt, beams("<b:beam v1=\"0\" v2=\"1\"/>")) + meshObject(3),
         item(2, "1 0 0 0 1 0 0 0 1 5 0 0") + item(3)),
     1,
     28 + 4,
     2 + 16 + 4,
     {0, -1, 0},
     {6, 1, 10}},
};

// Each row type makes its own fixture class, and the aliases give the two suites their names.
// Every test gets a fresh directory and Scene, so its load goes into slot 0.
template <typename Row>
class LatticeLoadTest : public ::testing::TestWithParam<Row> {
protected:
    ScratchDir scratch_;
    Scene scene;
};

using ThreeMfLatticeTest = LatticeLoadTest<LatticeRow>;

TEST_P(ThreeMfLatticeTest, drawsEachBeamAsAClosedTube) {
    const LatticeRow& row = GetParam();
    const std::string path = scratch_.write("lattice.3mf", row.bytes);
    const LoadResult result = loadModel(scene.store(), path);
    // Stops here on failure, since the checks below read the loaded Solid.
    ASSERT_EQ(result.status, LoadStatus::ok) << ::testing::PrintToString(result.problem);
    const Solid& solid = *scene.solidAt(0);
    EXPECT_EQ(solid.beamCount, static_cast<std::uint64_t>(row.beams));
    EXPECT_EQ(solid.facetCount, row.facets);
    EXPECT_EQ(solid.vertexCount, row.vertices);
    for (int a = 0; a < 3; ++a) {
        // The bounds are compared to within a few float steps, as ring and ball points may carry
        // rounding.
        EXPECT_FLOAT_EQ(solid.boundsMin[a], row.min[a]) << "axis " << a;
        EXPECT_FLOAT_EQ(solid.boundsMax[a], row.max[a]) << "axis " << a;
    }
    // Each tube and ball is closed and turns its facets outward on its own.
    const MeshFacts facts = measureMesh(solid);
    EXPECT_EQ(facts.openEdges, 0);
    EXPECT_EQ(facts.misorientedEdges, 0);
    EXPECT_EQ(facts.zeroAreaFacets, 0);
    // Zero is allowed because the row whose only beam is left out has no facets and encloses
    // nothing.
    EXPECT_GE(facts.volume, 0);
}

// googletest accepts only letters, digits and underscores in these names, and they must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Lattices, ThreeMfLatticeTest, ::testing::ValuesIn(kLatticeRows),
                         [](const auto& row) { return std::string(row.param.name); });

struct RefusedRow {
    const char* name;
    std::string attributes;
    std::string inside;
    // The text must follow "object 1: " directly, but more may come after it.
    std::string cause;  // after "PATH: part /3D/3dmodel.model, line N: object 1: "
};

void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.name; }

// Each row breaks one rule and keeps the rest valid, so the cause is unambiguous. The object has
// nodes 0 and 1, which makes 2 the first index out of range.
const std::vector<RefusedRow> kRefusedRows = {
    {"noRadius", "minlength=\"1\"", beams(""), "the beam lattice needs a radius"},
    {"negativeMinlength", "minlength=\"-1\" radius=\"1\"", beams(""),
     "minlength \"-1\" is not a positive number"},
    {"unknownCap", kButt, beams("<b:beam v1=\"0\" v2=\"1\" cap1=\"dome\"/>"),
     "cap1 \"dome\" is none of sphere, hemisphere and butt"},
    {"zeroRadius", kButt, beams("<b:beam v1=\"0\" v2=\"1\" r1=\"0\"/>"), "r1 \"0\" is not a positive number"},
    {"indexPastTheNodes", kButt, beams("<b:beam v1=\"0\" v2=\"2\"/>"),
     "a beam names vertex 2, but the object has only 2 vertices (counted from 0)"},
    {"ballWithoutAnyRadius", kButt + " ballmode=\"mixed\"",
     beams("<b:beam v1=\"0\" v2=\"1\"/>") + "<b:balls><b:ball vindex=\"0\"/></b:balls>",
     "the ball at vertex 0 has no r, and the lattice no ballradius"},
    {"secondBeams", kButt, beams("") + beams(""), "a second <beams> in <beamlattice>"},
};

using ThreeMfLatticeRefusedTest = LatticeLoadTest<RefusedRow>;

TEST_P(ThreeMfLatticeRefusedTest, namesTheCause) {
    const RefusedRow& row = GetParam();
    const std::string path = scratch_.write(
        "bad.3mf",
        latticePackage(latticeObject(1, {"0 0 0", "10 0 0"}, row.attributes, row.inside), item(1)));
    const LoadResult result = loadModel(scene.store(), path);
    EXPECT_EQ(result.status, LoadStatus::refused);
    // Must be fatal, because the next line dereferences the problem.
    ASSERT_TRUE(result.problem);
    const std::string& text = result.problem->text;
    // rfind from position 0 matches only at the start of the text. The line number after this
    // prefix is left unchecked.
    EXPECT_EQ(text.rfind(path + ": part /3D/3dmodel.model, line ", 0), 0u) << text;
    EXPECT_NE(text.find(": object 1: " + row.cause), std::string::npos) << text;
    // A refused load still takes slot 0, but leaves it without facets.
    EXPECT_EQ(scene.solidAt(0)->facetCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Lattices, ThreeMfLatticeRefusedTest, ::testing::ValuesIn(kRefusedRows),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace prismet
