// Centre framing seen in prismet-render's pictures of real models: the whole
// scene inside the window, centred, with the margin on its tighter side, at
// any window shape; the zoom magnifies about the middle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/cli/png_image.h"

namespace {

namespace fs = std::filesystem;
using prismet::test::RgbImage;

struct PixelBox {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
    // Twice the distance of the box's middle from the picture's middle.
    int offCentreX(int w) const { return minX + maxX + 1 - w; }
    int offCentreY(int h) const { return minY + maxY + 1 - h; }
};

// The pixels that differ from the background (the colour of the top-left
// corner, which the margin keeps free).
PixelBox modelPixels(const RgbImage& image) {
    PixelBox box;
    const std::uint8_t* bg = image.rgb.data();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.rgb.data() + 3 * (static_cast<std::size_t>(y) * image.width + x);
            if (p[0] == bg[0] && p[1] == bg[1] && p[2] == bg[2]) continue;
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
        }
    }
    return box;
}

RgbImage render(const std::string& model, const std::string& options, const std::string& name) {
    const fs::path out = fs::current_path() / "framing-actual";
    fs::create_directories(out);
    const fs::path png = out / (name + ".png");
    const std::string command = std::string("'") + PRISMET_RENDER_EXE + "' '" + model + "' --axes off " +
                                options + " -o '" + png.string() + "' 2>/dev/null";
    RgbImage image;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(prismet::test::readPng(png.string(), image)) << png;
    return image;
}

struct FramingCase {
    const char* model;  // in the real models' folder
    const char* view;
};

const FramingCase kModels[] = {
    {"trimesh__20mm-xyz-cube.stl", "izo"},  // placed far from the origin
    {"trimesh__large_block.STL", "front"},  // a long beam, one corner at the origin
    {"trimesh__busted.STL", "izo1"},        // off the origin in y and z
    {"trimesh__teapot.stl", "top"},         // unsymmetric about its centre
    {"assimp__3DSMaxExport.STL", "izo2"},   // a scan-like mesh, off the origin
    {"trimesh__plate_holes.STL", "left"},   // a thin plate, seen edge-on
};
const char* const kSizes[] = {"400x200", "200x400", "300x300"};

class CentreFramingTest : public ::testing::TestWithParam<std::tuple<FramingCase, const char*>> {};

TEST_P(CentreFramingTest, wholeSceneCentredWithMarginOnTheTighterSide) {
    const auto& [model, size] = GetParam();
    const std::string path = std::string(PRISMET_REAL_MODELS_DIR) + "/" + model.model;
    const std::string name = std::string(model.model) + "-" + model.view + "-" + size;
    const RgbImage image = render(path, std::string("--view ") + model.view + " --size " + size, name);
    const PixelBox box = modelPixels(image);
    ASSERT_FALSE(box.empty()) << name;
    // Inside the window, off its edges.
    EXPECT_GT(box.minX, 0);
    EXPECT_GT(box.minY, 0);
    EXPECT_LT(box.maxX, image.width - 1);
    EXPECT_LT(box.maxY, image.height - 1);
    // Centred within one pixel.
    EXPECT_LE(std::abs(box.offCentreX(image.width)), 2) << name;
    EXPECT_LE(std::abs(box.offCentreY(image.height)), 2) << name;
    // The tighter direction is filled to 90 % (5 % margin on each side),
    // within the pixel that a rasterised edge may cover or leave.
    const double fillX = static_cast<double>(box.width()) / image.width;
    const double fillY = static_cast<double>(box.height()) / image.height;
    const double fill = std::max(fillX, fillY);
    const double slack = 2.0 / (fillX >= fillY ? image.width : image.height);
    EXPECT_NEAR(fill, 0.9, slack) << name;
}

INSTANTIATE_TEST_SUITE_P(RealModels, CentreFramingTest,
                         ::testing::Combine(::testing::ValuesIn(kModels), ::testing::ValuesIn(kSizes)),
                         [](const auto& param) {
                             std::string name = std::string(std::get<0>(param.param).model) + "_" +
                                                std::get<0>(param.param).view + "_" +
                                                std::get<1>(param.param);
                             for (char& c : name) {
                                 if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
                             }
                             return name;
                         });

TEST(CentreFramingZoom, twiceTheZoomIsTwiceTheSizeAboutTheMiddle) {
    const std::string path = std::string(PRISMET_REAL_MODELS_DIR) + "/trimesh__20mm-xyz-cube.stl";
    const PixelBox half = modelPixels(render(path, "--view izo --size 400x300 --zoom 0.4", "zoom-0.4"));
    const PixelBox full = modelPixels(render(path, "--view izo --size 400x300 --zoom 0.8", "zoom-0.8"));
    ASSERT_FALSE(half.empty());
    ASSERT_FALSE(full.empty());
    EXPECT_NEAR(full.width(), 2 * half.width(), 2);
    EXPECT_NEAR(full.height(), 2 * half.height(), 2);
    EXPECT_LE(std::abs(full.offCentreX(400) - half.offCentreX(400)), 2);
    EXPECT_LE(std::abs(full.offCentreY(300) - half.offCentreY(300)), 2);
}

}  // namespace
