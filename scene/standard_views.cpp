// Looking up and applying the standard views.
#include "scene/standard_views.h"

namespace prismet {

// Finds a standard view by menu command or by name with a linear search of the fixed table, so the
// returned pointer stays valid for the whole run, and writes angles into a ViewAngles whose
// locking is the caller's job.
const StandardView* standardViewByCommand(int command) {
    for (const StandardView& v : kStandardViews) {
        if (v.command == command) return &v;
    }
    return nullptr;
}

const StandardView* standardViewByName(std::string_view name) {
    for (const StandardView& v : kStandardViews) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

void applyStandardView(const StandardView& view, ViewAngles& angles) {
    angles.turnAngle = view.turnAngle;
    angles.tiltAngle = view.tiltAngle;
    angles.rollAngle = view.rollAngle;
}

void turnOver(ViewAngles& angles) {
    // The result stays in 0..359: 270 gives 450 and then 90, while 360 gives 180 and, turned over
    // again, 0.
    angles.turnAngle = static_cast<std::uint16_t>((angles.turnAngle + 180) % 360);
}

}  // namespace prismet
