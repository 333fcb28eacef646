// prismet-render's --view words: the isometric views answer to "iso" as to
// the classic "izo" with the same picture, and an unknown word is refused
// with the list of the ones there are.
#include <gtest/gtest.h>

#include <string>

#include "png_image.h"
#include "run_render.h"
#include "support/scratch_dir.h"

namespace {

using prismet::test::RgbImage;
using prismet::testing::runRender;
using prismet::testing::RunResult;

RgbImage renderView(const prismet::testing::ScratchDir& scratch, const std::string& view) {
    const std::string png = scratch.path(view + ".png");
    const RunResult run =
        runRender("examples/torus.stl --framing origin --size 120x90 --view " + view + " -o '" + png + "'");
    EXPECT_EQ(run.status, 0) << run.errors;
    RgbImage image;
    EXPECT_TRUE(prismet::test::readPng(png, image)) << png;
    return image;
}

class IsoViewName : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(IsoViewName, drawsTheClassicView) {
    const prismet::testing::ScratchDir scratch;
    const auto [iso, izo] = GetParam();
    const RgbImage a = renderView(scratch, iso);
    const RgbImage b = renderView(scratch, izo);
    ASSERT_FALSE(a.rgb.empty());
    EXPECT_EQ(a.rgb, b.rgb);
    // Not merely the default view: each isometric view is a picture of its own.
    EXPECT_NE(a.rgb, renderView(scratch, "top").rgb);
}

INSTANTIATE_TEST_SUITE_P(Views, IsoViewName,
                         ::testing::Values(std::pair{"iso", "izo"}, std::pair{"iso1", "izo1"},
                                           std::pair{"iso2", "izo2"}),
                         [](const auto& row) { return std::string(row.param.first); });

TEST(ViewName, unknownWordIsRefusedWithTheWordsThereAre) {
    const RunResult run = runRender("examples/cube.stl --view side -o /dev/null");
    EXPECT_EQ(run.status, 2);  // a usage error
    EXPECT_NE(run.errors.find("unknown view 'side'"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("iso (or izo), iso1 and iso2"), std::string::npos) << run.errors;
}

}  // namespace
