// Rays from pixels: a model point that a frame draws at a picture pixel lies
// on that pixel's ray, in both framings and with anti-aliasing's samples,
// and the ray leaves the viewer.
#include "scene/pixel_ray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/drawn_scene.h"
#include "tests/support/mesh_builder.h"

namespace prismet {
namespace {

struct RayFrame {
    const char* name;
    Framing framing;
    int sampleFactor;
};

class PixelRay : public ::testing::TestWithParam<RayFrame> {};

// The distance of p from the line of `ray`.
double offRay(const Ray& ray, const Vec3d& p) {
    const Vec3d c = cross(minus(p, ray.origin), ray.direction);
    return std::sqrt(dot(c, c) / dot(ray.direction, ray.direction));
}

TEST_P(PixelRay, aDrawnPointLiesOnTheRayOfItsPixel) {
    const RayFrame& f = GetParam();
    test::DrawnScene drawn({testing::cube()}, f.framing, f.sampleFactor);
    ASSERT_EQ(drawn.result, kFrameDrawn);
    const ShownView shown = drawn.renderer.shownView();
    ASSERT_TRUE(shown.valid);
    EXPECT_EQ(shown.sampleFactor, f.sampleFactor);
    const double shift = (f.sampleFactor - 1) / 2.0;
    for (const Vec3d& p : {Vec3d{0, 0, 0}, Vec3d{1, 1, 1}, Vec3d{1, 0, 0.5}, Vec3d{0.25, 0.75, 1}}) {
        // Where the drawing puts it, as the renderer turns its vertices:
        // sample s shows picture pixel (s - shift) / factor.
        const Vec3f s = applyTransform(
            shown.screen, {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
        const double x = (s[0] - shift) / f.sampleFactor;
        const double y = (s[1] - shift) / f.sampleFactor;
        const std::optional<Ray> ray = rayThroughPixel(shown.screen, f.sampleFactor, x, y, s[2] + 10);
        ASSERT_TRUE(ray.has_value());
        EXPECT_LT(offRay(*ray, p), 1e-5) << p[0] << ' ' << p[1] << ' ' << p[2];
        // Along the ray the drawing's depth falls: it looks away from the viewer.
        const Vec3d ahead{ray->origin[0] + ray->direction[0], ray->origin[1] + ray->direction[1],
                          ray->origin[2] + ray->direction[2]};
        EXPECT_NEAR(pictureOfPoint(shown.screen, f.sampleFactor, ahead).depth, s[2] + 9, 1e-3);
        const PicturePoint back = pictureOfPoint(shown.screen, f.sampleFactor, p);
        EXPECT_NEAR(back.x, x, 1e-3);
        EXPECT_NEAR(back.y, y, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, PixelRay,
                         ::testing::Values(RayFrame{"originFraming", Framing::origin, 1},
                                           RayFrame{"centreFraming", Framing::centre, 1},
                                           RayFrame{"originFramingTwoSamples", Framing::origin, 2},
                                           RayFrame{"centreFramingTwoSamples", Framing::centre, 2}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(PixelRay, aFlatTransformGivesNoRay) {
    const ScreenTransform flat{};  // every point drawn at the origin
    EXPECT_FALSE(rayThroughPixel(flat, 1, 10, 10, 0).has_value());
}

}  // namespace
}  // namespace prismet
