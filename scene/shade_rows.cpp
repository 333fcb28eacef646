// Lighting evaluated once per table direction for the current view.
#include "scene/shade_rows.h"

#include <algorithm>
#include <cmath>

#include "display/colour_slots.h"
#include "model/normal_table.h"
#include "scene/light.h"
#include "scene/view_transform.h"

namespace prismet {

namespace {

constexpr float kHighlightWeight = 0.6f;
constexpr double kHighlightThreshold = 0.000001;
// From this level on every non-zero channel saturates; capping here keeps
// out-of-range brightness values from overflowing the level.
constexpr double kLevelCap = 255.0 * 255.0;

int levelOf(double value) {
    if (!(value > 0.0)) return 0;
    return static_cast<int>(std::min(value, kLevelCap));
}

// The base colour scaled by level / 255, each channel rounded (halves to
// even) and held at 255.
int scaledColour(std::uint32_t base, float f) {
    int word = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double channel = static_cast<double>((base >> shift) & 0xFF) * f;
        word += static_cast<int>(std::min(std::nearbyint(channel), 255.0)) << shift;
    }
    return word;
}

}  // namespace

int shadeIntensity(const Vec3f& n, int lampBrightness, bool enhanced, const Vec3f& light) {
    const Vec3f& l = light;
    const double dot = static_cast<double>(n[0]) * l[0] + static_cast<double>(n[1]) * l[1] +
                       static_cast<double>(n[2]) * l[2];
    float d = static_cast<float>(dot);
    if (d < 0.0f) {
        return levelOf(kAmbientFloor + kBackSideRange +
                       std::nearbyint(kBackSideRange * static_cast<double>(d)));
    }

    if (enhanced) {
        // z of the light reflected about n: (2 (n.L) n - |n|^2 L) / |n|^2.
        const double nn = static_cast<double>(n[0]) * n[0] + static_cast<double>(n[1]) * n[1] +
                          static_cast<double>(n[2]) * n[2];
        const double rz = (2.0 * d * n[2] - nn * l[2]) / nn;
        if (rz > kHighlightThreshold) d = static_cast<float>(d + kHighlightWeight * (rz * rz * rz * rz));
    }
    return levelOf(kAmbientFloor + kBackSideRange + std::nearbyint(lampBrightness * static_cast<double>(d)));
}

void buildShadeRows(ShadeTable& shades, const ViewRotation& rotation, int lampBrightness, bool enhanced,
                    const Vec3f& light) {
    if (shades.size() != directionCount() + 1) shades.resize(directionCount());
    const int count = directionCount();
    for (int i = 0; i < count; ++i) {
        Vec3f dir;
        direction(i, dir);
        const RotatedNormal r = rotateNormal(rotation, dir);
        if (!r.facing) {
            for (int k = 0; k < kShadedSlotCount; ++k) shades.set(k, i, -1);
            continue;
        }
        const float f = static_cast<float>(shadeIntensity(r.n, lampBrightness, enhanced, light) / 255.0);
        for (int k = 0; k < kShadedSlotCount; ++k) shades.set(k, i, scaledColour(RampBaseColours[k], f));
    }
    // A direction facing away shows the complement of its opposite; the sweep
    // reads the table as it goes, so an opposite already complemented here
    // contributes its new value.
    for (int i = 0; i < count; ++i) {
        if (shades.at(0, i) != -1) continue;
        const int j = oppositeOf(i);
        for (int k = 0; k < kShadedSlotCount; ++k) shades.set(k, i, ~shades.at(k, j));
    }
}

}  // namespace prismet
