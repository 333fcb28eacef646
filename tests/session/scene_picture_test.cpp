// Anti-aliased scene pictures: the average of a drawing made samples times
// larger, and the same view as the plain picture in either framing, zoomed
// and panned: equal on flat areas, and what covers the picture centred on
// the same spot to a fraction of a pixel.
#include "session/scene_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "display/sample_average.h"
#include "platform/headless_surface.h"
#include "platform/status_bar.h"
#include "scene/framing.h"
#include "scene/standard_views.h"
#include "session/load_sequence.h"

namespace prismet {
namespace {

struct PictureCase {
    const char* name;
    const char* model;  // under the source tree
    Framing framing;
    int samples;
    float zoom;  // the shown box divided by it, as the zoom drag does
    float panX;  // model units
    const char* view;
    friend void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }
};

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class AntialiasedPicture : public ::testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override {
        installStatusBar(&status_);
        const PictureCase c = GetParam();
        ASSERT_EQ(performLoad(scene, std::string(PRISMET_SOURCE_DIR) + "/" + c.model), LoadStatus::ok);
        applyStandardView(*standardViewByName(c.view), scene.angles);
        scene.framing.mode = c.framing;
        requestCentreFit(scene.framing, scene.view);
        SceneBounds& b = scene.view.sceneBounds;
        scene.view.zoomFactor = c.zoom;
        for (int a = 0; a < 2; ++a) {
            b.viewHi[a] = b.homeHi[a] / c.zoom;
            b.viewLo[a] = b.homeLo[a] / c.zoom;
        }
        b.panOffset[0] += c.panX;
    }
    void TearDown() override { installStatusBar(nullptr); }

    // The cells of a frame drawn with `samples`, as the renderer left them,
    // with the scale it drew at.
    struct Drawing {
        std::vector<std::uint8_t> windowRgb;  // samples times the picture's size
        std::vector<std::uint8_t> coverage;   // averageCoveredCells
        double scale = 0;
    };
    Drawing draw(int samples) {
        HeadlessSurface surface(kWidth * samples, kHeight * samples);
        FrameRenderer renderer;
        HeadlessStatusBar status;
        renderer.setStatusBar(&status);
        renderer.setSurface(&surface);
        renderer.setSampleFactor(samples);
        EXPECT_EQ(renderer.renderFrame(scene), kFrameDrawn);
        renderer.setSurface(nullptr);
        return {surface.windowRgb(), averageCoveredCells(renderer.buffers(), kWidth, kHeight, samples),
                renderer.transform().scale};
    }

    Scene scene;
    HeadlessStatusBar status_;
};

// The reference box filter, in floating point: the mean rounded half up.
std::vector<std::uint8_t> boxFilter(const std::vector<std::uint8_t>& rgb, int samples) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kWidth) * kHeight * 3);
    const int wide = kWidth * samples;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                for (int sy = 0; sy < samples; ++sy) {
                    for (int sx = 0; sx < samples; ++sx)
                        sum +=
                            rgb[(static_cast<std::size_t>(y * samples + sy) * wide + x * samples + sx) * 3 +
                                c];
                }
                out[(static_cast<std::size_t>(y) * kWidth + x) * 3 + c] =
                    static_cast<std::uint8_t>(std::floor(sum / (samples * samples) + 0.5));
            }
        }
    }
    return out;
}

TEST_P(AntialiasedPicture, IsTheBoxFilteredLargerDrawing) {
    const int samples = GetParam().samples;
    const ScenePicture picture = renderScenePicture(scene, kWidth, kHeight, samples);
    ASSERT_EQ(picture.result, kFrameDrawn);
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    const Drawing large = draw(samples);
    EXPECT_TRUE(picture.rgb == boxFilter(large.windowRgb, samples));
    // Both framings fit the larger window at samples times the scale.
    EXPECT_NEAR(large.scale / draw(1).scale, samples, 1e-9 * samples);
}

