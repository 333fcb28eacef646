// Lighting evaluated once per table direction for the current view.
#include "scene/shade_rows.h"

#include "display/colour_slots.h"
#include "model/normal_table.h"
#include "scene/light.h"
#include "scene/view_transform.h"

namespace prismet {

int shadeIntensity(const Vec3f& n, int lampBrightness, bool enhanced, const Vec3f& light) {
    return lightLevel(n, lampBrightness, enhanced, light);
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
