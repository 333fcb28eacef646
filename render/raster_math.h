// Small helpers shared by the triangle filler and the line drawer: the pixel
// conversions, the colour blend of depth ties and the finiteness test.
#pragma once

#include <cstdint>

#include "model/solid.h"

namespace prismet {

// Per channel (red, green, blue) the average of a and b rounded down; the top
// byte of the result is 0.
inline std::uint32_t blendColour(std::uint32_t a, std::uint32_t b) {
    return ((a & 0x00FEFEFEu) >> 1) + ((b & 0x00FEFEFEu) >> 1) + (a & b & 0x00010101u);
}

// Pixel positions farther out than this are treated as lying at it: no
// conversion overflows, and differences of two positions still fit an int.
inline constexpr double kPixelLimit = 536870912.0;  // 2^29

// The nearest integer, halves to even, for |v| < 2^51: adding and removing
// 1.5 * 2^52 leaves v rounded in the default rounding mode, without a call
// into the maths library.
inline int nearestInRange(double v) {
    constexpr double kRoundingBias = 6755399441055744.0;
    return static_cast<int>((v + kRoundingBias) - kRoundingBias);
}

inline double clampToPixelLimit(double v) {
    if (!(v >= -kPixelLimit)) return -kPixelLimit;  // NaN included
    return v > kPixelLimit ? kPixelLimit : v;
}

inline int nearestClamped(double v) { return nearestInRange(clampToPixelLimit(v)); }
inline int truncClamped(double v) { return static_cast<int>(clampToPixelLimit(v)); }

// True when no coordinate is NaN or infinite (v - v is 0 only for finite v).
inline bool allFinite(const Vec3f& a, const Vec3f& b) {
    return (a[0] - a[0]) + (a[1] - a[1]) + (a[2] - a[2]) + (b[0] - b[0]) + (b[1] - b[1]) + (b[2] - b[2]) ==
           0.0f;
}
inline bool allFinite(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
    return allFinite(a, b) && (c[0] - c[0]) + (c[1] - c[1]) + (c[2] - c[2]) == 0.0f;
}

// Past this many rows or steps outside the buffer the running values are
// advanced in one multiplication instead of step by step, so far-away
// coordinates cannot stall a frame; below it the stepping is exact.
inline constexpr std::int64_t kExactStepLimit = std::int64_t{1} << 20;

}  // namespace prismet
