// The smooth triangle filler: the pixels, depths and depth tests of the flat
// filler, each pixel's colour made from values blended between the corners
// (a brightness level for Gouraud shading, a view-space normal for Phong).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "model/solid.h"
#include "render/level_colours.h"
#include "render/light_level.h"
#include "render/raster_math.h"
#include "render/raster_target.h"
#include "render/triangle_filler.h"

namespace prismet {

// Per corner a pointer to its Paint::kValues floats, in the order of the
// TriangleCorners they go with; sorted with them.
using CornerValues = std::array<const float*, 3>;

// Gouraud: one value, the brightness level, looked up in the slot's colours.
struct GouraudPaint {
    static constexpr int kValues = 1;
    const std::uint32_t* colours;  // kLevelColourCount entries (levelColours)

    std::uint32_t colourOf(const float* v) const {
        float level = v[0];
        if (!(level > 0.0f)) level = 0.0f;  // NaN included
        if (level > kLevelColourCount - 1) level = kLevelColourCount - 1;
        return colours[nearestInRange(level)];
    }
};

// Phong: three values, a view-space normal, made a unit vector again and lit
// as a table direction is, with the Lambert Enhanced highlight.
struct PhongPaint {
    static constexpr int kValues = 3;
    const std::uint32_t* colours;  // kLevelColourCount entries (levelColours)
    Vec3f light;
    int lampBrightness;

    std::uint32_t colourOf(const float* v) const {
        const double squared = static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                               static_cast<double>(v[2]) * v[2];
        // Corners whose normals cancel: no direction, the level of a grazing light.
        if (!(squared > 0.0) || !std::isfinite(squared)) return colours[kAmbientFloor + kBackSideRange];
        const double length = std::sqrt(squared);
        const Vec3f n{static_cast<float>(v[0] / length), static_cast<float>(v[1] / length),
                      static_cast<float>(v[2] / length)};
        const int level = lightLevel(n, lampBrightness, true, light);
        return colours[level < kLevelColourCount ? level : kLevelColourCount - 1];
    }
};

// Fills the triangle as fillTriangle would fill it with one colour: the same
// corner order afterwards, the same cells with the same depths and the same
// ties, on the fast and on the clipped path and within a band. Where
// fillTriangle would write or blend its colour, this writes or blends the
// colour `paint` makes of the values at the pixel: stepped along the edges
// and spans as the depth is, in float. The thread that owns the target.
template <class Paint>
void fillSmoothTriangle(const RasterTarget& target, TriangleCorners& corners, CornerValues& values,
                        const Paint& paint);

extern template void fillSmoothTriangle<GouraudPaint>(const RasterTarget&, TriangleCorners&, CornerValues&,
                                                      const GouraudPaint&);
extern template void fillSmoothTriangle<PhongPaint>(const RasterTarget&, TriangleCorners&, CornerValues&,
                                                    const PhongPaint&);

}  // namespace prismet