// Away from edges (every pixel within two of it the same colour in the plain
// picture) the anti-aliased picture has the plain picture's colour.
TEST_P(AntialiasedPicture, FlatAreasKeepTheirColour) {
    const ScenePicture plain = renderScenePicture(scene, kWidth, kHeight, 1);
    const ScenePicture smooth = renderScenePicture(scene, kWidth, kHeight, GetParam().samples);
    const auto at = [](const ScenePicture& p, int x, int y) {
        const std::uint8_t* c = p.rgb.data() + (static_cast<std::size_t>(y) * kWidth + x) * 3;
        return c[0] << 16 | c[1] << 8 | c[2];
    };
    int flat = 0;
    int differing = 0;
    for (int y = 2; y < kHeight - 2; ++y) {
        for (int x = 2; x < kWidth - 2; ++x) {
            bool same = true;
            for (int dy = -2; dy <= 2 && same; ++dy) {
                for (int dx = -2; dx <= 2 && same; ++dx) same = at(plain, x + dx, y + dy) == at(plain, x, y);
            }
            if (!same) continue;
            ++flat;
            if (at(smooth, x, y) != at(plain, x, y)) ++differing;
        }
    }
    EXPECT_GT(flat, kWidth * kHeight / 3);
    EXPECT_EQ(differing, 0);
}

// What covers the picture (alpha as thumbnails have it) has its centre of
// mass where the plain picture's is: the samples of a pixel lie about the
// point it shows, not half a pixel up and to the right.
TEST_P(AntialiasedPicture, CoverageCentresOnTheSameSpot) {
    const auto centroid = [](const std::vector<std::uint8_t>& rgba, double& cx, double& cy) {
        double mass = 0;
        cx = cy = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const double a = rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4 + 3];
                mass += a;
                cx += a * x;
                cy += a * y;
            }
        }
        cx /= mass;
        cy /= mass;
    };
    double plainX = 0, plainY = 0, smoothX = 0, smoothY = 0;
    centroid(draw(1).coverage, plainX, plainY);
    centroid(draw(GetParam().samples).coverage, smoothX, smoothY);
    EXPECT_NEAR(smoothX, plainX, 0.1);
    EXPECT_NEAR(smoothY, plainY, 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Views, AntialiasedPicture,
    ::testing::Values(
        PictureCase{"origin_izo_2", "examples/torus.stl", Framing::origin, 2, 1.0f, 0, "izo"},
        PictureCase{"centre_izo1_3", "examples/torus.stl", Framing::centre, 3, 1.0f, 0, "izo1"},
        PictureCase{"centre_zoomed_panned_4", "examples/cube.stl", Framing::centre, 4, 1.7f, 3.5f, "izo"},
        PictureCase{"origin_zoomed_panned_4", "examples/cube.stl", Framing::origin, 4, 2.3f, -4.0f, "izo2"}),
    [](const auto& test) { return std::string(test.param.name); });

// A picture of another size draws at another scale, but the window's scale,
// which the drags read, is the one the window's frame left.
TEST_P(AntialiasedPicture, LeavesTheWindowsPixelScale) {
    draw(1);
    const float windowScale = scene.view.pixelScale;
    ASSERT_GT(windowScale, 0.0f);
    const ScenePicture picture = renderScenePicture(scene, kWidth * 3, kHeight * 2, GetParam().samples);
    ASSERT_EQ(picture.result, kFrameDrawn);
    EXPECT_EQ(scene.view.pixelScale, windowScale);
}

class AntialiasedArrows : public AntialiasedPicture {};

// Where the picture is all arrows (the model small), what they cover spans
// the same pixels: their shafts stay 50 picture pixels long, not 50 samples.
TEST_P(AntialiasedArrows, KeepTheirLengthInPicturePixels) {
    const auto extent = [](const std::vector<std::uint8_t>& rgba) {
        std::array<int, 4> box{kWidth, kHeight, -1, -1};  // x0, y0, x1, y1
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4 + 3] < 128) continue;
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
            }
        }
        return box;
    };
    const std::array<int, 4> plain = extent(draw(1).coverage);
    const std::array<int, 4> smooth = extent(draw(GetParam().samples).coverage);
    EXPECT_GT(plain[2] - plain[0], 40);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(smooth[i], plain[i], 1) << i;
}

INSTANTIATE_TEST_SUITE_P(SmallModel, AntialiasedArrows,
                         ::testing::Values(PictureCase{"origin_front_4", "examples/cube.stl", Framing::origin,
                                                       4, 0.3f, 0, "front"},
                                           PictureCase{"centre_izo_3", "examples/cube.stl", Framing::centre,
                                                       3, 0.2f, 0, "izo"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace prismet
