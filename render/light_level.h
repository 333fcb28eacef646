// The lamp's arithmetic, shared by the shade rows of facets, the shading
// vertices of Gouraud shading and the pixels of Phong shading: the brightness
// level of a view-space direction, and the colour a level gives a base colour.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/solid.h"

namespace prismet {

inline constexpr int kAmbientFloor = 2;
inline constexpr int kBackSideRange = 12;

namespace light_detail {

inline constexpr float kHighlightWeight = 0.6f;
inline constexpr double kHighlightThreshold = 0.000001;
// From this level on every non-zero channel saturates; capping here keeps
// out-of-range brightness values from overflowing the level.
inline constexpr double kLevelCap = 255.0 * 255.0;

inline int levelOf(double value) {
    if (!(value > 0.0)) return 0;
    return static_cast<int>(std::min(value, kLevelCap));
}

// std::nearbyint in the default rounding mode (halves to even), without the
// library call where the value is small enough for the rounding bias.
inline double roundEven(double v) {
    constexpr double kRoundingBias = 6755399441055744.0;                                // 1.5 * 2^52
    if (std::fabs(v) < 2251799813685248.0) return (v + kRoundingBias) - kRoundingBias;  // |v| < 2^51
    return std::nearbyint(v);
}

}  // namespace light_detail

// Brightness level of the view-space direction n under `light`: 0 and up,
// 255 full colour, larger values saturate (capped where every colour is
// saturated anyway). Light from behind fades from 14 to 2; light from the
// front adds lampBrightness * d, and with `enhanced` (Lambert Enhanced) a
// highlight 0.6 Rz^4 from the reflected light. The dot product is formed in
// double and rounded to float; the highlight is added in float.
inline int lightLevel(const Vec3f& n, int lampBrightness, bool enhanced, const Vec3f& light) {
    using namespace light_detail;
    const Vec3f& l = light;
    const double dot = static_cast<double>(n[0]) * l[0] + static_cast<double>(n[1]) * l[1] +
                       static_cast<double>(n[2]) * l[2];
    float d = static_cast<float>(dot);
    if (d < 0.0f) {
        return levelOf(kAmbientFloor + kBackSideRange + roundEven(kBackSideRange * static_cast<double>(d)));
    }
    if (enhanced) {
        // z of the light reflected about n: (2 (n.L) n - |n|^2 L) / |n|^2.
        const double nn = static_cast<double>(n[0]) * n[0] + static_cast<double>(n[1]) * n[1] +
                          static_cast<double>(n[2]) * n[2];
        const double rz = (2.0 * d * n[2] - nn * l[2]) / nn;
        if (rz > kHighlightThreshold) d = static_cast<float>(d + kHighlightWeight * (rz * rz * rz * rz));
    }
    return levelOf(kAmbientFloor + kBackSideRange + roundEven(lampBrightness * static_cast<double>(d)));
}

// The base colour scaled by f (a level / 255), each channel rounded (halves
// to even) and held at 255.
inline int scaledColour(std::uint32_t base, float f) {
    int word = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double channel = static_cast<double>((base >> shift) & 0xFF) * f;
        word += static_cast<int>(std::min(std::nearbyint(channel), 255.0)) << shift;
    }
    return word;
}

// The colour of `level` in a slot of base colour `base`, as the shade rows
// hold it.
inline int colourAtLevel(std::uint32_t base, int level) {
    return scaledColour(base, static_cast<float>(level / 255.0));
}

}  // namespace prismet
