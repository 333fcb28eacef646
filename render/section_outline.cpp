// Section outlines: each loop's points turned to the screen and joined.
#include "render/section_outline.h"

#include <cmath>

#include "render/line_drawer.h"

namespace prismet {

namespace {

constexpr float kOutlineLift = 25.0f;  // times the facet edges' depth tolerance

Vec3f toScreen(const ScreenTransform& screen, const SectionPlane& plane, const PlanePoint& p) {
    const Vec3d m = modelPointOf(plane, p);
    return applyTransform(screen,
                          {static_cast<float>(m[0]), static_cast<float>(m[1]), static_cast<float>(m[2])});
}

// A line `width` pixels wide: copies moved across its major axis.
void wideLine(const RasterTarget& target, Vec3f p, Vec3f q, std::uint32_t colour, int width) {
    const bool xMajor = std::abs(q[0] - p[0]) >= std::abs(q[1] - p[1]);
    const std::size_t across = xMajor ? 1 : 0;
    for (int k = 0; k < width; ++k) {
        Vec3f a = p;
        Vec3f b = q;
        const float shift = static_cast<float>(k) - static_cast<float>(width - 1) / 2;
        a[across] += shift;
        b[across] += shift;
        drawLine(target, a, b, colour);
    }
}

}  // namespace

void drawSectionOutline(const DrawContext& context, const std::vector<const Section*>& sections,
                        std::uint32_t colour, int width) {
    RasterTarget target = context.target;
    target.depthTolerance *= kOutlineLift;
    for (const Section* section : sections) {
        if (section == nullptr) continue;
        for (const SectionLoop& loop : section->loops) {
            const std::size_t n = loop.points.size();
            if (n < 2) continue;
            const std::size_t segments = loop.closed ? n : n - 1;
            Vec3f from = toScreen(context.screen, section->plane, loop.points[0]);
            for (std::size_t i = 0; i < segments; ++i) {
                const Vec3f to = toScreen(context.screen, section->plane, loop.points[(i + 1) % n]);
                wideLine(target, from, to, colour, width);
                from = to;
            }
        }
    }
}

}  // namespace prismet
