// prismet-render --info on 3MF packages: the format, the unit and the
// support that the load puts beside the model.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/run_info.h"
#include "tests/readers/three_mf_fixture.h"
#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

using namespace testing;

TEST(ThreeMfInfo, reportsFormatUnitAndSupport) {
    const ScratchDir scratch;
    // A right triangle with legs of 4 in the z = 0 plane; three vertices and one facet, so its
    // counts differ from the model's 4 and 4.
    const std::string triangle = meshXml({"0 0 0", "4 0 0", "0 4 0"}, {"0 1 2"});
    // The last three numbers of the transform are the translation, so the support is moved to z =
    // -5 while its x and y stay as written.
    const std::string both = scratch.write(
        "both.3mf", packageBytes(modelXml(meshObject(1) + meshObject(2, "support", triangle),
                                          item(1) + item(2, "1 0 0 0 1 0 0 0 1 0 0 -5"), "unit=\"inch\"")));
    // No unit is given here, so the millimeter expected below is the format's default; the
    // upper-case extension must still be taken as 3mf.
    const std::string plain = scratch.write("plain.3MF", packageBytes(modelXml(meshObject(1), item(1))));
    const std::string broken = scratch.write("broken.3mf", "not a zip");

    const auto info =
        nlohmann::json::parse(runInfo("--json '" + both + "' '" + plain + "' '" + broken + "'"));
    // The entries come in argument order. Indexing a const array past its end is undefined, so a
    // wrong count must stop the test here.
    ASSERT_EQ(info.size(), 3u);
    EXPECT_EQ(info[0]["format"], "3mf");
    EXPECT_EQ(info[0]["unit"], "inch");
    // The support's one facet is not counted in the model's 4.
    EXPECT_EQ(info[0]["facets"], 4);
    EXPECT_EQ(info[0]["vertices"], 4);
    EXPECT_EQ(info[0]["support"]["facets"], 1);
    EXPECT_EQ(info[0]["support"]["vertices"], 3);
    EXPECT_EQ(info[0]["support"]["min"], nlohmann::json::parse("[0, 0, -5]"));

    EXPECT_EQ(info[1]["format"], "3mf");
    EXPECT_EQ(info[1]["unit"], "millimeter");
    EXPECT_FALSE(info[1].contains("support"));

    // The format is reported even when the package cannot be opened.
    EXPECT_EQ(info[2]["format"], "3mf");
    EXPECT_NE(info[2]["error"].get<std::string>().find(broken + ": not a zip archive"), std::string::npos)
        << info[2]["error"];

    // Compares the whole output, so spacing, order and the unpluralised "1 facets" matter. The
    // model's area is 3 * 0.5 + sqrt(3) / 2 = 2.366025404; the support's is 4 * 4 / 2 = 8, and
    // each of its 3 edges is open because only one facet uses it.
    EXPECT_EQ(
        runInfo("'" + both + "'"),
        both +
            ": 3mf, 4 facets, 4 vertices, min (0, 0, 0), max (1, 1, 1), unit inch; support, 1 facets, "
            "3 vertices, min (0, 0, -5), max (4, 4, -5)\n"
            // The unit tetrahedron: three right triangles and one of side sqrt(2).
            "  model: size 1 x 1 x 1 inch, area 2.366025404 inch^2, volume 0.1666666667 inch^3, closed, "
            "6 edges, 0 open, 0 non-manifold, 0 misoriented, 0 zero-area facets\n"
            "  support: size 4 x 4 x 0 inch, area 8 inch^2, volume 0 inch^3, not closed, 3 edges, 3 open, "
            "0 non-manifold, 0 misoriented, 0 zero-area facets\n");
}

// Extensions the package requires but the reader does not read leave the
// model loaded, with a warning each; a lattice names its beams.
TEST(ThreeMfInfo, namesUnreadExtensionsAndBeams) {
    const ScratchDir scratch;
    // Two vertices joined by one beam and no triangles, so every facet this object adds comes from
    // the beam.
    const std::string lattice =
        "<object id=\"2\" type=\"model\"><mesh><vertices><vertex x=\"0\" y=\"0\" z=\"0\"/><vertex x=\"0\" "
        "y=\"0\" z=\"5\"/></vertices><b:beamlattice minlength=\"0.1\" radius=\"1\" "
        "cap=\"butt\"><b:beams><b:beam "
        "v1=\"0\" v2=\"1\"/></b:beams></b:beamlattice></mesh></object>\n";
    // Of the four required prefixes, b is read and gives no warning; s, v and q give one each,
    // worded differently for a known extension, an unknown namespace and an undeclared prefix.
    const std::string path = scratch.write(
        "ext.3mf",
        packageBytes(modelXml(meshObject(1) + lattice, item(1) + item(2),
                              "xmlns:b=\"http://schemas.microsoft.com/3dmanufacturing/beamlattice/2017/02\" "
                              "xmlns:s=\"http://schemas.microsoft.com/3dmanufacturing/slice/2015/07\" "
                              "xmlns:v=\"urn:example:volumes\" requiredextensions=\"b s v q\"")));
    const std::vector<std::string> warnings = {
        "the package requires the slice extension, which is not read here: the picture may lack what it adds",
        "the package requires the extension urn:example:volumes, which is not read here: the picture may "
        "lack "
        "what it adds",
        "the package requires an extension by the prefix q, which it does not declare"};

    const auto info = nlohmann::json::parse(runInfo("--json '" + path + "'"));
    ASSERT_EQ(info.size(), 1u);
    // The tetrahedron's 4 facets plus the 28 that draw the beam.
    EXPECT_EQ(info[0]["facets"], 4 + 28);
    EXPECT_EQ(info[0]["beams"], 1);
    EXPECT_EQ(info[0]["beam_facets"], 28);
    // Array equality is ordered and complete: a warning about b, or a different order, fails here.
    EXPECT_EQ(info[0]["warnings"], nlohmann::json(warnings));

    // runInfo discards stderr, so the warnings must be on stdout to be found.
    const std::string text = runInfo("'" + path + "'");
    EXPECT_NE(text.find(", 1 beams drawn as 28 facets"), std::string::npos) << text;
    for (const auto& warning : warnings) {
        // The surrounding newlines require each warning to fill an indented line of its own.
        EXPECT_NE(text.find("\n  warning: " + warning + "\n"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace prismet
