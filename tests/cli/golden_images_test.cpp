// Golden images: prismet-render's pictures compared pixel for pixel with the
// approved ones in tests/golden. A missing or differing image writes the
// actual picture and a diff into the build folder and fails; how a new
// picture is approved is in docs/contributing.md.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "png_image.h"
#include "tests/readers/three_mf_fixture.h"

namespace {

namespace fs = std::filesystem;
using prismet::test::RgbImage;

struct GoldenCase {
    const char* name;
    const char* arguments;  // files and options, paths relative to the source folder
    const char* framing = "origin";
    const char* size = "200x150";
    // A model made by the test: written beside the actual picture as NAME.3mf
    // and drawn before the arguments.
    std::string (*package)() = nullptr;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// Small windows keep the images small; each case pins one way of drawing.
const GoldenCase kGoldenCases[] = {
    {"cube_top", "examples/cube.stl --view top"},
    {"cube_bottom", "examples/cube.stl --view bottom"},
    {"cube_front", "examples/cube.stl --view front"},
    {"cube_back", "examples/cube.stl --view back"},
    {"cube_left", "examples/cube.stl --view left"},
    {"cube_right", "examples/cube.stl --view right"},
    {"cube_izo", "examples/cube.stl --view izo"},
    {"cube_izo1", "examples/cube.stl --view izo1"},
    {"cube_izo2", "examples/cube.stl --view izo2"},
    {"torus_light_center", "examples/torus.stl --view izo --light center"},
    {"torus_light_lower_left", "examples/torus.stl --view izo --light lower-left"},
    {"torus_enhanced", "examples/torus.stl --view izo1 --surfaces enhanced"},
    {"torus_edges_constant", "examples/torus.stl --view izo --edges constant"},
    {"torus_edges_lambert", "examples/torus.stl --view izo --edges lambert"},
    {"sphere_wireframe", "tests/data/models/fstl__sphere.stl --view izo --surfaces off --edges constant"},
    {"sphere_wireframe_lambert",
     "tests/data/models/fstl__sphere.stl --view izo2 --surfaces off --edges lambert"},
    {"torus_with_support", "examples/torus.stl examples/torus_support.stl --view front"},
    {"pyramid_obj_no_axes", "examples/pyramid.obj --view izo --axes off"},
    {"ascii_half_donut",
     "tests/data/models/numpystl__ascii_HalfDonut.stl --view izo --zoom 0.8 --pan -1.5,-0.25"},
    {"torus_zoomed_panned", "examples/torus.stl --view izo --zoom 3 --pan 12,-8 --edges constant"},
    // Centre framing: a printed part far from the model origin, and a window
    // taller than wide.
    {"centre_far_from_origin", "tests/data/models/trimesh__20mm-xyz-cube.stl --view izo", "centre"},
    {"centre_tall_window", "examples/torus.stl examples/torus_support.stl --view izo1", "centre", "150x400"},
    // Smooth shading: a torus blends across its facets; the corners of boxes
    // stay sharp (a box in Gouraud shading is its flat picture), small
    // raised letters catch the Phong highlight; the support keeps its
    // complementary colours.
    {"torus_gouraud", "examples/torus.stl --view izo --surfaces gouraud"},
    {"torus_phong", "examples/torus.stl --view izo1 --surfaces phong"},
    {"torus_with_support_gouraud",
     "examples/torus.stl examples/torus_support.stl --view front --surfaces gouraud"},
    {"cube_gouraud", "examples/cube.stl --view izo --surfaces gouraud", "centre"},
    {"cube_phong", "examples/cube.stl --view izo --surfaces phong", "centre"},
    {"xyz_cube_phong", "tests/data/models/trimesh__20mm-xyz-cube.stl --view izo --surfaces phong", "centre"},
    // Mesh problems: the open edges of a hole in a wall and its facets
    // without area, with the inside seen through the hole tinted.
    {"wallhole_problems", "tests/data/models/trimesh__wallhole.obj --view izo --problems", "centre"},
    // A 3MF beam lattice: tubes with rounded, flat and mixed ends, and balls.
    {"lattice_cell", "--view izo", "centre", "200x150", prismet::testing::latticeCellPackage},
};

std::string quoted(const fs::path& p) {
    std::string q(1, '\'');
    q += p.string();
    q += '\'';
    return q;
}

// The number of differing pixels; writes a diff image (differing pixels red
// on a dimmed copy of the expected one).
int comparePixels(const RgbImage& expected, const RgbImage& actual, const fs::path& diffPath) {
    if (expected.width != actual.width || expected.height != actual.height) return -1;
    RgbImage diff = expected;
    int differing = 0;
    for (std::size_t i = 0; i + 2 < expected.rgb.size(); i += 3) {
        const bool same = expected.rgb[i] == actual.rgb[i] && expected.rgb[i + 1] == actual.rgb[i + 1] &&
                          expected.rgb[i + 2] == actual.rgb[i + 2];
        for (int c = 0; c < 3; ++c) diff.rgb[i + c] = static_cast<std::uint8_t>(diff.rgb[i + c] / 4);
        if (!same) {
            ++differing;
            diff.rgb[i] = 255;
        }
    }
    if (differing > 0) prismet::test::writePng(diffPath.string(), diff);
    return differing;
}

class GoldenImageTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenImageTest, matchesTheApprovedPicture) {
    const GoldenCase& c = GetParam();
    const fs::path source = PRISMET_SOURCE_DIR;
    const fs::path outDir = fs::current_path() / "golden-actual";
    fs::create_directories(outDir);
    const fs::path actualPath = outDir / (std::string(c.name) + ".png");
    std::string command = "cd ";
    command += quoted(source);
    command += " && " + quoted(PRISMET_RENDER_EXE) + " ";
    if (c.package != nullptr) {
        const fs::path packagePath = outDir / (std::string(c.name) + ".3mf");
        std::ofstream(packagePath, std::ios::binary) << c.package();
        command += quoted(packagePath) + " ";
    }
    command += c.arguments;
    command += " --framing " + std::string(c.framing);
    command += " --size " + std::string(c.size) + " -o " + quoted(actualPath) + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    RgbImage actual;
    ASSERT_TRUE(prismet::test::readPng(actualPath.string(), actual)) << actualPath;
    RgbImage expected;
    const fs::path goldenPath = source / "tests" / "golden" / (std::string(c.name) + ".png");
    ASSERT_TRUE(prismet::test::readPng(goldenPath.string(), expected))
        << "no approved picture " << goldenPath << "; the actual one is " << actualPath;
    const fs::path diffPath = outDir / (std::string(c.name) + ".diff.png");
    EXPECT_EQ(comparePixels(expected, actual, diffPath), 0)
        << "differs from " << goldenPath << "; actual " << actualPath << ", diff " << diffPath;
}

INSTANTIATE_TEST_SUITE_P(Pictures, GoldenImageTest, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
