// Section outlines: each loop's points turned to the screen and joined.
#include "render/section_outline.h"

#include "render/line_drawer.h"

namespace prismet {

namespace {

constexpr float kOutlineLift = 25.0f;  // times the facet edges' depth tolerance

// The point is computed in double and narrowed to float only at the end, because applyTransform
// takes a Vec3f.
Vec3f toScreen(const ScreenTransform& screen, const SectionPlane& plane, const PlanePoint& p) {
    const Vec3d m = modelPointOf(plane, p);
    return applyTransform(screen,
                          {static_cast<float>(m[0]), static_cast<float>(m[1]), static_cast<float>(m[2])});
}

}  // namespace

void drawSectionOutline(const DrawContext& context, const std::vector<const Section*>& sections,
                        std::uint32_t colour, int width) {
    // The target is copied so that the larger tolerance stays local; context.target keeps the one
    // the facet edges are drawn with.
    RasterTarget target = context.target;
    target.depthTolerance *= kOutlineLift;
    for (const Section* section : sections) {
        if (section == nullptr) continue;
        for (const SectionLoop& loop : section->loops) {
            const std::size_t n = loop.points.size();
            if (n < 2) continue;
            // A closed loop of 4 points gives 4 segments, the last running from point 3 back to
            // point 0 through the modulo; an open one gives 3.
            const std::size_t segments = loop.closed ? n : n - 1;
            Vec3f from = toScreen(context.screen, section->plane, loop.points[0]);
            for (std::size_t i = 0; i < segments; ++i) {
                const Vec3f to = toScreen(context.screen, section->plane, loop.points[(i + 1) % n]);
                // The starting offset centres the lines on the true outline: -1 for a width of 3,
                // -0.5 for 2, 0 for 1.
                drawWideLine(target, from, to, colour, width, -static_cast<float>(width - 1) / 2);
                from = to;
            }
        }
    }
}

}  // namespace prismet
