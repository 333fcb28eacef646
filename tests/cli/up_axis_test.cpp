// prismet-render --up: a bad axis is refused by name whatever is drawn, and
// the thumbnails of --thumbnail and --batch turn with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "png_image.h"
#include "run_render.h"
#include "support/scratch_dir.h"

namespace {

using prismet::testing::runRender;
using prismet::testing::RunResult;
using prismet::testing::ScratchDir;

// Each test passes runRender one command line built as a string, then judges the run by its exit
// status, its error text and the files left under a scratch directory. The refusals run from a
// table of argument strings, one per output mode, while the thumbnail test compares decoded RGBA
// bytes.
std::string quoted(const std::string& path) { return "'" + path + "'"; }

struct BadUp {
    const char* name;
    std::string arguments;  // OUT stands for a scratch path
};

class BadUpAxis : public ::testing::TestWithParam<BadUp> {};

TEST_P(BadUpAxis, isRefusedBeforeAnythingIsWritten) {
    const ScratchDir scratch;
    std::string arguments = GetParam().arguments;
    const std::string out = scratch.path("out");
    // Every row must contain OUT, since replace throws when find returns npos. Only the first is
    // replaced, and a suffix stays outside the quotes: OUT.png becomes '<scratch>/out'.png.
    arguments.replace(arguments.find("OUT"), 3, quoted(out));
    const RunResult run = runRender(arguments + " --up x");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("prismet-render: --up takes z or y, not 'x'"), std::string::npos) << run.errors;
    // The picture and thumbnail rows would write out.png, the batch row out/cube.stl.png, so one
    // check serves all three.
    EXPECT_FALSE(std::filesystem::exists(out + ".png") || std::filesystem::exists(out + "/cube.stl.png"));
}

INSTANTIATE_TEST_SUITE_P(Cli, BadUpAxis,
                         ::testing::Values(BadUp{"picture", "examples/cube.stl -o OUT.png"},
                                           BadUp{"thumbnail", "--thumbnail 64 examples/cube.stl OUT.png"},
                                           BadUp{"batch", "--batch examples/cube.stl --output-dir OUT"}),
                         [](const auto& row) { return std::string(row.param.name); });

prismet::test::RgbaImage readRgba(const std::string& path) {
    prismet::test::RgbaImage image;
    // ASSERT_TRUE needs a void function, so a failed read is recorded and the caller still gets an
    // image.
    EXPECT_TRUE(prismet::test::readPngRgba(path, image)) << path;
    return image;
}

TEST(UpAxisThumbnails, batchAndThumbnailTurnAlike) {
    const ScratchDir scratch;
    const std::string zUp = scratch.path("z.png");
    const std::string yUp = scratch.path("y.png");
    ASSERT_EQ(runRender("--thumbnail 64 examples/torus.stl " + quoted(zUp)).status, 0);
    const RunResult single = runRender("--thumbnail 64 examples/torus.stl " + quoted(yUp) + " --up y");
    ASSERT_EQ(single.status, 0) << single.errors;
    const RunResult batch = runRender("--batch examples/torus.stl --size 64 --up y --output-dir " +
                                      quoted(scratch.path("batch")));
    ASSERT_EQ(batch.status, 0) << batch.errors;

    const auto y = readRgba(yUp);
    EXPECT_EQ(readRgba(scratch.path("batch/torus.stl.png")).rgba, y.rgba);
    // Without this, the match above would also pass if both modes ignored --up.
    EXPECT_NE(readRgba(zUp).rgba, y.rgba);
}

}  // namespace
