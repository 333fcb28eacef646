// The light direction and the lookup of light positions.
#include "scene/light.h"

#include <cmath>

namespace prismet {

// Finds light positions by a linear search of kLightPositions, returning pointers into that
// constant table, and computes a direction from a position code without using the table.
const LightPosition* lightPositionByName(std::string_view name) {
    for (const LightPosition& p : kLightPositions) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const LightPosition* lightPositionByCommand(int command) {
    for (const LightPosition& p : kLightPositions) {
        if (p.command == command) return &p;
    }
    return nullptr;
}

Vec3f lightVectorFor(int code) {
    const int column = code & 0x0F;
    const int row = (code & 0xF0) >> 4;
    // Code 0x02 is column 2, row 0: (-15, 15, 20) with length 29.15, giving about (-0.514, 0.514,
    // 0.686).
    Vec3f v{static_cast<float>(-15.0 * (column - 1)), static_cast<float>(-15.0 * (row - 1)), 20.0f};
    const double length = std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                                    static_cast<double>(v[2]) * v[2]);
    if (length != 0.0) {
        for (float& c : v) c = static_cast<float>(c / length);
    }
    return v;
}

}  // namespace prismet
